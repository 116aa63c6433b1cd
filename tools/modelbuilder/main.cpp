// corvane_build_model: turns the source meshes and the authored tables into the data
// set the program ships with (object table, object names, material table, compressed
// model data, exclusion view).
//
//   corvane_build_model --source DIR --structures FILE --materials FILE --output DIR
//                       [--meshes FILE] [--max-vertices N] [--max-model-bytes N]
//
// --meshes names the mesh table: the source meshes that make each structure when
// they are not just the structure's own file, and the source meshes left out.
//
// --max-vertices lowers the vertex limit of one object below the 65535 that 16-bit
// indices allow (for trying the simplification on small meshes). --max-model-bytes
// lowers the limit of the uncompressed model data below the 100,000,000 bytes the
// program unpacks (for trying the refusal on small meshes).

#include "model/NModel.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "BuilderInput.h"
#include "DataSet.h"
#include "ReducedMeshes.h"
#include "SourceMesh.h"

namespace
{

using namespace corvane;
using namespace corvane::tools;

struct Arguments
{
    std::string source;
    std::string structures;
    std::string materials;
    std::string output;
    std::string meshes;
    size_t maxVertices = 65535;
    size_t maxModelBytes = static_cast<size_t>(NModel::kMaxUnpackedBytes);
};

bool parseArguments(int argc, char** argv, Arguments& a)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i];
        std::string* target = key == "--source"       ? &a.source
                              : key == "--structures" ? &a.structures
                              : key == "--materials"  ? &a.materials
                              : key == "--output"     ? &a.output
                              : key == "--meshes"     ? &a.meshes
                                                      : nullptr;
        if (key == "--max-vertices")
        {
            const long value = std::strtol(argv[i + 1], nullptr, 10);
            if (value < 3 || value > 65535)
            {
                return false;
            }
            a.maxVertices = static_cast<size_t>(value);
            continue;
        }
        if (key == "--max-model-bytes")
        {
            const long long value = std::strtoll(argv[i + 1], nullptr, 10);
            if (value < 1 || value > NModel::kMaxUnpackedBytes)
            {
                return false;
            }
            a.maxModelBytes = static_cast<size_t>(value);
            continue;
        }
        if (target == nullptr)
        {
            return false;
        }
        *target = argv[i + 1];
    }
    return argc % 2 == 1 && !a.source.empty() && !a.structures.empty() && !a.materials.empty() &&
           !a.output.empty();
}

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
    {
        folder += '/';
    }
    return folder;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "corvane_build_model: %s\n", message.c_str());
    return 1;
}

int run(const Arguments& a)
{
    const std::string source = withSeparator(a.source);
    auto rows = ReadStructureTable(a.structures);
    if (!rows)
    {
        return fail(rows.error());
    }
    auto materials = ReadMaterialTable(a.materials);
    if (!materials)
    {
        return fail(materials.error());
    }
    MeshTable meshTable;
    if (!a.meshes.empty())
    {
        auto read = ReadMeshTable(a.meshes);
        if (!read)
        {
            return fail(read.error());
        }
        meshTable = std::move(read.value());
    }
    const auto meshesOf = [&meshTable](const StructureRow& row)
    {
        const auto found = meshTable.meshesOf.find(row.file);
        return found == meshTable.meshesOf.end() ? std::vector<std::string>{ row.file }
                                                 : found->second;
    };
    // Every source mesh needs its structure or a reason to be left out, and no mesh
    // makes two structures: no structure is dropped or doubled silently.
    std::set<std::string> listed = meshTable.dropped;
    for (const StructureRow& row : rows.value())
    {
        for (const std::string& file : meshesOf(row))
        {
            if (!listed.insert(file).second)
            {
                return fail(a.structures + ":" + std::to_string(row.line) + ": the mesh " + file +
                            " makes another structure too");
            }
        }
    }
    std::vector<std::string> unlisted;
    for (const auto& entry : std::filesystem::directory_iterator(source))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".glb" && listed.count(name) == 0)
        {
            unlisted.push_back(name);
        }
    }
    std::sort(unlisted.begin(), unlisted.end());
    if (!unlisted.empty())
    {
        return fail(a.structures + ": no row for " + std::to_string(unlisted.size()) +
                    " source mesh(es), the first is " + unlisted.front());
    }

    std::vector<SourceMesh> meshes;
    std::vector<std::pair<std::string, ReduceReport>> simplified;
    std::vector<std::pair<std::string, size_t>> strayReports;
    for (const StructureRow& row : rows.value())
    {
        // The meshes of one structure become one mesh (a vessel cut into pieces, the
        // two halves of a muscle set).
        SourceMesh whole;
        for (const std::string& file : meshesOf(row))
        {
            auto mesh = ReadGltfMesh(source + file);
            if (!mesh)
            {
                return fail(a.structures + ":" + std::to_string(row.line) + ": " + mesh.error());
            }
            if (const size_t stray = DropStrayTriangles(mesh.value()); stray != 0)
            {
                strayReports.emplace_back(file, stray);
            }
            const auto base = static_cast<uint32_t>(whole.positions.size());
            whole.positions.insert(
              whole.positions.end(), mesh.value().positions.begin(), mesh.value().positions.end());
            for (const uint32_t index : mesh.value().indices)
            {
                whole.indices.push_back(base + index);
            }
        }
        if (!whole.positions.empty())
        {
            const ReduceReport report = FitVertexLimit(whole, a.maxVertices);
            if (report.verticesAfter != report.verticesBefore)
            {
                simplified.emplace_back(row.file, report);
            }
        }
        meshes.push_back(std::move(whole));
    }
    auto set = ComposeDataSet(rows.value(), meshes, std::move(materials.value()));
    if (!set)
    {
        return fail(set.error());
    }
    {
        // The coarser copies the windows draw while the camera moves, tied to this model
        // data by its CRC-32 and length.
        const std::string& data = set.value().modelData;
        NReducedDetailData reduced;
        reduced.modelData.crc = static_cast<uint32_t>(
          crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        reduced.modelData.length = static_cast<uint32_t>(data.size());
        for (size_t k = 0; k < meshes.size(); ++k)
        {
            if (auto mesh = ReduceForMotion(meshes[k], kSkinPlaceholders + static_cast<int32_t>(k)))
            {
                reduced.meshes.push_back(std::move(*mesh));
            }
        }
        set.value().reducedDetail = EncodeReducedDetail(reduced);
    }
    // The program keeps only this much of the unpacked data: the meshes beyond it would
    // silently go missing.
    if (set.value().modelData.size() > a.maxModelBytes)
    {
        return fail("the model data holds " + std::to_string(set.value().modelData.size()) +
                    " bytes, more than the " + std::to_string(a.maxModelBytes) +
                    " the program unpacks");
    }
    if (Status written = WriteDataSet(set.value(), withSeparator(a.output)); !written)
    {
        return fail(written.error());
    }
    for (const auto& [file, r] : simplified)
    {
        std::printf("%s: %zu -> %zu vertices, %zu -> %zu triangles%s, error %.3f mm\n",
                    file.c_str(),
                    r.verticesBefore,
                    r.verticesAfter,
                    r.trianglesBefore,
                    r.trianglesAfter,
                    r.simplified ? " (simplified)" : " (merged)",
                    static_cast<double>(r.errorMillimetres));
    }
    for (const auto& [file, count] : strayReports)
    {
        std::printf("%s: %zu stray triangle(s) removed\n", file.c_str(), count);
    }
    const auto withGeometry = static_cast<size_t>(std::count_if(
      meshes.begin(), meshes.end(), [](const SourceMesh& m) { return !m.positions.empty(); }));
    std::printf("%zu objects, %zu with geometry, %zu vertices, %zu triangles, "
                "%zu bytes of model data\n",
                set.value().tables.records.size(),
                withGeometry,
                set.value().vertexCount,
                set.value().triangleCount,
                set.value().modelData.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, arguments))
    {
        std::fprintf(stderr,
                     "usage: corvane_build_model --source DIR --structures FILE "
                     "--materials FILE --output DIR [--meshes FILE]\n");
        return 2;
    }
    try
    {
        return run(arguments);
    }
    catch (const std::exception& error)
    {
        return fail(std::string("internal error: ") + error.what());
    }
}

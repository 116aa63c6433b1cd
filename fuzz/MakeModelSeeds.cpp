// Writes the seeds of the model fuzzers: inputs of the shipped-table reader and of the
// mesh reader, cut from a built data set when one is given (the first objects of each
// table; the smallest meshes of every index layout with the bytes they point into), and
// a few made here so the seeds exist without a data set too.
// Usage: make_model_seeds TABLE_SEED_FOLDER MESH_SEED_FOLDER [DATA_SET_FOLDER]

#include "model/NCatalogSummary.h"
#include "model/NShippedTables.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ModelFuzzInput.h"

namespace
{
using namespace corvane;
namespace fs = std::filesystem;

// Meshes of the data set larger than this are not cut into seeds.
constexpr int64_t kMaxMeshSeedBytes = 24 * 1024;

bool writeSeed(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string firstLines(const std::string& text, size_t count)
{
    size_t end = 0;
    for (size_t i = 0; i < count && end < text.size(); ++i)
    {
        const size_t next = text.find('\n', end);
        end = next == std::string::npos ? text.size() : next + 1;
    }
    return text.substr(0, end);
}

std::string recordBytes(const NObjectRecord& record)
{
    return EncodeObjectTable({ record });
}

// The mesh of a record with the bytes it points into, its offsets made relative to them.
std::string meshSeed(NObjectRecord record, const std::string& data)
{
    const auto end = [](uint32_t offset, uint32_t bytes) { return int64_t{ offset } + bytes; };
    const bool tex = record.HasTexCoords();
    const int64_t first = std::min(
      { record.vertexOffset, record.indexOffset, tex ? record.texOffset : record.vertexOffset });
    const int64_t last = std::max({ end(record.vertexOffset, record.vertexBytes),
                                    end(record.indexOffset, record.indexBytes),
                                    tex ? end(record.texOffset, record.texBytes) : 0 });
    if (last > static_cast<int64_t>(data.size()) || last - first > kMaxMeshSeedBytes)
    {
        return {};
    }
    record.vertexOffset -= static_cast<uint32_t>(first);
    record.indexOffset -= static_cast<uint32_t>(first);
    record.texOffset = tex ? record.texOffset - static_cast<uint32_t>(first) : 0;
    return recordBytes(record) +
           data.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

// A triangle with 16-bit indices and one with 8-bit indices, texture coordinates and
// reversed winding.
std::vector<std::string> madeMeshSeeds()
{
    std::string vertices;
    for (const float f : { 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f })
    {
        vertices.append(reinterpret_cast<const char*>(&f), 4);
    }
    NObjectRecord wide;
    wide.contentId = 2;
    wide.vertexBytes = 36;
    wide.indexOffset = 36;
    wide.indexBytes = 6;
    const std::string wideIndices("\0\0\1\0\2\0", 6);

    NObjectRecord narrow = wide;
    narrow.flags = kObjectByteIndices | kObjectHasTexCoords | kObjectReversedWinding;
    narrow.indexBytes = 6;
    narrow.texOffset = 42;
    narrow.texBytes = 24;
    const std::string narrowIndices("\0\1\2\2\1\0", 6);
    return { recordBytes(wide) + vertices + wideIndices,
             recordBytes(narrow) + vertices + narrowIndices + vertices.substr(0, 24) };
}

int writeSeeds(const fs::path& tableSeeds, const fs::path& meshSeeds, const fs::path& dataSet)
{
    int written = 0;
    const auto put = [&](const fs::path& path, const std::string& bytes)
    {
        if (!bytes.empty() && writeSeed(path, bytes))
        {
            ++written;
        }
    };
    // Made here: two objects, their names and two materials.
    {
        NObjectRecord bone;
        bone.contentId = 2;
        bone.vertexBytes = 36;
        NObjectRecord placeholder;
        placeholder.contentId = 16;
        placeholder.flags = kObjectDeleted;
        NMaterialRecord material;
        material.name = "bigbone1";
        material.textureName = "bigboneA.jpg";
        put(tableSeeds / "made",
            fuzz::joinTables(
              { EncodeObjectTable({ bone, placeholder }),
                EncodeObjectNames({ { u"O. humerus 1", u"Humerus", u"Humerus", u"humerus" },
                                    { u"M. biceps 1", u"", u"", u"" } }),
                EncodeMaterialTable({ material, NMaterialRecord{} }) }));
    }
    const auto made = madeMeshSeeds();
    for (size_t i = 0; i < made.size(); ++i)
    {
        put(meshSeeds / ("made-" + std::to_string(i)), made[i]);
    }
    if (dataSet.empty())
    {
        return written;
    }

    const std::string objects = readFile(dataSet / kObjectTableFile);
    const std::string names = readFile(dataSet / kObjectNamesFile);
    const std::string materials = readFile(dataSet / kMaterialTableFile);
    for (const size_t count : { 1, 16, 300 })
    {
        put(
          tableSeeds / ("data-set-" + std::to_string(count)),
          fuzz::joinTables({ objects.substr(0, std::min(objects.size(), count * kObjectRecordSize)),
                             firstLines(names, count),
                             materials }));
    }

    const auto records = DecodeObjectTable(objects);
    const auto data = UnpackToMemory((dataSet / kCompressedModelFile).string());
    if (!records || !data)
    {
        std::fprintf(
          stderr, "make_model_seeds: %s has no readable data set\n", dataSet.string().c_str());
        return -1;
    }
    // The two smallest meshes of every index layout (flags other than these do not
    // change how a mesh is read).
    constexpr uint8_t kLayout = kObjectHasTexCoords | kObjectByteIndices | kObjectReversedWinding;
    std::map<uint8_t, std::vector<std::string>> byLayout;
    std::vector<NObjectRecord> sorted = records.value();
    std::sort(sorted.begin(),
              sorted.end(),
              [](const NObjectRecord& a, const NObjectRecord& b)
              { return a.vertexBytes + a.indexBytes < b.vertexBytes + b.indexBytes; });
    for (const NObjectRecord& record : sorted)
    {
        auto& seeds = byLayout[record.flags & kLayout];
        if (record.vertexBytes == 0 || (record.contentId & 1) != 0 || seeds.size() >= 2)
        {
            continue;
        }
        if (std::string seed = meshSeed(record, data.value()); !seed.empty())
        {
            seeds.push_back(std::move(seed));
        }
    }
    for (const auto& [layout, seeds] : byLayout)
    {
        for (size_t i = 0; i < seeds.size(); ++i)
        {
            put(meshSeeds / ("data-set-" + std::to_string(layout) + "-" + std::to_string(i)),
                seeds[i]);
        }
    }
    return written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr,
                     "usage: make_model_seeds TABLE_SEED_FOLDER MESH_SEED_FOLDER "
                     "[DATA_SET_FOLDER]\n");
        return 2;
    }
    const fs::path tableSeeds = argv[1];
    const fs::path meshSeeds = argv[2];
    std::error_code error;
    fs::create_directories(tableSeeds, error);
    fs::create_directories(meshSeeds, error);
    const int written =
      writeSeeds(tableSeeds, meshSeeds, argc == 4 ? fs::path(argv[3]) : fs::path());
    if (written <= 0)
    {
        std::fprintf(stderr, "make_model_seeds: no seed could be written\n");
        return 1;
    }
    return 0;
}

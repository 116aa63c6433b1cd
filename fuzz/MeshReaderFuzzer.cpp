// Reads one mesh from arbitrary bytes: the input is an object record followed by the
// unpacked model data it points into (see ModelFuzzInput.h). Offsets and sizes are
// folded into the data so most inputs reach the block reading, unless the record's
// reserved byte is odd (then they are taken as they stand, to reach the bounds checks).
// Beyond "no crash, no leak, no undefined behaviour" a mesh that is read must be
// consistent: every index inside its list, one normal per vertex; and ending the reading
// closes the file and frees the scratch buffer.

#include "model/NModel.h"
#include "model/NShippedTables.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// One folder per fuzzing process for the unpacked copy, in memory when the system has
// such a folder.
const std::string& scratchFolder()
{
    static const std::string folder = []
    {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error))
        {
            base = std::filesystem::temp_directory_path();
        }
        const auto path = base / ("corvane-mesh-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return folder;
}

uint32_t fold(uint32_t value, size_t size)
{
    return static_cast<uint32_t>(value % (size + 1));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    if (size < kObjectRecordSize)
    {
        return 0;
    }
    NObjectRecord record = DecodeObjectRecord(data);
    const size_t dataSize = size - kObjectRecordSize;
    if ((record.reserved & 1) == 0)
    {
        for (uint32_t* field : { &record.indexOffset,
                                 &record.indexBytes,
                                 &record.vertexOffset,
                                 &record.vertexBytes,
                                 &record.texOffset,
                                 &record.texBytes })
        {
            *field = fold(*field, dataSize);
        }
    }
    {
        std::ofstream out(scratchFolder() + kUnpackedModelFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + kObjectRecordSize),
                  static_cast<std::streamsize>(dataSize));
    }
    auto tables = std::make_shared<NShippedTables>();
    tables->records = { record };
    tables->names = { NObjectNames{ u"O. fuzz", u"", u"", u"" } };
    tables->materials.resize(16);
    NModel model;
    model.LoadModel(tables, scratchFolder(), scratchFolder(), "");

    const NMesh* mesh = model.GetMesh(0);
    if (mesh != nullptr)
    {
        const size_t vertices = mesh->positions.size();
        for (const NTri& tri : mesh->triangles)
        {
            if (tri[0] >= vertices || tri[1] >= vertices || tri[2] >= vertices)
            {
                fail("a triangle names a vertex the mesh does not have");
            }
        }
        for (const NTri& tri : mesh->texIndices)
        {
            if (tri[0] >= mesh->texCoords.size() || tri[1] >= mesh->texCoords.size() ||
                tri[2] >= mesh->texCoords.size())
            {
                fail("a triangle names a texture coordinate the mesh does not have");
            }
        }
        if (mesh->normals.size() != vertices)
        {
            fail("a mesh has not one normal per vertex");
        }
        if (mesh->materialIndex < 0 ||
            mesh->materialIndex >= static_cast<int32_t>(model.Materials().size()))
        {
            fail("a mesh names a material the catalog does not have");
        }
    }
    model.EndMeshReading();
    if (model.MeshFileOpen() || model.ScratchBytes() != 0)
    {
        fail("ending the mesh reading left the file open or the buffer allocated");
    }
    return 0;
}

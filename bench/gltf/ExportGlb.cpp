// Writes the structures `corvane --render` draws (the first-start systems: bones,
// cartilages, muscles, ligaments) as one binary glTF file: the same positions, smooth
// normals and triangles the program draws, joined into a single primitive. A general
// 3D viewer given this file draws what `corvane --render` draws, so the two can be timed
// side by side (bench/render-vs-floor.sh). Not timed itself.
// Usage: bench_export_glb PROGRAM_FOLDER UNPACK_FOLDER OUTPUT.glb
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "views/MainViewCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using namespace corvane;

namespace
{

// Appends the raw bytes of the vector's elements in host byte order, with no count or padding; the
// glTF chunks rely on that little-endian layout.
template<typename T>
void append(std::string& out, const std::vector<T>& values)
{
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

void appendU32(std::string& out, uint32_t value)
{
    char bytes[4];
    // memcpy rather than a cast keeps the write free of alignment and aliasing concerns.
    std::memcpy(bytes, &value, 4); // glTF is little-endian, as this host is
    out.append(bytes, 4);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: bench_export_glb PROGRAM_FOLDER UNPACK_FOLDER OUTPUT.glb\n");
        return 2;
    }
    // Both the tables and the model are read from the program folder, with a '/' added to each
    // folder given.
    auto tables = ReadShippedTables(std::string(argv[1]) + "/");
    if (!tables)
    {
        std::fprintf(stderr, "bench_export_glb: %s\n", tables.error().c_str());
        return 1;
    }
    NModel model;
    model.LoadModel(tables.value(), std::string(argv[1]) + "/", std::string(argv[2]) + "/", "");

    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<uint32_t> indices;
    // The bounds start at the opposite extremes, so the first vertex read sets both low and high
    // in each axis; the POSITION accessor below carries them as min and max.
    float low[3] = { std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max() };
    float high[3] = { -low[0], -low[1], -low[2] };
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord* record = model.ObjectRecord(i);
        // Same choice as the floor bench: only objects with vertex data in the first-start
        // systems.
        if (record == nullptr || record->vertexBytes == 0 ||
            (record->contentId & kFirstStartSystems) == 0)
        {
            continue;
        }
        const NMesh* mesh = model.GetMesh(i);
        // Positions and normals share one vertex count in the accessors, so a mesh without one
        // normal per position is left out entirely.
        if (mesh == nullptr || mesh->normals.size() != mesh->positions.size())
        {
            continue;
        }
        // All meshes become one primitive, so each mesh's triangle indices are shifted by the
        // vertices already written; after a first mesh of 100 vertices, the second mesh's index 0
        // becomes 100.
        const auto base = static_cast<uint32_t>(positions.size() / 3);
        for (size_t v = 0; v < mesh->positions.size(); ++v)
        {
            const NVec3& p = mesh->positions[v];
            const NVec3& n = mesh->normals[v];
            const float xyz[3] = { p.x, p.y, p.z };
            for (int k = 0; k < 3; ++k)
            {
                low[k] = std::min(low[k], xyz[k]);
                high[k] = std::max(high[k], xyz[k]);
            }
            positions.insert(positions.end(), { p.x, p.y, p.z });
            normals.insert(normals.end(), { n.x, n.y, n.z });
        }
        for (const NTri& t : mesh->triangles)
        {
            indices.insert(indices.end(), { base + t[0], base + t[1], base + t[2] });
        }
    }
    // Checking indices rather than positions also catches meshes that had vertices but no
    // triangles.
    if (indices.empty())
    {
        std::fprintf(stderr, "bench_export_glb: no mesh could be read\n");
        return 1;
    }

    // The buffer holds positions at offset 0, normals right after (the same size, since the counts
    // match) and indices after both; with 1000 vertices that is 12000 bytes each, so indices start
    // at 24000.
    const size_t vertexCount = positions.size() / 3;
    const size_t positionBytes = positions.size() * sizeof(float);
    const size_t indexBytes = indices.size() * sizeof(uint32_t);
    std::string binary;
    append(binary, positions);
    append(binary, normals);
    append(binary, indices);
    char json[2048];
    std::snprintf(
      json,
      sizeof json,
      R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
      R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2}]}],)"
      R"("buffers":[{"byteLength":%zu}],)"
      R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":%zu,"target":34962},)"
      R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu,"target":34962},)"
      R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu,"target":34963}],)"
      R"("accessors":[{"bufferView":0,"componentType":5126,"count":%zu,"type":"VEC3",)"
      R"("min":[%g,%g,%g],"max":[%g,%g,%g]},)"
      R"({"bufferView":1,"componentType":5126,"count":%zu,"type":"VEC3"},)"
      R"({"bufferView":2,"componentType":5125,"count":%zu,"type":"SCALAR"}]})",
      binary.size(),
      positionBytes,
      positionBytes,
      positionBytes,
      2 * positionBytes,
      indexBytes,
      vertexCount,
      double(low[0]),
      double(low[1]),
      double(low[2]),
      double(high[0]),
      double(high[1]),
      double(high[2]),
      vertexCount,
      indices.size());
    std::string header(json);
    // Both chunks must be multiples of four bytes, the JSON padded with spaces and the binary with
    // zeros; a 1234-byte header gains 2 spaces, and one already aligned gains none.
    header.append((4 - header.size() % 4) % 4, ' ');
    binary.append((4 - binary.size() % 4) % 4, '\0');

    std::string file = "glTF";
    appendU32(file, 2);
    // The total length is the 12-byte file header (magic, version, length) plus an 8-byte header
    // for each of the two chunks, plus their padded contents.
    appendU32(file, static_cast<uint32_t>(12 + 8 + header.size() + 8 + binary.size()));
    appendU32(file, static_cast<uint32_t>(header.size()));
    file += "JSON";
    file += header;
    appendU32(file, static_cast<uint32_t>(binary.size()));
    // The explicit length of 4 keeps the terminating zero byte as part of the chunk type.
    file.append("BIN\0", 4);
    file += binary;
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // flush returns the stream, whose state also reflects a failure to open the file or to write
    // it.
    if (!out.flush())
    {
        std::fprintf(stderr, "bench_export_glb: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

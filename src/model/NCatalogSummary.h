#pragma once

#include "core/Result.h"
#include "model/NModel.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane
{

// Figures about a catalog and its model data, for the command line.
struct NCatalogSummary
{
    int32_t objectCount = 0;
    int32_t meshSlotCount = 0;
    int32_t objectsWithGeometry = 0;
    int32_t groupCount = 0;
    std::vector<std::pair<std::string, int32_t>> systems; // code, objects; in system order
    // code, objects with geometry; in system order, systems without any left out
    std::vector<std::pair<std::string, int32_t>> systemsWithGeometry;
    uint64_t vertices = 0; // over the meshes the model data actually holds
    uint64_t triangles = 0;
    uint64_t compressedBytes = 0;
    uint64_t unpackedBytes = 0;
};

// Decompresses a gzip file into memory, keeping at most NModel::kMaxUnpackedBytes.
// Fails for a missing, corrupt or truncated file and for one that is no gzip file.
Result<std::string> UnpackToMemory(const std::string& gzPath);

// Summarises a built catalog and its compressed model data (without writing any
// file). Vertex and triangle totals count the objects which would be read (not SKIN).
// Fails when the model data cannot be read whole or holds fewer bytes than the object
// table's meshes need.
Result<NCatalogSummary> SummarizeCatalog(const NModel& model, const std::string& compressedPath);

// The object table as tab-separated text with a header line: index, the four names,
// system code, flags (hexadecimal), group number, vertex count, triangle count.
std::string ObjectTableToTsv(const NModel& model);

} // namespace corvane

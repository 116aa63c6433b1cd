#pragma once

#include "core/Result.h"
#include "model/NShippedTables.h"

#include <string>
#include <vector>

#include "BuilderInput.h"
#include "SourceMesh.h"

namespace corvane::tools
{

// Object layout of the shipped table.
constexpr int32_t kSkinPlaceholders = 5;      // objects 0..4
constexpr int32_t kShippedObjectCount = 2511; // placeholders fill the table up to this

// The whole data set in memory: the three tables and the uncompressed model data.
struct DataSet
{
    NShippedTables tables;
    std::string modelData;
    std::string reducedDetail; // the uncompressed coarser meshes; empty: none written
    std::vector<std::pair<std::string, ReduceReport>> simplified; // file, what happened
    size_t vertexCount = 0;
    size_t triangleCount = 0;
};

// Lays the meshes out in table order (vertex block, then index block; 8-bit indices
// for meshes of at most 256 vertices) after five SKIN placeholders, and fills the
// table with deleted MUSC placeholders up to objectCount. meshes[k] belongs to rows[k].
Result<DataSet> ComposeDataSet(const std::vector<StructureRow>& rows,
                               const std::vector<SourceMesh>& meshes,
                               std::vector<NMaterialRecord> materials,
                               int32_t objectCount = kShippedObjectCount);

// gzip (RFC 1952) of bytes with a fixed header (no time stamp, no name), so the same
// bytes always give the same file.
Result<std::string> GzipDeterministic(const std::string& bytes);

// Writes the compressed model data, the exclusion view (which marks every object
// without geometry) and the table files into folder, each atomically; the object
// table last, so it is new only when the whole data set is.
Status WriteDataSet(const DataSet& dataSet, const std::string& folder);

} // namespace corvane::tools

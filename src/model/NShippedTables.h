#pragma once

#include "core/Result.h"
#include "model/NMaterial.h"
#include "model/NObjectRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane
{

// File names of the data set in the program folder.
constexpr const char* kObjectTableFile = "objects.tbl";     // records of 56 bytes
constexpr const char* kObjectNamesFile = "objectnames.tbl"; // four names per object
constexpr const char* kMaterialTableFile = "materials.tbl"; // 16 records of 184 bytes
constexpr const char* kExclusionViewFile = "f1018.set";
// The catalog's model data file name; the compressed file and the unpacked copy are
// built from it ("a215000.000", "a2150001.000").
constexpr const char* kModelDataFileName = "a21500.000";
constexpr const char* kCompressedModelFile = "a215000.000";
constexpr const char* kUnpackedModelFile = "a2150001.000";

// The object table holds room for at most this many objects.
constexpr int32_t kMaxObjectCount = 10000;

// The tables that ship with the program: the object table, the four names of every
// object and the material table. The catalog points at them; they outlive it.
struct NShippedTables
{
    std::vector<NObjectRecord> records;
    std::vector<NObjectNames> names; // same count as records
    std::vector<NMaterialRecord> materials;
};

// Reads the three table files from a folder (ending with a separator). Fails with a
// message naming the file when one is missing, has a size that is not a whole number
// of records, holds more than kMaxObjectCount objects, or when the name count differs
// from the record count.
Result<std::shared_ptr<const NShippedTables>> ReadShippedTables(const std::string& folder);

// The bytes of each table file, as the data-set builder writes them.
std::string EncodeObjectTable(const std::vector<NObjectRecord>& records);
std::string EncodeMaterialTable(const std::vector<NMaterialRecord>& materials);
// One line per object: the four names in UTF-8 separated by tabs. Names must not hold
// tabs or line breaks (the builder checks its input).
std::string EncodeObjectNames(const std::vector<NObjectNames>& names);

Result<std::vector<NObjectRecord>> DecodeObjectTable(const std::string& bytes);
Result<std::vector<NMaterialRecord>> DecodeMaterialTable(const std::string& bytes);
Result<std::vector<NObjectNames>> DecodeObjectNames(const std::string& bytes);

} // namespace corvane

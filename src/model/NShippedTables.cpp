#include "model/NShippedTables.h"

#include "core/Utf.h"
#include "model/NSystemTable.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace corvane
{

namespace
{

constexpr size_t kMaxNamesFileBytes = 16u << 20;

Result<std::string> readSmallFile(const std::string& path, size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return Error{ "cannot open " + path };
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > maxBytes)
    {
        return Error{ path + " is larger than any valid table" };
    }
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size))
    {
        return Error{ "cannot read " + path };
    }
    return bytes;
}

} // namespace

std::string EncodeObjectTable(const std::vector<NObjectRecord>& records)
{
    std::string bytes(records.size() * kObjectRecordSize, '\0');
    for (size_t i = 0; i < records.size(); ++i)
    {
        EncodeObjectRecord(records[i], reinterpret_cast<uint8_t*>(&bytes[i * kObjectRecordSize]));
    }
    return bytes;
}

std::string EncodeMaterialTable(const std::vector<NMaterialRecord>& materials)
{
    std::string bytes(materials.size() * kMaterialRecordSize, '\0');
    for (size_t i = 0; i < materials.size(); ++i)
    {
        EncodeMaterialRecord(materials[i],
                             reinterpret_cast<uint8_t*>(&bytes[i * kMaterialRecordSize]));
    }
    return bytes;
}

std::string EncodeObjectNames(const std::vector<NObjectNames>& names)
{
    std::string text;
    for (const NObjectNames& four : names)
    {
        for (size_t k = 0; k < four.size(); ++k)
        {
            text += toUtf8(four[k]);
            text += k + 1 < four.size() ? '\t' : '\n';
        }
    }
    return text;
}

Result<std::vector<NObjectRecord>> DecodeObjectTable(const std::string& bytes)
{
    if (bytes.size() % kObjectRecordSize != 0)
    {
        return Error{ "the object table is not a whole number of 56-byte records" };
    }
    const size_t count = bytes.size() / kObjectRecordSize;
    if (count > static_cast<size_t>(kMaxObjectCount))
    {
        return Error{ "the object table holds more than 10000 objects" };
    }
    std::vector<NObjectRecord> records(count);
    for (size_t i = 0; i < count; ++i)
    {
        records[i] =
          DecodeObjectRecord(reinterpret_cast<const uint8_t*>(&bytes[i * kObjectRecordSize]));
        // Every object belongs to exactly one of the 20 body systems.
        const uint32_t system = records[i].contentId;
        if (system == 0 || (system & (system - 1)) != 0 || system >= (1u << kSystemCount))
        {
            return Error{ "object " + std::to_string(i) + " has the system mask " +
                          std::to_string(system) + ", not one of the 20 systems" };
        }
    }
    return records;
}

Result<std::vector<NMaterialRecord>> DecodeMaterialTable(const std::string& bytes)
{
    if (bytes.size() % kMaterialRecordSize != 0 || bytes.size() / kMaterialRecordSize > 0xFFFF)
    {
        return Error{ "the material table is not a whole number of 184-byte records" };
    }
    std::vector<NMaterialRecord> materials(bytes.size() / kMaterialRecordSize);
    for (size_t i = 0; i < materials.size(); ++i)
    {
        materials[i] =
          DecodeMaterialRecord(reinterpret_cast<const uint8_t*>(&bytes[i * kMaterialRecordSize]));
    }
    return materials;
}

Result<std::vector<NObjectNames>> DecodeObjectNames(const std::string& bytes)
{
    std::vector<NObjectNames> names;
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
        {
            return Error{ "the object names end without a line break" };
        }
        NObjectNames four;
        size_t field = 0;
        size_t fieldStart = start;
        for (size_t i = start; i <= end; ++i)
        {
            if (i == end || bytes[i] == '\t')
            {
                if (field >= four.size())
                {
                    return Error{ "line " + std::to_string(names.size() + 1) +
                                  " of the object names has more than four names" };
                }
                four[field++] = toUtf16(std::string_view(bytes).substr(fieldStart, i - fieldStart));
                fieldStart = i + 1;
            }
        }
        if (field != four.size())
        {
            return Error{ "line " + std::to_string(names.size() + 1) +
                          " of the object names has fewer than four names" };
        }
        names.push_back(std::move(four));
        if (names.size() > static_cast<size_t>(kMaxObjectCount))
        {
            return Error{ "the object names hold more than 10000 objects" };
        }
        start = end + 1;
    }
    return names;
}

Result<std::shared_ptr<const NShippedTables>> ReadShippedTables(const std::string& folder)
{
    auto tables = std::make_shared<NShippedTables>();
    const auto fail = [](const std::string& file, const std::string& why)
    { return Error{ file + ": " + why }; };

    auto objects = readSmallFile(folder + kObjectTableFile, kObjectRecordSize * kMaxObjectCount);
    if (!objects)
    {
        return Error{ objects.error() };
    }
    auto records = DecodeObjectTable(objects.value());
    if (!records)
    {
        return fail(kObjectTableFile, records.error());
    }
    tables->records = std::move(records.value());

    auto namesFile = readSmallFile(folder + kObjectNamesFile, kMaxNamesFileBytes);
    if (!namesFile)
    {
        return Error{ namesFile.error() };
    }
    auto names = DecodeObjectNames(namesFile.value());
    if (!names)
    {
        return fail(kObjectNamesFile, names.error());
    }
    if (names.value().size() != tables->records.size())
    {
        return fail(kObjectNamesFile,
                    "has " + std::to_string(names.value().size()) + " objects, the object table " +
                      std::to_string(tables->records.size()));
    }
    tables->names = std::move(names.value());

    auto materialFile = readSmallFile(folder + kMaterialTableFile, kMaterialRecordSize * 0xFFFF);
    if (!materialFile)
    {
        return Error{ materialFile.error() };
    }
    auto materials = DecodeMaterialTable(materialFile.value());
    if (!materials)
    {
        return fail(kMaterialTableFile, materials.error());
    }
    tables->materials = std::move(materials.value());
    return std::shared_ptr<const NShippedTables>(std::move(tables));
}

} // namespace corvane

#pragma once

// A catalog built from the body model's authored table (data/structures.tsv), as the
// data-set builder lays it out: a skin placeholder first, then one object per row with
// its four names, its system and some geometry. Tests that search or ask for structures
// by name use it, so they see the names the program ships.
#include "core/Utf.h"
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "model/NSystemTable.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::testing
{

// The fields of each row of the body model's authored table (data/structures.tsv), in
// object order, without the comments and the header line.
inline std::vector<std::vector<std::string>> ReadStructureRows()
{
    std::ifstream file(std::string(CORVANE_SOURCE_DIR) + "/data/structures.tsv");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        if (header)
        {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream columns(line);
        std::string field;
        while (std::getline(columns, field, '\t'))
        {
            fields.push_back(field);
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

inline std::shared_ptr<NShippedTables> ReadStructureTables()
{
    auto tables = std::make_shared<NShippedTables>();
    const auto add = [&](std::u16string object,
                         std::u16string wiki,
                         std::u16string anatomical,
                         std::u16string original,
                         uint32_t mask,
                         uint8_t flags)
    {
        NObjectRecord record;
        record.contentId = mask;
        record.flags = flags;
        record.vertexBytes = (flags & kObjectDeleted) != 0 ? 0 : 36;
        tables->records.push_back(record);
        tables->names.push_back(
          { std::move(object), std::move(wiki), std::move(anatomical), std::move(original) });
    };
    add(u"skin", u"Skin", u"Cutis", u"Skin", MaskOfCode("SKIN"), 0);
    for (const std::vector<std::string>& fields : ReadStructureRows())
    {
        if (fields.size() >= 8)
        {
            add(toUtf16(fields[1]),
                toUtf16(fields[2]),
                toUtf16(fields[3]),
                toUtf16(fields[4]),
                MaskOfCode(fields[5]),
                fields[7] == "1" ? kObjectPaired : 0);
        }
    }
    return tables;
}

inline std::unique_ptr<NModel> ShippedStructureModel()
{
    auto model = std::make_unique<NModel>();
    model->BuildCatalog(ReadStructureTables());
    return model;
}

} // namespace corvane::testing

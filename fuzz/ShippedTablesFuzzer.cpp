// Feeds arbitrary bytes to the readers of the shipped tables (object table, object names,
// material table; see ModelFuzzInput.h for how one input holds all three) and builds a
// catalog from whatever they accept. Beyond "no crash, no leak, no undefined behaviour"
// it checks that what was read writes back to bytes that read the same again.

#include "model/NCatalogSummary.h"
#include "model/NModel.h"
#include "model/NShippedTables.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ModelFuzzInput.h"

namespace
{
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace corvane;
    const fuzz::TableParts parts = fuzz::splitTables(data, size);

    const auto records = DecodeObjectTable(parts.objects);
    if (records.ok())
    {
        // Every byte of a record is a field: a table that reads writes back unchanged.
        if (EncodeObjectTable(records.value()) != parts.objects)
        {
            fail("an object table does not write back to its own bytes");
        }
    }
    const auto names = DecodeObjectNames(parts.names);
    if (names.ok())
    {
        const std::string once = EncodeObjectNames(names.value());
        const auto again = DecodeObjectNames(once);
        if (!again.ok() || EncodeObjectNames(again.value()) != once)
        {
            fail("object names read back differently once written");
        }
    }
    const auto materials = DecodeMaterialTable(parts.materials);
    if (materials.ok())
    {
        const std::string once = EncodeMaterialTable(materials.value());
        const auto again = DecodeMaterialTable(once);
        if (!again.ok() || EncodeMaterialTable(again.value()) != once)
        {
            fail("a material table reads back differently once written");
        }
    }
    if (!records.ok() || !names.ok() || !materials.ok() ||
        records.value().size() != names.value().size())
    {
        return 0;
    }
    // A catalog built from the tables: groups, names and the exported table.
    auto tables = std::make_shared<NShippedTables>();
    tables->records = records.value();
    tables->names = names.value();
    tables->materials = materials.value();
    NModel model;
    model.BuildCatalog(tables);
    if (model.ObjectCount() != static_cast<int32_t>(tables->records.size()))
    {
        fail("the catalog lost objects");
    }
    (void)model.GroupCount();
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        (void)model.GroupBaseName(i);
    }
    (void)ObjectTableToTsv(model);
    return 0;
}

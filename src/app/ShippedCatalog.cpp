#include "app/ShippedCatalog.h"

#include "core/NFolders.h"

#include <cstdio>

namespace corvane::app
{

bool LoadShippedCatalog(NModel& model, std::string& programFolder)
{
    programFolder = detectPlatformFolders().programFolder;
    auto tables = ReadShippedTables(programFolder);
    if (!tables)
    {
        std::fprintf(stderr, "corvane: cannot read the model catalog: %s\n",
                     tables.error().c_str());
        return false;
    }
    model.BuildCatalog(tables.value());
    return true;
}

} // namespace corvane::app

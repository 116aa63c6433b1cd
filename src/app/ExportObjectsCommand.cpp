#include "app/Commands.h"
#include "core/NFolders.h"
#include "model/NCatalogSummary.h"
#include "model/NModel.h"

#include <cstdio>

namespace corvane::app
{

// Prints the object table as tab-separated text, read from the program folder.
int runExportObjects()
{
    const std::string program = corvane::detectPlatformFolders().programFolder;
    auto tables = corvane::ReadShippedTables(program);
    if (!tables)
    {
        std::fprintf(
          stderr, "corvane: cannot read the model catalog: %s\n", tables.error().c_str());
        return 1;
    }
    corvane::NModel model;
    model.BuildCatalog(tables.value());
    std::fputs(corvane::ObjectTableToTsv(model).c_str(), stdout);
    return 0;
}

} // namespace corvane::app

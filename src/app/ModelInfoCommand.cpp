#include "app/Commands.h"
#include "core/NFolders.h"
#include "model/NCatalogSummary.h"
#include "model/NModel.h"

#include <cstdio>

namespace corvane::app
{

// Describes the shipped catalog as JSON. Reads only the program folder: the model data
// is decompressed in memory, nothing is written to the user's folders.
int runModelInfo()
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
    const corvane::NCatalogSummary summary =
      corvane::SummarizeCatalog(model, program + corvane::kCompressedModelFile);
    std::fputs(corvane::SummaryToJson(summary).c_str(), stdout);
    return 0;
}

} // namespace corvane::app

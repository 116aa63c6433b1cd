#include "app/Commands.h"
#include "app/InfoJson.h"
#include "app/ShippedCatalog.h"
#include "model/NCatalogSummary.h"

#include <cstdio>

namespace corvane::app
{

// Describes the shipped catalog as JSON. Reads only the program folder: the model data
// is decompressed in memory, nothing is written to the user's folders.
int runModelInfo()
{
    NModel model;
    std::string program;
    if (!LoadShippedCatalog(model, program))
    {
        return 1;
    }
    const auto summary = SummarizeCatalog(model, program + kCompressedModelFile);
    if (!summary)
    {
        std::fprintf(stderr, "corvane: cannot read the model data: %s\n", summary.error().c_str());
        return 1;
    }
    std::fputs(JsonText(CatalogInfo(summary.value()), true).c_str(), stdout);
    return 0;
}

} // namespace corvane::app

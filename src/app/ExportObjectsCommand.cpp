#include "app/Commands.h"
#include "app/ShippedCatalog.h"
#include "model/NCatalogSummary.h"

#include <cstdio>

namespace corvane::app
{

// Prints the object table as tab-separated text, read from the program folder.
int runExportObjects()
{
    NModel model;
    std::string program;
    if (!LoadShippedCatalog(model, program))
    {
        return 1;
    }
    std::fputs(ObjectTableToTsv(model).c_str(), stdout);
    return 0;
}

} // namespace corvane::app

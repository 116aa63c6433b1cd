#include "app/Commands.h"

#include <cstdio>

namespace corvane::app
{

int runExportTable(const QString& table)
{
    if (table == QLatin1String("objects"))
    {
        return runExportObjects();
    }
    if (table == QLatin1String("strings"))
    {
        return runExportStrings();
    }
    if (table == QLatin1String("dictionary"))
    {
        return runExportDictionary();
    }
    std::fprintf(stderr, "corvane: unknown table \"%s\" (objects, strings or dictionary)\n",
                 qPrintable(table));
    return 2;
}

} // namespace corvane::app

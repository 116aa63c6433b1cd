#include "app/Commands.h"

#include <cstdio>

namespace corvane::app
{

int runExportTable(const QString& table, const QString& language)
{
    if (table == QLatin1String("tree"))
    {
        return runExportTree(language);
    }
    if (!language.isEmpty())
    {
        std::fprintf(stderr, "corvane: --language applies to the table \"tree\" only\n");
        return 2;
    }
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
    std::fprintf(stderr,
                 "corvane: unknown table \"%s\" (objects, strings, dictionary or tree)\n",
                 qPrintable(table));
    return 2;
}

} // namespace corvane::app

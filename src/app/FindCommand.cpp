#include "app/Commands.h"
#include "app/ShippedCatalog.h"
#include "core/Utf.h"
#include "names/NameSearch.h"

#include <cstdio>
#include <string>

namespace corvane::app
{
// Prints the structures whose names match text as tab-separated lines, best first: group
// number, tree text (in the tree language given), matched name, its language code.
int runFind(const QString& text, const QString& languageCode)
{
    const int language = NameLanguageOfCode(languageCode.toStdString());
    if (language < 0)
    {
        std::fprintf(stderr,
                     "corvane: unknown language '%s' (use en, de, es, pt, fr, it or la)\n",
                     qPrintable(languageCode));
        return 2;
    }
    NModel model;
    std::string program;
    if (!LoadShippedCatalog(model, program))
    {
        return 1;
    }
    NNameIndex index;
    index.Build(model, language);
    std::string out;
    for (const NNameHit& hit : index.Find(text.toStdU16String()))
    {
        out += std::to_string(hit.group) + '\t' + toUtf8Field(hit.treeText) + '\t' +
               toUtf8Field(hit.matchedName) + '\t' + NameLanguageCode(hit.language) + '\n';
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

} // namespace corvane::app

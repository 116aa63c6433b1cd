#include "app/Commands.h"
#include "app/ShippedCatalog.h"
#include "core/Utf.h"
#include "names/NameSearch.h"

#include <cstdio>
#include <string>

namespace corvane::app
{
namespace
{

// Tabs and line breaks in a name would break the columns; none is expected.
std::string field(const std::u16string& text)
{
    std::string out = toUtf8(text);
    for (char& c : out)
    {
        if (c == '\t' || c == '\n' || c == '\r')
        {
            c = ' ';
        }
    }
    return out;
}

} // namespace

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
        out += std::to_string(hit.group) + '\t' + field(hit.treeText) + '\t' +
               field(hit.matchedName) + '\t' + NameLanguageCode(hit.language) + '\n';
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

} // namespace corvane::app

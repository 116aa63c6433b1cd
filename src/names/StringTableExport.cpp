#include "names/StringTableExport.h"

#include "core/LanguageCodes.h"
#include "core/Utf.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"

namespace corvane
{
namespace
{

void appendEscaped(std::string& out, const std::string& text)
{
    for (const char c : text)
    {
        switch (c)
        {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out.push_back(c);
        }
    }
}

} // namespace

std::string UiStringTableText()
{
    std::string out = "id";
    for (const char* code : kLanguageCodes)
    {
        out += '\t';
        out += code;
    }
    out += '\n';
    for (int id = 0; id < kUiStringCount; ++id)
    {
        out += std::to_string(id);
        for (int language = 0; language < kLanguageCount; ++language)
        {
            out += '\t';
            appendEscaped(out, toUtf8(LString(language, id)));
        }
        out += '\n';
    }
    return out;
}

} // namespace corvane

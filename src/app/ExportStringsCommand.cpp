#include "app/Commands.h"
#include "names/StringTableExport.h"

#include <cstdio>
#include <string>

namespace corvane::app
{

// --export-table strings: the six interface string tables as tab-separated UTF-8 on
// the standard output, a header line and one line per id, for translators to review.
int runExportStrings()
{
    const std::string text = UiStringTableText();
    const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written != text.size() || std::fflush(stdout) != 0)
    {
        std::fprintf(stderr, "corvane: cannot write the string tables to the standard output\n");
        return 1;
    }
    return 0;
}

} // namespace corvane::app

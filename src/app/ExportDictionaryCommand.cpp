#include "app/Commands.h"
#include "names/DictTable.h"

#include <cstdio>
#include <string>

namespace corvane::app
{

// --export-table dictionary: the anatomical dictionary as tab-separated UTF-8 on the
// standard output, a header line and one line per row, for translators to review.
int runExportDictionary()
{
    const std::string text = DictionaryTableText();
    const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written != text.size() || std::fflush(stdout) != 0)
    {
        std::fprintf(stderr, "corvane: cannot write the dictionary to the standard output\n");
        return 1;
    }
    return 0;
}

} // namespace corvane::app

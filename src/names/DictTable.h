#pragma once

#include "names/DictEntry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane
{

// The anatomical dictionary compiled into the program from data/dictionary.tsv, in the
// order of that file. Immutable; shared by every caller.
std::span<const DictEntry> DictTable();

// The row whose system mask equals mask exactly and whose Latin key, with every "_"
// read as a blank, equals name when ASCII letters are compared without regard to case
// (other characters must be equal); null when there is none. The pair is unique over
// the table (the build rejects duplicates), so at most one row matches. Looked up
// through an index built on first use, not by a scan.
const DictEntry* FindDictEntry(std::u16string_view name, uint32_t mask);

// The whole table as UTF-8 text for review: the header line of the authored file, then
// one line per row (system code, Latin key, English, German, Spanish, Portuguese,
// French), tab-separated, in table order. The authored file's reader accepts it.
std::string DictionaryTableText();

} // namespace corvane

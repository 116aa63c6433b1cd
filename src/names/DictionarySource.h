#pragma once

#include "core/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// The authored dictionary file (data/dictionary.tsv): UTF-8, one row per line, columns
// separated by tabs. Lines that are empty or begin with "#" are comments. The first
// other line is the header kDictSourceHeader; every further line is a row of seven
// columns: system code, Latin key, English, German, Spanish, Portuguese, French.
// The build turns it into the compiled-in table; this reader is shared by the build
// step and the tests so that both judge the file the same way.
inline constexpr std::string_view kDictSourceHeader = "system\tlatin\ten\tde\tes\tpt\tfr";

struct DictSourceRow
{
    int line = 0; // 1-based line in the file
    uint32_t systemMask = 0;
    std::u16string latinKey;
    std::array<std::u16string, 5> names;
};

// Reads the whole file. Fails, naming every faulty line, on a missing or wrong header,
// a row without exactly seven columns, an unknown system code, an empty Latin key or
// one that a base name can never equal (ending in a digit, blank or "_", or beginning
// with a blank), a field with a control character, leading or trailing blanks or bytes
// that are not UTF-8, and a row whose (system, key) pair repeats an earlier row's.
Result<std::vector<DictSourceRow>> ParseDictionarySource(std::string_view text);

// The form under which Latin keys are unique and looked up: every "_" becomes a blank
// and the ASCII letters A-Z become lower case; every other character stays as it is.
std::u16string FoldDictKey(std::u16string_view key);

// The body-system code of a mask with exactly one bit set ("SKEL" for 2), and the mask of
// a code (0 when the code is unknown; codes are compared exactly).
std::string_view DictSystemCode(uint32_t mask);
uint32_t DictSystemMask(std::string_view code);

} // namespace corvane

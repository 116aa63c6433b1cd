#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace corvane
{

// Italian names of the anatomical dictionary's structures. The dictionary has no Italian
// column; the build joins its rows with the Italian column of the multilingual
// Terminologia Anatomica table (on the English name, else on the Latin term) and compiles
// the names found into the program. Rows it cannot join have none.
struct ItalianNameRow
{
    uint32_t systemMask;
    std::u16string_view latinKey; // as in the dictionary
    std::u16string_view name;
};

std::span<const ItalianNameRow> ItalianNameTable();

// The Italian name of the dictionary row (mask, name), matched as FindDictEntry matches;
// empty when there is none.
std::u16string_view ItalianName(std::u16string_view latinName, uint32_t systemMask);

} // namespace corvane

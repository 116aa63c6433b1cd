#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane
{

// The languages that have a column in the anatomical dictionary, in column order.
// They are the language indices 0 .. 4; Italian (5) has no column of its own.
inline constexpr int kDictColumnCount = 5;
inline constexpr int kDictColumnEnglish = 0;
inline constexpr int kDictColumnGerman = 1;
inline constexpr int kDictColumnSpanish = 2;
inline constexpr int kDictColumnPortuguese = 3;
inline constexpr int kDictColumnFrench = 4;

// One row of the anatomical dictionary: the body system (one bit set), the Latin base
// name as the model spells it (underscores may stand for blanks) and the structure's
// name in each column language; an empty name means the row has none in that language.
struct DictEntry
{
    uint32_t systemMask;
    std::u16string_view latinKey;
    std::array<std::u16string_view, kDictColumnCount> names;
};

} // namespace corvane

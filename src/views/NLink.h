#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvane
{

// One bookmark. texts[1] name, texts[2] location (a web address), texts[3] tags,
// texts[4] keyword, texts[5] description; texts[0] is carried along but not compared.
struct NLink
{
    static constexpr int kTextCount = 6;
    // Folder name given on saving to a bookmark that has none.
    static constexpr std::u16string_view kDefaultRelated = u"Allgemein";

    int32_t identifier = 0;
    std::u16string related;
    int32_t group = 0;
    std::array<std::u16string, kTextCount> texts;

    // Equal in content: texts 1 to 5 equal.
    bool SameContent(const NLink& other) const;
    // Before a view is written: an empty folder name becomes kDefaultRelated and the
    // identifier -1. Returns whether the bookmark changed.
    bool ApplySaveDefaults();

    bool operator==(const NLink& other) const = default;
};

} // namespace corvane

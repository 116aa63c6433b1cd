#pragma once

#include "core/LanguageCodes.h"
#include "names/StringIds.h"

#include <array>
#include <string_view>

namespace corvane::detail
{

// The six compiled-in string tables, indexed [language][id]. The definition is
// generated at build time from data/strings/strings.tsv; read it through LString.
using UiStringTable =
    std::array<std::array<std::u16string_view, kUiStringCount>, kLanguageCount>;
extern const UiStringTable kUiStringTable;

} // namespace corvane::detail

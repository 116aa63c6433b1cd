#pragma once

#include <array>
#include <cstddef>

namespace corvane
{

// Language indices: 0 English, 1 German, 2 Spanish, 3 Portuguese, 4 French, 5 Italian.
inline constexpr int kLanguageCount = 6;
inline constexpr std::array<const char*, kLanguageCount> kLanguageCodes = {"en", "de", "es",
                                                                            "pt", "fr", "it"};

// The two-letter code of a language index; an index outside 0..5 counts as English.
inline const char* languageCodeOf(int languageIndex)
{
    if (languageIndex < 0 || languageIndex >= kLanguageCount)
    {
        return kLanguageCodes[0];
    }
    return kLanguageCodes[static_cast<size_t>(languageIndex)];
}

} // namespace corvane

#pragma once

#include "names/StringIds.h"

#include <string_view>

namespace corvane
{

// The process-wide interface language: 0 English, 1 German, 2 Spanish, 3 Portuguese,
// 4 French, 5 Italian. It is -1 (unset) until the language is chosen at start-up;
// any value outside 0..5 reads the English table and the code "en".
int CurrentLanguage();
void SetCurrentLanguage(int languageIndex);

// Asks for "the current language" where a language index is expected.
inline constexpr int kCurrentLanguage = -1;

// The text of an interface string id (0 .. kUiStringCount - 1) in the current language,
// or in the given one. The view points into the compiled-in tables and stays valid for
// the life of the program. A language outside 0..5 reads the English table; an id
// outside the table is a programming error (an empty text in release builds).
std::u16string_view LString(int id);
std::u16string_view LString(int languageIndex, int id);

// The two-letter code of the current language ("en" ... "it"; "en" while unset).
const char* LanguageCode();

} // namespace corvane

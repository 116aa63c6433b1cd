#pragma once

#include <string>

namespace corvane
{

// The interface string tables as the program holds them, for translators to review:
// UTF-8, a header line "id en de es pt fr it", then one line per id with its six
// texts, separated by tabs. Line breaks inside a text are shown as \n, a backslash
// as \\ and a tab as \t, so every id stays on one line.
std::string UiStringTableText();

} // namespace corvane

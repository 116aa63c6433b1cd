#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace corvane
{

// The authored tables under data/ (strings, dictionary, structures) share one text
// form: UTF-8 (a leading byte-order mark is allowed), one row per line, columns
// separated by tabs, blank lines and lines starting with '#' ignored, "\r\n" line
// ends accepted.

// Calls visit(lineNumber, line) for every row line, numbering lines from 1, until
// visit returns false.
void ForEachTableLine(std::string_view text,
                      const std::function<bool(int lineNumber, std::string_view line)>& visit);

// The columns of one row, split at every tab (an empty row gives one empty column).
std::vector<std::string_view> SplitTabs(std::string_view line);

} // namespace corvane

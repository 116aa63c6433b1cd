#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// The lines of an encyclopaedia article as received (8-bit text, UTF-8 today), sorted
// into the lines that link the article's other language editions and the body lines.
// Tool-box lines (what links here, upload, print, …) belong to neither.
struct EncyclopaediaLines
{
    std::vector<std::string> body;
    std::vector<std::string> languageLinks;
};

// Sorts an answer line by line. A line is a language-link line when it holds the
// older "In other languages" heading or an "interwiki-" class (the older class="interwiki-xx"
// and today's class="interlanguage-link interwiki-xx …"); otherwise it is a body line
// unless it holds one of the tool-box markers.
EncyclopaediaLines SortEncyclopaediaLines(std::string_view answer);

// The article title of the language edition languageCode among the language-link lines:
// the first line whose class names that edition ("interwiki-de" as a whole class word),
// and in it the first link whose address is that edition's article address (full
// "https://de.…/wiki/Title", protocol-relative "//de.…/wiki/Title" or the older
// "http://de.…/wiki/Title"): the title as it stands there, up to the closing quote
// ("&amp;" read as "&"). Empty when there is none.
std::string FindLanguageTitle(const std::vector<std::string>& languageLinks,
                              std::string_view languageCode);

} // namespace corvane

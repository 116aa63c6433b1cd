#pragma once

#include "core/LanguageCodes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// The authored form of the interface string tables (data/strings/strings.tsv), read
// by the build step that compiles the tables into the program and by its tests.
//
// One UTF-8 text: lines starting with '#' and empty lines are skipped; the first other
// line is the header "id en de es pt fr it note"; every further line is one id with
// its six texts and a free note, separated by tabs. In a text "\n" stands for a line
// break and "\\" for a backslash.
//
// The reader rejects what would make a table wrong at run time: a missing, repeated
// or unknown id, an empty text, a comma, a control character, malformed UTF-8, an
// unknown escape, a bad placeholder, and a translation whose placeholders and line
// breaks differ from the English text's (in kind or order) or that loses or adds a
// leading or trailing blank the caller relies on.
struct StringTableSource
{
    // texts[language][id], UTF-16.
    std::array<std::vector<std::u16string>, kLanguageCount> texts;
    // One message per fault, each starting with "line N: ".
    std::vector<std::string> errors;

    bool ok() const
    {
        return errors.empty();
    }
};

StringTableSource ParseStringTableSource(std::string_view utf8, int idCount);

// The placeholders ("%d", "%s", "%5.1f", ...) and line breaks of a text, in order,
// as one string ("%d|\n|%s|"); "%%" is a literal percent sign and not listed. A '%'
// that starts no valid placeholder yields "?" so that the text can be rejected.
std::string FormatSignature(std::u16string_view text);

} // namespace corvane

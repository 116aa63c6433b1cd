#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane
{

// UTF-8 <-> UTF-16 at the edges of the core (file system paths, command line,
// settings files). Malformed input becomes U+FFFD instead of failing.
std::u16string toUtf16(std::string_view utf8);
// The same for input that must be well-formed: nothing for malformed UTF-8.
std::optional<std::u16string> toUtf16Strict(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
// UTF-8 for one column of a tab-separated line: a tab or line break inside the text
// would split the line, so each becomes a space.
std::string toUtf8Field(std::u16string_view utf16);

// Windows-1252, the code page that 8-bit texts of the older files were written in.
std::u16string fromWindows1252(std::string_view bytes);

} // namespace corvane

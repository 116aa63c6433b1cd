#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane
{

// Which addresses the program's browser may show. Web pages (http and https) are
// shown; local files only when they lie inside the program folder (the help pages),
// after "..", "." and symbolic links are resolved, so neither a "../" escape nor a
// link pointing out of the folder reaches another file. Everything else (a file
// elsewhere, javascript:, data:, ftp:, about:, a relative path) is refused.
//
// Addresses are UTF-8. Backslashes count as slashes, as the browser view turns them
// into slashes before navigating. An address holding a control character is refused.
bool IsNavigableAddress(std::string_view address, const std::string& programFolder);

// The local file an address names: a "file:" address (percent-escapes decoded, without
// its query and fragment) or an absolute path; nothing for any other address.
std::optional<std::string> LocalPathOfAddress(std::string_view address);

// Whether an address is an http or https address with a host.
bool IsWebAddress(std::string_view address);

// The address with every backslash turned into a slash.
std::string WithForwardSlashes(std::string_view address);

} // namespace corvane

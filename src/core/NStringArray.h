#pragma once

#include <string>
#include <vector>

namespace corvane
{

// A list of texts (comment lines, label lines, bookmark fields). Files store it as a
// block of zero-terminated UTF-16 strings.
using NStringArray = std::vector<std::u16string>;

} // namespace corvane

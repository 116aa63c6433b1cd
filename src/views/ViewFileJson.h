#pragma once

#include "core/NStringArray.h"
#include "views/NViewState.h"

#include <cstdint>
#include <string>

namespace corvane
{

// One JSON object describing a view as read from a file (the --info output): version,
// flags, states, camera, focus box, comments, image, cut planes, labels, bookmarks and
// the messages the reader reported. Numbers are printed with enough digits to read
// back to the same value; values that are not finite become null.
std::string DescribeViewAsJson(const NViewState& view,
                               int32_t version,
                               const NStringArray& messages);

// text as a JSON string literal (UTF-8, quotes included).
std::string JsonString(std::u16string_view text);

} // namespace corvane

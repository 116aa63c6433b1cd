#pragma once

#include "core/NStringArray.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane
{
class NViewState;
struct NCatalogSummary;
} // namespace corvane

// The JSON the --info modes print. Free of Qt, so the unit tests and the view reader's
// fuzzer use it as the program does.
namespace corvane::app
{

// Members keep the order they were added in.
using Json = nlohmann::ordered_json;

// One object describing a view as read from a file: version, flags, states, camera,
// focus box, comments, image, cut planes, labels, bookmarks and the messages the reader
// reported. Numbers read back to the same value; values that are not finite are null.
Json ViewInfo(const NViewState& view, int32_t version, const NStringArray& messages);

// The figures of a catalog and its model data; "systems" maps each system code to its
// object count.
Json CatalogInfo(const NCatalogSummary& summary);

// The text printed for a value: ", " between members and elements and ": " after keys,
// all on one line; with membersOnLines the outer object has one member per line,
// indented by two spaces, and ends with a line break. Numbers take the shortest form
// that reads back to the same value, text is UTF-8 with control characters escaped.
std::string JsonText(const Json& value, bool membersOnLines = false);

} // namespace corvane::app

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// Groups of objects whose "Object Name"s are equal once every decimal digit is ignored
// ("O. humerus 1" and "O. humerus 2"). names: the "Object Name" of every object, empty
// for deleted records. Returns the group number of every object, dense from 0 in order
// of each group's first object.
//
// The walk is kept exactly as the stored views and trees expect it: a later leader
// takes over every later object its name matches, one name that begins another matches
// it, and an empty name matches any leader, so deleted records join the group of the
// last leader before them (and those before the first non-empty name lead their own).
std::vector<int32_t> ComputeGroupNumbers(const std::vector<std::u16string>& names);

// Whether a later object's name b joins the group led by a (the matching walk above).
bool GroupNamesMatch(std::u16string_view a, std::u16string_view b);

// The base name of an "Object Name" for grouping: drop "X_" at the start, then "X. "
// (a letter, a dot and one more character), then trailing digits, white space and "_"
// (keeping the first character), then every "_" becomes a blank:
// "O. humerus 1" -> "humerus", "L. discus_intervertebralis_lumborum_5" ->
// "discus intervertebralis lumborum".
std::u16string GroupBaseNameOf(std::u16string_view objectName);

} // namespace corvane

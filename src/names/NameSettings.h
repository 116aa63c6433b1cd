#pragma once

#include <array>

namespace corvane
{

class NConfigStore;

// The two name settings of the "Latin" settings page, both in section "language":
// "treelang" (group names: 0 Latin, 1 the user's language) and "dirlang" (direction
// words: 0 anatomical terms, 1 plain words of the user's language); both default to 1.
// Only 0 means Latin or anatomical: any other stored value (an edited configuration)
// reads as 1, so the page's two-entry lists always have a valid selection.
enum class NameSetting
{
    GroupNames, // "treelang"
    Directions, // "dirlang"
};

inline constexpr int kNameSettingLatin = 0;
inline constexpr int kNameSettingUserLanguage = 1;

int ReadNameSetting(const NConfigStore& store, NameSetting setting);

// Stores the page's selection at once (there is no Apply step). Returns whether the
// setting changed, in which case the pages that show names or direction words refresh.
// selection outside 0 .. 1 is a programming error.
bool WriteNameSetting(NConfigStore& store, NameSetting setting, int selection);

// The structure tree's language button: inverts the group-names setting, stores it and
// returns the new value.
int ToggleGroupNames(NConfigStore& store);

// The "Latin" settings page: the label text id of each list (shown followed by ":") and
// the interface-string ids of its two entries, in list order. The second entry is
// string 177, the name of the current language.
struct NameSettingChoice
{
    int labelStringId;
    std::array<int, 2> entryStringIds;
};
NameSettingChoice NameSettingChoices(NameSetting setting);

// Direction words, in the order anterior, posterior, left, right, superior, inferior.
enum class DirectionWord
{
    Anterior,
    Posterior,
    Left,
    Right,
    Superior,
    Inferior,
};

// The interface string of a direction word under a directions setting: the anatomical
// term ("anterior", "sinister", ...) for 0, the plain word ("front", "left", ...) else.
int DirectionWordStringId(DirectionWord word, int directionsSetting);

} // namespace corvane

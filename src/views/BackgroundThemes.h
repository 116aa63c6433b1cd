#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace corvane
{

// The colour themes of the main view's background, offered by the preferences window.
// The theme index is what the configuration stores ("MainView" "BackColor"); the colour
// (0x00BBGGRR) goes into the view's normal background record. The names are shown as
// they stand, in every interface language.
struct NBackgroundTheme
{
    std::u16string_view name;
    uint32_t colour;
};

inline constexpr int kDefaultBackgroundTheme = 5; // "Gray"

std::span<const NBackgroundTheme> BackgroundThemes();

// The theme of a stored index; anything that is no theme index (an edited file, or the
// colour value older versions stored under the same key) gives the default theme.
int BackgroundThemeOfSetting(uint32_t stored);
// The colour of a theme; theme outside the table is a programming error.
uint32_t BackgroundThemeColour(int theme);

// The gradient styles the preferences offer: 0 flat, 1 low, 2 medium, 3 high. The
// renderer draws three more (4 … 6) that the user cannot choose.
inline constexpr int kOfferedGradientStyles = 4;

} // namespace corvane

/*
 * Holds a fixed table of eleven named background colours and maps stored setting values and theme
 * indices onto it. Indices are positions in the table, so reordering the entries changes what
 * stored settings mean.
 */
#include "views/BackgroundThemes.h"

#include <array>
#include <cassert>

namespace corvane
{
namespace
{

constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    // Packs red into the low byte, then green, then blue: rgb(60, 60, 120) gives 0x783C3C.
    return red | (green << 8) | (blue << 16);
}

constexpr std::array<NBackgroundTheme, 11> kThemes{ {
  { u"Beige", rgb(147, 142, 123) },
  { u"Book Style", rgb(255, 255, 255) },
  { u"Brown", rgb(108, 104, 98) },
  { u"Clinical", rgb(204, 188, 170) },
  { u"Default", rgb(128, 123, 129) },
  { u"Gray", rgb(124, 124, 120) },
  { u"Light Gray", rgb(190, 190, 190) },
  { u"Smaragd", rgb(102, 112, 103) },
  { u"Steel", rgb(138, 145, 159) },
  { u"Dark Blue", rgb(60, 60, 120) },
  { u"Black", rgb(0, 0, 0) },
} };

} // namespace

std::span<const NBackgroundTheme> BackgroundThemes()
{
    return kThemes;
}

int BackgroundThemeOfSetting(uint32_t stored)
{
    // Any stored value of 11 or more falls back to the default theme; the value is unsigned, so
    // there is no negative case.
    return stored < kThemes.size() ? static_cast<int>(stored) : kDefaultBackgroundTheme;
}

uint32_t BackgroundThemeColour(int theme)
{
    assert(theme >= 0 && static_cast<size_t>(theme) < kThemes.size() &&
           "BackgroundThemeColour(): expected a theme index 0 … 10");
    return kThemes[static_cast<size_t>(theme)].colour;
}

} // namespace corvane

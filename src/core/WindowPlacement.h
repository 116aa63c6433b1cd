#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane
{

// The main window's stored placement: "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" with flags,
// show state, minimised x and y, maximised x and y, and the normal rectangle.
struct WindowPlacement
{
    uint32_t flags = 0;
    uint32_t showState = 0;
    int32_t minimisedX = 0;
    int32_t minimisedY = 0;
    int32_t maximisedX = 0;
    int32_t maximisedY = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// Show states of the placement record.
inline constexpr uint32_t kShowNormal = 1;
inline constexpr uint32_t kShowMinimised = 2;
inline constexpr uint32_t kShowMaximised = 3;

// Parses exactly ten comma-separated numbers; anything else (missing or extra fields,
// blanks inside a number, a normal rectangle with no area) is malformed, and the
// caller centres the window instead.
std::optional<WindowPlacement> ParseWindowPlacement(std::u16string_view text);
std::u16string FormatWindowPlacement(const WindowPlacement& placement);

// A rectangle in screen pixels; right and bottom lie just outside it.
struct ScreenRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t width() const
    {
        return int64_t{ right } - left;
    }
    int64_t height() const
    {
        return int64_t{ bottom } - top;
    }
    bool operator==(const ScreenRect&) const = default;
};

// Where the main window goes when it has no usable placement, and the screen assumed
// when the platform reports none.
inline constexpr int32_t kDefaultWindowWidth = 900;
inline constexpr int32_t kDefaultWindowHeight = 740;
inline constexpr ScreenRect kNominalScreen{ 0, 0, 1280, 800 };

// The rectangle to give the main window for a stored placement, so that a placement
// saved on another set of screens (or edited by hand) can neither make a window larger
// than the screen nor put it where nobody sees it. screens are the available areas of
// the screens, the primary one first (none: kNominalScreen). The rectangle is kept on
// the screen it overlaps most (the primary one when it overlaps none), shrunk to that
// screen's area where it is larger, and moved inside it: as little as possible when it
// is partly off, centred when it was off every screen.
ScreenRect FitWindowOnScreens(const ScreenRect& wanted, std::span<const ScreenRect> screens);

// The same for the stored text: a malformed placement gives the default size (or the
// screen's, when smaller) centred on the primary screen.
ScreenRect RestoredWindowRect(std::u16string_view storedText, std::span<const ScreenRect> screens);

// A splitter position stored as fraction x 100000; a fraction above 0.99 is replaced
// by 0.8 so that a pane can never be squeezed out of sight.
double SplitFraction(uint32_t stored);
uint32_t StoredSplit(double fraction);

} // namespace corvane

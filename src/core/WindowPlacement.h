#pragma once

#include <cstdint>
#include <optional>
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

// A splitter position stored as fraction x 100000; a fraction above 0.99 is replaced
// by 0.8 so that a pane can never be squeezed out of sight.
double SplitFraction(uint32_t stored);
uint32_t StoredSplit(double fraction);

} // namespace corvane

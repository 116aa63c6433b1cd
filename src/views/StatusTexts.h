#pragma once

#include <cstdint>
#include <string>

namespace corvane
{

// Panes of the main window's status bar: 0 stretches and shows prompts, 1 and 2 show
// the thumbnail positions of the left and right side, 3 the main view's size.
inline constexpr int kStatusPanePrompt = 0;
inline constexpr int kStatusPaneLeft = 1;
inline constexpr int kStatusPaneRight = 2;
inline constexpr int kStatusPaneSize = 3;

// "640 x 480": the main view's size in pixels.
std::u16string StatusSizeText(int32_t width, int32_t height);

// Which thumbnail of how many a multi-view page shows: position holds the index in
// its low 16 bits and the count in its high 16 bits. "L: 3 of 12" for side 0 ("R: "
// for side 1); the count is left out when it is 0 or equal to the index.
std::u16string StatusPositionText(int side, int32_t position);
// The pane a position text goes to: kStatusPaneLeft for side 0, else kStatusPaneRight.
int StatusPaneOfSide(int side);

} // namespace corvane

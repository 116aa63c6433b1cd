#pragma once

#include <string>

namespace corvane::app
{

// Whether the window system Qt is about to use can be reached. Qt ends the process when
// its X11 platform cannot connect, so the program asks first and says why in one line.
// Returns the reason ("cannot open display :42"), or an empty string when the display
// opens or Qt is told to use another platform (offscreen, Wayland), whose failures Qt
// reports itself.
std::string displayProblem();

} // namespace corvane::app

#pragma once

namespace corvane
{

// Notifications that panels and pages post to the main window (each with two 32-bit
// values); the main window carries them out through the document.
inline constexpr int kNotifyUndoRedo = 1056;  // 0 undo, 1 redo
inline constexpr int kNotifyColourise = 1068; // −1 toggles the colourise flag, 0 clears, else sets
inline constexpr int kNotifySelectAll =
  1114; // −1 selects every loaded object, 0 none, else nothing

inline constexpr int kNotifySaveView = 1099; // save the current view (to its file, or ask for one)

} // namespace corvane

#pragma once

namespace corvane
{

// Notifications that panels and pages post to the main window (each with two 32-bit
// values); the main window carries them out through the document.
inline constexpr int kNotifyUndoRedo = 1056;  // 0 undo, 1 redo
inline constexpr int kNotifyColourise = 1068; // −1 toggles the colourise flag, 0 clears, else sets
inline constexpr int kNotifySelectAll =
  1114; // −1 selects every loaded object, 0 none, else nothing

// Layout and panels.
inline constexpr int kNotifyDivider = 1065;        // screen point (x low, y high), 1 while dragging
inline constexpr int kNotifyRefreshPanels = 1066;  // refresh every page
inline constexpr int kNotifyRefreshButtons = 1067; // the master tool bar's button states
inline constexpr int kNotifyRefreshSelection = 1041; // pages that show the selection
inline constexpr int kNotifyShowMasterPanel = 1136;  // the master panel again, not the look-up
inline constexpr int kNotifyFocusMainView = 1176;
inline constexpr int kNotifyLookUpObject = 1069; // object index: show it in the look-up panel

// Views, labels and the camera (1141, a multi-view page's new thumbnail, is in
// render/InteractionCodes.h with the other notifications of the 3D windows).
inline constexpr int kNotifyOpenListView = 1084; // position in the left bar's list
inline constexpr int kNotifyHelp = 1085;
inline constexpr int kNotifySaveView = 1099;
inline constexpr int kNotifySaveBookmarks = 1103;
inline constexpr int kNotifyPlayViews = 1135;        // start or stop playing the views page
inline constexpr int kNotifyReplaceView = 1138;      // the left bar's selected view replaces it
inline constexpr int kNotifyOpenSelectedView = 1140; // open the left bar's selected view
inline constexpr int kNotifyPlaying = 1147;          // 1 playing started, 0 stopped
inline constexpr int kNotifySwitchItemSide = 1166;   // tree and dissection items
inline constexpr int kNotifySwitchItem = 1168;
inline constexpr int kNotifyNewLabel = 1179;     // label kind to start placing
inline constexpr int kNotifyOrientation = 1181;  // standard orientation 0 … 5
inline constexpr int kNotifyShowBookmark = 1070; // bookmark index of the program-wide list

// Status bar.
inline constexpr int kNotifyAboutBox = 1094;
inline constexpr int kNotifyViewSize = 1090;       // width, height of the main view
inline constexpr int kNotifyStatusPosition = 1148; // side 0 / 1, index and count

// Accepted from older pages and ignored.
inline constexpr int kNotifyIgnored[] = { 1052, 1095, 1096, 1098, 1146 };

} // namespace corvane

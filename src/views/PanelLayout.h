#pragma once

#include <cstdint>

namespace corvane
{

// A child window's place in its parent's client area: left, top, width, height.
// A panel that gets no area has width 0 (never a negative width).
struct PanelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PanelRect&) const = default;
};

// Width of a divider bar between two panels.
inline constexpr int kDividerWidth = 5;

// The main window's client area: left bar, divider, and the master panel (the
// look-up panel takes the same place when it is shown).
struct FrameLayout
{
    PanelRect leftBar;
    PanelRect divider;
    PanelRect masterPanel;

    bool operator==(const FrameLayout&) const = default;
};

// split is the part of the width given to the master panel. With b = W − split × W
// (truncated): the left bar ends 2 pixels before b, the divider follows, the master
// panel starts at b + 3. A divider too close to either edge gives the panel on that
// side no area at all.
FrameLayout LayoutMainFrame(int width, int height, double split);

// The main panel: the main view, its divider and the right bar. splitM is the part of
// the width given to the main view; with the right bar hidden the main view takes the
// whole width and the divider has none.
struct MainPanelLayout
{
    PanelRect mainView;
    PanelRect divider;
    PanelRect rightBar;

    bool operator==(const MainPanelLayout&) const = default;
};
MainPanelLayout LayoutMainPanel(int width, int height, double splitM, bool rightBarShown);

// The splits a divider released at x (client coordinates) sets: the main split is
// 1 − x / W, the main panel's x / W (1 while the right bar is hidden). Both are kept
// within 0 … 1, so a drag beyond either edge hides the panel there.
double MainSplitAt(int x, int width);
double MainPanelSplitAt(int x, int width, bool rightBarShown);

// The stored splits (fraction × 100000) with their defaults and the replacement for a
// stored fraction above 0.99, which would leave a panel too narrow to grab again.
inline constexpr uint32_t kDefaultStoredSplit = 76000;
inline constexpr uint32_t kDefaultStoredMainPanelSplit = 75000;
double RestoredMainSplit(uint32_t stored);      // above 0.99: 0.8
double RestoredMainPanelSplit(uint32_t stored); // above 0.99: 0.25
uint32_t StoredSplitValue(double fraction);     // × 100000, truncated

} // namespace corvane

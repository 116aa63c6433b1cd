#pragma once

#include <cstdint>

namespace corvane
{

// Where the views page puts its folder tree (top) and its tile grid (below), in page
// pixels from the top.
struct ViewsPageLayout
{
    bool treeShown = true;
    int treeHeight = 0;
    int gridTop = 0;
    int gridHeight = 0;
};

// The tree takes ratio × (height − 1) − 2 pixels and the grid starts 2 pixels below it.
// A grid that would get less than 31 pixels takes the last 27 and the tree ends 31 pixels
// above the bottom; a tree below 6 pixels is hidden and the grid fills the page.
ViewsPageLayout LayoutViewsPage(int pageHeight, double ratio);

// The split ratio a released splitter bar sets: the bar position over the page height
// less 8 pixels, clipped to 0 … 1.
double ViewsPageRatioAt(int barPosition, int pageHeight);

// The dictionary page's split between its word list and its tiles from the stored
// "splitdict" value (ratio × 100000); a stored 0 or 100000 (a pane without room) gives 0.5.
double DictSplitFromSetting(int64_t stored);

} // namespace corvane

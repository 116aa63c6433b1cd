/*
 * Divides the views page height between the folder tree and the tile grid, and converts splitter
 * positions and stored settings into split ratios.
 */
#include "views/LibraryPageLayout.h"

#include <algorithm>

namespace corvane
{

namespace
{
constexpr int kGap = 2;
constexpr int kMinGridRoom = 31;
constexpr int kSmallGrid = 27;
constexpr int kMinTreeHeight = 6;
constexpr int kBarAllowance = 8;
} // namespace

ViewsPageLayout LayoutViewsPage(int pageHeight, double ratio)
{
    const int height = std::max(pageHeight, 0);
    ViewsPageLayout layout;
    // For height 200 and ratio 0.5, 0.5 × 199 truncates to 99, and less the gap the tree gets 97,
    // with the grid starting at 99 and getting 101 pixels. Ratio 0 gives −2, which hides the tree.
    layout.treeHeight = static_cast<int>(std::clamp(ratio, 0.0, 1.0) * (height - 1)) - kGap;
    layout.gridTop = layout.treeHeight + kGap;
    if (layout.treeHeight >= kMinTreeHeight && height - layout.gridTop < kMinGridRoom)
    {
        layout.treeHeight = height - kMinGridRoom;
        layout.gridTop = height - kSmallGrid;
    }
    if (layout.treeHeight < kMinTreeHeight)
    {
        return { false, 0, 0, height };
    }
    layout.gridHeight = height - layout.gridTop;
    return layout;
}

double ViewsPageRatioAt(int barPosition, int pageHeight)
{
    const int room = pageHeight - kBarAllowance;
    if (room <= 0)
    {
        return 0.0;
    }
    return std::clamp(static_cast<double>(barPosition) / room, 0.0, 1.0);
}

double DictSplitFromSetting(int64_t stored)
{
    if (stored <= 0 || stored >= 100000)
    {
        return 0.5;
    }
    return static_cast<double>(stored) / 100000.0;
}

} // namespace corvane

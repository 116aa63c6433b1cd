#include "views/PanelLayout.h"

#include <algorithm>

namespace corvane
{

namespace
{
// Below this the left bar is too narrow to show and gets no area.
constexpr int kMinimumLeftEdge = 7;
constexpr uint32_t kStoredSplitLimit = 99000;

int clampedWidth(int width)
{
    return std::max(width, 0);
}

double fractionOf(uint32_t stored)
{
    return static_cast<double>(stored) / 100000.0;
}
} // namespace

FrameLayout LayoutMainFrame(int width, int height, double split)
{
    const int w = clampedWidth(width);
    const int h = std::max(height, 0);
    const int b = w - static_cast<int>(split * w);
    FrameLayout layout;
    if (b < kMinimumLeftEdge)
    {
        layout.leftBar = { 0, 0, 0, h };
        layout.divider = { 0, 0, std::min(kDividerWidth, w), h };
        layout.masterPanel = { kDividerWidth, 0, clampedWidth(w - kDividerWidth), h };
    }
    else if (b - 2 >= w - kDividerWidth)
    {
        layout.leftBar = { 0, 0, w - kDividerWidth, h };
        layout.divider = { w - kDividerWidth, 0, kDividerWidth, h };
        layout.masterPanel = { w, 0, 0, h };
    }
    else
    {
        layout.leftBar = { 0, 0, b - 2, h };
        layout.divider = { b - 2, 0, kDividerWidth, h };
        layout.masterPanel = { b + 3, 0, clampedWidth(w - (b + 3)), h };
    }
    return layout;
}

MainPanelLayout LayoutMainPanel(int width, int height, double splitM, bool rightBarShown)
{
    const int w = clampedWidth(width);
    const int h = std::max(height, 0);
    const double x = rightBarShown ? splitM : 1.0;
    const int a = rightBarShown ? kDividerWidth : 0;
    const int r = static_cast<int>(w * x) + a / 2;
    const int b = r - a;
    MainPanelLayout layout;
    if (b < a)
    {
        layout.mainView = { 0, 0, 0, h };
        layout.divider = { 0, 0, a, h };
        layout.rightBar = { a, 0, clampedWidth(w - a), h };
    }
    else if (b >= w - a)
    {
        layout.mainView = { 0, 0, w - a, h };
        layout.divider = { w - a, 0, a, h };
        layout.rightBar = { w, 0, 0, h };
    }
    else
    {
        layout.mainView = { 0, 0, b, h };
        layout.divider = { b, 0, r - b, h };
        layout.rightBar = { r, 0, w - r, h };
    }
    return layout;
}

double MainSplitAt(int x, int width)
{
    if (width <= 0)
    {
        return 1.0;
    }
    return std::clamp(1.0 - static_cast<double>(x) / width, 0.0, 1.0);
}

double MainPanelSplitAt(int x, int width, bool rightBarShown)
{
    if (!rightBarShown || width <= 0)
    {
        return 1.0;
    }
    return std::clamp(static_cast<double>(x) / width, 0.0, 1.0);
}

double RestoredMainSplit(uint32_t stored)
{
    return stored > kStoredSplitLimit ? 0.8 : fractionOf(stored);
}

double RestoredMainPanelSplit(uint32_t stored)
{
    return stored > kStoredSplitLimit ? 0.25 : fractionOf(stored);
}

uint32_t StoredSplitValue(double fraction)
{
    // The small addition keeps a fraction read from a stored value (76000 → 0.76) from
    // truncating to one less when it is written back.
    return static_cast<uint32_t>(std::clamp(fraction, 0.0, 1.0) * 100000.0 + 1e-6);
}

} // namespace corvane

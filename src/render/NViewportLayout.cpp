#include "render/NViewportLayout.h"

#include <algorithm>
#include <cmath>

namespace corvane
{

uint32_t ScaleColour(uint32_t colour, double factor)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const double channel = static_cast<double>((colour >> shift) & 0xFFu) * factor;
        const uint32_t value = static_cast<uint32_t>(std::clamp(channel, 0.0, 255.0));
        out |= value << shift;
    }
    return out;
}

std::array<uint32_t, 4> BackgroundCorners(uint32_t colour, int style)
{
    // bottom-left, bottom-right, top-right, top-left
    static const double factors[7][4] = {
        { 1.0, 1.0, 1.0, 1.0 },    { 1.08, 1.1, 0.91, 0.91 }, { 1.15, 1.25, 0.76, 0.76 },
        { 1.3, 1.45, 0.61, 0.61 }, { 1.1, 2.1, 0.6, 1.6 },    { 0.9, 0.7, 1.3, 1.15 },
        { 1.5, 1.2, 0.9, 0.65 },
    };
    const int s = (style >= 0 && style <= 6) ? style : 0;
    std::array<uint32_t, 4> corners{};
    for (size_t k = 0; k < 4; ++k)
    {
        corners[k] = ScaleColour(colour, factors[s][k]);
    }
    return corners;
}

std::vector<NPixelRect> ComputeViewportRects(int width,
                                             int height,
                                             int count,
                                             bool grid,
                                             int preferredCellSize)
{
    std::vector<NPixelRect> rects(static_cast<size_t>(std::max(count, 0)));
    if (rects.empty())
    {
        return rects;
    }
    if (!grid)
    {
        rects[0] = { 0, 0, width, height };
        return rects;
    }
    const int n = count;
    const int s = preferredCellSize;
    int columns = 0;
    int rows = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    bool fitted = false;
    if (s >= 1 && width / s >= 1)
    {
        const int c = width / s;
        const int r = (n + c - 1) / c;
        if (r >= 1 && r * s < height)
        {
            columns = c;
            rows = r;
            cellWidth = static_cast<double>(width / c);
            cellHeight = s;
            fitted = true;
        }
    }
    if (!fitted)
    {
        int i = 1;
        for (; i < 99; ++i)
        {
            if (((n + i - 1) / i) * (width / i) < height)
            {
                break;
            }
        }
        int j = 1;
        for (; j < 99; ++j)
        {
            if (((n + j - 1) / j) * (height / j) < width)
            {
                break;
            }
        }
        if (height / j < width / i)
        {
            columns = i;
            rows = (n + i - 1) / i;
        }
        else
        {
            columns = (n + j - 1) / j;
            rows = j;
        }
        cellWidth = static_cast<double>(width) / columns;
        cellHeight = static_cast<double>(height) / rows;
        if (s >= 1)
        {
            cellWidth = std::min(cellWidth, static_cast<double>(s));
            cellHeight = std::min(cellHeight, static_cast<double>(s));
        }
    }
    for (int k = 0; k < n; ++k)
    {
        const int row = k / columns;
        const int x = static_cast<int>((k % columns) * cellWidth);
        const int y = static_cast<int>(height - (row + 1) * cellHeight);
        const int w = static_cast<int>(cellWidth);
        const int h = static_cast<int>(cellHeight);
        if (w <= 2 || h <= 2)
        {
            rects[static_cast<size_t>(k)] = { x + 1, y + 1, 0, 0 };
        }
        else
        {
            rects[static_cast<size_t>(k)] = { x + 1, y + 1, w - 2, h - 2 };
        }
    }
    return rects;
}

void NViewportLayout::Layout(int width, int height, int count)
{
    clientWidth = width;
    clientHeight = height;
    viewports = ComputeViewportRects(width, height, count, (flags & kGrid) != 0, preferredCellSize);
    cachedImages.assign(viewports.size(), {});
}

void NViewportLayout::InvalidateCache(int index)
{
    if (index < 0)
    {
        for (auto& image : cachedImages)
        {
            image.clear();
        }
    }
    else if (static_cast<size_t>(index) < cachedImages.size())
    {
        cachedImages[static_cast<size_t>(index)].clear();
    }
}

int NViewportLayout::HitTest(int x, int y) const
{
    for (size_t i = 0; i < viewports.size(); ++i)
    {
        if (viewports[i].Contains(x, y))
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace corvane

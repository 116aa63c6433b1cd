#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvane
{

// A rectangle in window pixels with y counting up from the bottom (OpenGL viewport).
struct NPixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const
    {
        return width <= 0 || height <= 0;
    }
    bool Contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const NPixelRect&) const = default;
};

// Background of a viewport: a colour (0x00BBGGRR) and a gradient style 0 … 6.
struct NBackgroundStyle
{
    uint32_t colour = 0x787878;
    int style = 0;
};

// Corner colours (bottom-left, bottom-right, top-right, top-left) of a background
// gradient: the colour scaled per channel by the style's factors, truncated and clamped
// to 255. An unknown style draws flat.
std::array<uint32_t, 4> BackgroundCorners(uint32_t colour, int style);
// A colour scaled per channel, truncated toward zero and clamped to 255.
uint32_t ScaleColour(uint32_t colour, double factor);

// The viewport grid of a 3D window.
struct NViewportLayout
{
    static constexpr uint32_t kCacheImages = 0x4;
    static constexpr uint32_t kGrid = 0x8;
    static constexpr uint32_t kClickCopiesCamera = 0x80;

    uint32_t flags = 0;
    int preferredCellSize = 200;
    int clientWidth = 0;
    int clientHeight = 0;
    std::array<NBackgroundStyle, 2> backgrounds{ NBackgroundStyle{ 0x787878, 0 },
                                                 NBackgroundStyle{ 0x826E50, 6 } };
    std::vector<NPixelRect> viewports;
    // Images of the viewports kept in grids with kCacheImages (RGBA rows from the
    // bottom); empty when not cached.
    std::vector<std::vector<uint8_t>> cachedImages;

    // Forgets the cached image of viewport i, or of every viewport with −1.
    void InvalidateCache(int index);

    // Recomputes the viewport rectangles for a client of width × height and n viewports.
    void Layout(int width, int height, int count);
    // The viewport containing a window point (y up), or −1.
    int HitTest(int x, int y) const;
};

// The viewport rectangles for n viewports in a width × height client: one full viewport
// without grid mode; in grid mode cells filled row by row from the top left, each
// viewport inset one pixel into its cell.
std::vector<NPixelRect> ComputeViewportRects(int width,
                                             int height,
                                             int count,
                                             bool grid,
                                             int preferredCellSize);

} // namespace corvane

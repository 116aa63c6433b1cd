#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace corvane
{

// Line height, left inset and text baseline offset of a label box, in pixels.
struct LabelSizePreset
{
    int lineHeight;
    int leftInset;
    int baseline;
};
const LabelSizePreset& LabelPreset(int index);
// The preset the renderer applies to every label box and overlay it draws.
inline constexpr int kDrawnLabelPreset = 1;

inline constexpr int kGlyphCount = 4096;

// The width of a text in pixels from per-code advances (codes 1 … 4096; others add
// nothing): the advance sum + 2; 7 pixels per character when nothing advances; −1 when
// wider than 15 pixels per character.
int MeasureTextWidth(std::u16string_view text, std::span<const uint16_t> advances);

// A label box in window pixels, y counted down from the top.
struct LabelBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const
    {
        return left + width;
    }
    int Bottom() const
    {
        return top + height;
    }
    bool Contains(int x, int y) const
    {
        return x >= left && x < Right() && y >= top && y < Bottom();
    }
};

struct LabelBoxInput
{
    int pointX = 0; // projected label point, y from the top
    int pointY = 0;
    bool pointInside = true; // the point projects into the window
    int textWidth = 0;       // widest line
    int lineCount = 1;
    int lineHeight = 18;
    bool thumbnail = false; // boxes shrink by 3.3 in thumbnails
    bool beside = false;    // anchored beside the point instead of centred on it
    int margin = 0;         // kept from every viewport edge (plus one pixel)
    int viewportWidth = 0;
    int viewportHeight = 0;
};
LabelBox ComputeLabelBox(const LabelBoxInput& in);

// Which midpoint of the box a leader line ends at, for the projected anchor (y down).
enum class BoxEdge
{
    Left,
    Right,
    Top,
    Bottom
};
BoxEdge NearestBoxEdge(double anchorX, double anchorY, const LabelBox& box);
std::array<double, 2> BoxEdgeMidpoint(const LabelBox& box, BoxEdge edge);

// Corner factors of a label fill gradient: lower corners, upper-left, upper-right.
struct LabelGradientRow
{
    double lower, upperLeft, upperRight;
};
// Model labels use table A, screen labels table B; row 0 is flat.
const LabelGradientRow& LabelGradient(bool screenLabel, int row);

} // namespace corvane

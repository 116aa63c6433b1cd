#include "render/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace corvane
{

const LabelSizePreset& LabelPreset(int index)
{
    static const LabelSizePreset presets[3] = { { 15, 3, 4 }, { 18, 3, 5 }, { 18, 3, 6 } };
    return presets[std::clamp(index, 0, 2)];
}

int MeasureTextWidth(std::u16string_view text, std::span<const uint16_t> advances)
{
    if (text.empty())
    {
        return 2;
    }
    long width = 0;
    for (char16_t c : text)
    {
        const size_t code = c;
        if (code >= 1 && code <= kGlyphCount && code < advances.size())
        {
            width += advances[code];
        }
    }
    const long characters = static_cast<long>(text.size());
    if (width == 0)
    {
        width = 7 * characters;
    }
    if (width > 15 * characters)
    {
        return -1;
    }
    return static_cast<int>(width) + 2;
}

LabelBox ComputeLabelBox(const LabelBoxInput& in)
{
    const double f = in.thumbnail ? 3.3 : 1.0;
    LabelBox box;
    box.height = static_cast<int>(in.lineHeight * in.lineCount / f + 0.5);
    box.width = static_cast<int>((in.textWidth + 4) / f);
    if (in.beside)
    {
        box.left = in.pointInside ? in.pointX + 2 : 4;
        box.left = std::min(box.left, in.viewportWidth - 4 - box.width);
        box.top = in.pointY + 20;
        if (box.top + in.lineHeight > in.viewportHeight)
        {
            box.top = in.pointY - 24 - box.height;
        }
    }
    else
    {
        box.left = static_cast<int>(in.pointX - (in.textWidth / 2.0) / f - 2);
        box.top = in.pointY - box.height / 2;
    }
    // Back inside the viewport, keeping the margin (plus a pixel) from every edge; the
    // left and top edges win when the box is larger than the viewport.
    const int keep = in.thumbnail ? in.margin : in.margin + 1;
    box.left = std::max(std::min(box.left, in.viewportWidth - keep - box.width), keep);
    box.top = std::max(std::min(box.top, in.viewportHeight - keep - box.height), keep);
    return box;
}

BoxEdge NearestBoxEdge(double anchorX, double anchorY, const LabelBox& box)
{
    const double midY = box.top + box.height / 2.0;
    const BoxEdge vertical = std::abs(anchorY - box.top) <= std::abs(anchorY - box.Bottom())
                               ? BoxEdge::Top
                               : BoxEdge::Bottom;
    if (anchorX >= box.left && anchorX <= box.Right())
    {
        return vertical;
    }
    const BoxEdge horizontal = std::abs(anchorX - box.left) <= std::abs(anchorX - box.Right())
                                 ? BoxEdge::Left
                                 : BoxEdge::Right;
    const double edgeX = horizontal == BoxEdge::Left ? box.left : box.Right();
    const double angle = std::atan2(std::abs(midY - anchorY), std::abs(edgeX - anchorX));
    return angle > 0.785398 ? vertical : horizontal;
}

std::array<double, 2> BoxEdgeMidpoint(const LabelBox& box, BoxEdge edge)
{
    const double midX = box.left + box.width / 2.0;
    const double midY = box.top + box.height / 2.0;
    switch (edge)
    {
        case BoxEdge::Left:
            return { static_cast<double>(box.left), midY };
        case BoxEdge::Right:
            return { static_cast<double>(box.Right()), midY };
        case BoxEdge::Top:
            return { midX, static_cast<double>(box.top) };
        default:
            return { midX, static_cast<double>(box.Bottom()) };
    }
}

const LabelGradientRow& LabelGradient(bool screenLabel, int row)
{
    static const LabelGradientRow tableA[4] = {
        { 1, 1, 1 }, { 0.76, 1.15, 1.25 }, { 0.69, 1.23, 1.35 }, { 0.61, 1.3, 1.45 }
    };
    static const LabelGradientRow tableB[4] = {
        { 1, 1, 1 }, { 0.91, 1.1, 1.01 }, { 0.83, 1.17, 1.01 }, { 0.76, 1.25, 1.15 }
    };
    const int r = std::clamp(row, 0, 3);
    return screenLabel ? tableB[r] : tableA[r];
}

} // namespace corvane

#include "views/NLabel.h"

#include "views/NTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace corvane
{
namespace
{

NLabelStyle& modelDefault()
{
    static NLabelStyle style = InitialLabelStyle(NLabel::kModel);
    return style;
}

NLabelStyle& screenDefault()
{
    static NLabelStyle style = InitialLabelStyle(NLabel::kScreen);
    return style;
}

double CircleRadius(const NLabel& label)
{
    double d2 = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        const double d = label.rimPoint[i] - label.anchor[i];
        d2 += d * d;
    }
    return std::sqrt(d2);
}

[[maybe_unused]] bool isValidKind(int32_t kind)
{
    return kind == NLabel::kScreen || kind == NLabel::kModel || kind == NLabel::kCircle;
}

} // namespace

NLabelStyle InitialLabelStyle(int32_t kind)
{
    NLabelStyle style;
    // The renderer draws every label with size preset 1; a new label is saved with it,
    // while a label read from a file keeps the preset it was stored with.
    style.sizePreset = 1;
    if (kind == NLabel::kScreen)
    {
        style.fillColour = 0xDFF8FF;
        style.textColour = 0x006464;
        style.borderColour = 0xFFFFFF;
        style.lineColour = 0;
        style.flags =
          NLabelStyle::kScreenLabel | NLabelStyle::kOmitLine | NLabelStyle::kAlwaysOnTop;
        style.textLines = { u"[..... ....", u"....... ..... .... .....", u"..... ..... ....]" };
    }
    else
    {
        style.fillColour = 0x9FCBF7;
        style.textColour = 0x6F6F00;
        style.borderColour = 0x9FCBF7;
        style.lineColour = 0xB9EEFF;
        style.flags = NLabelStyle::kCentred | NLabelStyle::kPointerArrow;
        style.textLines = { u"?" };
    }
    return style;
}

NLabelStyle& DefaultLabelStyle(int32_t kind)
{
    return kind == NLabel::kScreen ? screenDefault() : modelDefault();
}

void ResetDefaultLabelStyles()
{
    screenDefault() = InitialLabelStyle(NLabel::kScreen);
    modelDefault() = InitialLabelStyle(NLabel::kModel);
}

void AdoptAsDefaultStyle(const NLabel& label)
{
    NLabelStyle& target = DefaultLabelStyle(label.kind);
    // The highlight is a passing run-time state of the edited label (it replaces all
    // four colours while set); handing it on would make every new label come out
    // highlighted.
    target.flags = label.style.flags & ~NLabelStyle::kHighlighted;
    target.fillColour = label.style.fillColour;
    target.textColour = label.style.textColour;
    target.borderColour = label.style.borderColour;
    target.lineColour = label.style.lineColour;
}

bool LabelFacesViewer(const std::array<double, 3>& normal, const std::array<float, 4>& rotation)
{
    // The camera's quaternion drifts a little from unit length between
    // renormalisations; the test uses the rotation it stands for.
    const double length =
      std::sqrt(double(rotation[0]) * rotation[0] + double(rotation[1]) * rotation[1] +
                double(rotation[2]) * rotation[2] + double(rotation[3]) * rotation[3]);
    std::array<float, 4> unit{ 0.0f, 0.0f, 0.0f, 1.0f };
    if (length > 0.0 && std::isfinite(length))
    {
        for (int i = 0; i < 4; ++i)
        {
            unit[i] = static_cast<float>(rotation[i] / length);
        }
    }
    return RotateByQuaternion(unit, normal)[2] < -0.8;
}

NLabel::NLabel(int32_t labelKind)
  : kind(labelKind)
{
    assert(isValidKind(labelKind) && "NLabel::NLabel(): expected kind 1, 2 or 4");
    style = DefaultLabelStyle(kind);
    circle = kind == kCircle ? 1 : 0;
    if (kind != kScreen)
    {
        if (circle)
        {
            style.flags |= NLabelStyle::kCircleLabel;
        }
        else
        {
            style.flags &= ~NLabelStyle::kCircleLabel;
        }
    }
}

void NLabel::SetText(const NStringArray& lines)
{
    style.textLines = lines;
    while (!style.textLines.empty() && style.textLines.back().empty())
    {
        style.textLines.pop_back();
    }
}

void NLabel::SetText(const std::u16string& line)
{
    style.textLines = { line };
}

void NLabel::ComputeCircle()
{
    radius = CircleRadius(*this);
    circleOutline = CircleOutline();
}

std::vector<std::array<double, 3>> NLabel::CircleOutline() const
{
    const double r = CircleRadius(*this);

    // The circle lies in the xy plane and is turned so that +z becomes the label
    // normal; a zero or non-finite normal leaves it in the xy plane.
    std::array<double, 3> n = normal;
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    std::array<float, 4> q{ 0.0f, 0.0f, 0.0f, 1.0f };
    if (len > 0.0 && std::isfinite(len))
    {
        for (double& c : n)
        {
            c /= len;
        }
        // Axis z x n, angle acos(n.z); the half-angle form avoids the division for
        // a normal along z, and a normal along -z turns half a circle about x.
        if (n[2] < -0.999999)
        {
            q = { 1.0f, 0.0f, 0.0f, 0.0f };
        }
        else
        {
            const double w = std::sqrt((1.0 + n[2]) / 2.0);
            const double s = 1.0 / (2.0 * w);
            q = { static_cast<float>(-n[1] * s),
                  static_cast<float>(n[0] * s),
                  0.0f,
                  static_cast<float>(w) };
        }
    }

    std::vector<std::array<double, 3>> outline(kCircleOutlinePoints, { 0.0, 0.0, 0.0 });
    for (int k = 0; k < kCircleOutlinePoints; ++k)
    {
        const double a = k * std::numbers::pi / 32.0;
        const std::array<double, 3> p =
          RotateByQuaternion(q, { r * std::cos(a), r * std::sin(a), 0.0 });
        for (int i = 0; i < 3; ++i)
        {
            outline[static_cast<size_t>(k)][i] = anchor[i] + p[i];
        }
    }
    return outline;
}

int32_t ScreenLabelPixel(double coordinate, double unit, int32_t size)
{
    const double position = unit * coordinate + size / 2.0;
    if (std::isnan(position))
    {
        return 0;
    }
    return static_cast<int32_t>(
      std::clamp(position,
                 static_cast<double>(std::numeric_limits<int32_t>::min()),
                 static_cast<double>(std::numeric_limits<int32_t>::max())));
}

} // namespace corvane

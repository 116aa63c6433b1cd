#include "render/InteractionMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvane
{

namespace
{

// The trackball's z for a point at distance d from the centre: a sphere near the
// centre, a hyperbolic sheet further out.
double TrackballZ(double x, double y)
{
    const double r = kTrackballRadius;
    const double d = std::sqrt(x * x + y * y);
    if (d < r * std::sqrt(0.5))
    {
        return std::sqrt(r * r - d * d);
    }
    const double t = r / std::sqrt(2.0);
    return t * t / d;
}

} // namespace

NQuaternion TrackballRotation(int lastX, int lastY, int x, int y, int width, int height)
{
    if ((lastX == x && lastY == y) || width <= 0 || height <= 0)
    {
        return { 0.0f, 0.0f, 0.0f, 1.0f };
    }
    const double w = width;
    const double h = height;
    const double p1x = (2.0 * lastX - w) / w;
    const double p1y = (h - 2.0 * lastY) / h;
    const double p2x = (2.0 * x - w) / w;
    const double p2y = (h - 2.0 * y) / h;
    const NVec3d p1{ p1x, p1y, TrackballZ(p1x, p1y) };
    const NVec3d p2{ p2x, p2y, TrackballZ(p2x, p2y) };
    const NVec3d axis{ p1[1] * p2[2] - p1[2] * p2[1],
                       p1[2] * p2[0] - p1[0] * p2[2],
                       p1[0] * p2[1] - p1[1] * p2[0] };
    const NVec3d diff{ p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2] };
    const double length = std::sqrt(diff[0] * diff[0] + diff[1] * diff[1] + diff[2] * diff[2]);
    const double t = std::clamp(length / (2.0 * kTrackballRadius), -1.0, 1.0);
    return QuaternionFromAxisAngle(axis, 2.0 * std::asin(t));
}

NQuaternion AxisDragRotation(int dragMode, int dx)
{
    if (dragMode == kDragVerticalAxis)
    {
        return QuaternionFromAxisAngle({ 0, 1, 0 }, dx / 360.0 * kPi);
    }
    if (dragMode == kDragHorizontalAxis)
    {
        return QuaternionFromAxisAngle({ 1, 0, 0 }, dx / 180.0 * kPi);
    }
    return { 0.0f, 0.0f, 0.0f, 1.0f };
}

NQuaternion NRotationAccumulator::Apply(const NQuaternion& delta, const NQuaternion& old)
{
    NQuaternion q = ComposeRotation(delta, old);
    if (++m_count >= 97)
    {
        m_count = 0;
        const float squared = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
        if (squared > 0.0f)
        {
            for (float& c : q)
            {
                c /= squared;
            }
        }
    }
    return q;
}

PanStart PanStartFor(const NTransform& transform, int width, int height)
{
    return { (transform.position[0] + 0.5) * width, (transform.position[1] + 0.5) * height };
}

void ApplyPan(NTransform& transform, const PanStart& start, int dx, int dy, int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    transform.position[0] = (dx * transform.panDirection[0] + start.x) / width - 0.5;
    transform.position[1] = (start.y - dy * transform.panDirection[1]) / height - 0.5;
}

double WheelZoomScale(double scale, int notches)
{
    const double divisor = 1.0 - 0.04 * notches;
    // Beyond 25 notches in one event the divisor would reach zero or flip the sign;
    // such a turn zooms as far as the clamps allow.
    if (divisor <= 0.0)
    {
        return kMaxScale;
    }
    return std::clamp(scale / divisor, kMinScale, kMaxScale);
}

void KeyboardPan(NTransform& transform, int dx, int dy, int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    transform.position[0] += dx * transform.panDirection[0] / (width - 0.5);
    transform.position[1] += dy * transform.panDirection[1] / (height - 0.5);
}

double LabelPointDepth(bool objectHit, double pickDepth, double averageSceneDepth)
{
    if (objectHit)
    {
        return pickDepth;
    }
    return averageSceneDepth != 0.0 ? averageSceneDepth : 0.96;
}

std::array<double, 2> ScreenLabelPosition(int x, int y, int width, int height)
{
    const double unit = std::max(1, std::min(width, height));
    return { (x - width / 2.0) / unit, (y - height / 2.0) / unit };
}

bool IsClick(int pressX, int pressY, int x, int y)
{
    return std::abs(x - pressX) <= kClickTolerance && std::abs(y - pressY) <= kClickTolerance;
}

} // namespace corvane

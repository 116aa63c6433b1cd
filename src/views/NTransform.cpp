#include "views/NTransform.h"

#include <cmath>

namespace corvane
{

void NTransform::Reset(uint32_t mask)
{
    if (mask & kResetPosition)
    {
        position = { 0.0, 0.0, 0.0 };
    }
    if (mask & kResetScale)
    {
        SetScale(1.0);
    }
    if (mask & kResetRotation)
    {
        rotation = { 0.0f, 0.0f, 0.0f, 1.0f };
    }
}

void NTransform::SetScale(double s)
{
    scale = { s, s, s };
}

NTransform NTransform::Interpolate(const NTransform& a, const NTransform& b, double t)
{
    NTransform r = a;
    for (int i = 0; i < 3; ++i)
    {
        r.position[i] = a.position[i] + t * (b.position[i] - a.position[i]);
        r.scale[i] = a.scale[i] + t * (b.scale[i] - a.scale[i]);
    }
    r.rotation = SlerpQuaternion(a.rotation, b.rotation, t);
    return r;
}

std::array<float, 4> SlerpQuaternion(const std::array<float, 4>& a,
                                     const std::array<float, 4>& b,
                                     double t)
{
    double cosTheta = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        cosTheta += static_cast<double>(a[i]) * b[i];
    }
    // The shorter arc is deliberately not chosen: a negative cosine turns the long way,
    // exactly as stored transitions have always looked.
    // A rotation read from a damaged file may hold NaNs: keep the start instead of
    // spreading them into every frame of the transition.
    if (std::fabs(cosTheta) >= 1.0 || !std::isfinite(cosTheta))
    {
        return a;
    }
    const double theta = std::acos(cosTheta);
    const double sinTheta = std::sin(theta);
    double wa = 0.5;
    double wb = 0.5;
    if (std::fabs(sinTheta) >= 0.001)
    {
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    std::array<float, 4> r{};
    for (int i = 0; i < 4; ++i)
    {
        r[i] = static_cast<float>(wa * a[i] + wb * b[i]);
    }
    return r;
}

std::array<double, 3> RotateByQuaternion(const std::array<float, 4>& q,
                                         const std::array<double, 3>& v)
{
    const double x = q[0];
    const double y = q[1];
    const double z = q[2];
    const double w = q[3];
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z), for a unit quaternion.
    const double cx = y * v[2] - z * v[1];
    const double cy = z * v[0] - x * v[2];
    const double cz = x * v[1] - y * v[0];
    const double ccx = y * cz - z * cy;
    const double ccy = z * cx - x * cz;
    const double ccz = x * cy - y * cx;
    return { v[0] + 2.0 * (w * cx + ccx),
             v[1] + 2.0 * (w * cy + ccy),
             v[2] + 2.0 * (w * cz + ccz) };
}

} // namespace corvane

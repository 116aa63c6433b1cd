#include "render/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace corvane
{

double EffectiveFieldOfView(double fieldOfView, double aspect)
{
    if (aspect > 0.0 && aspect < 1.0)
    {
        // The full angle enters here, not the half angle.
        return std::atan(std::tan(fieldOfView) / aspect / 1.2);
    }
    return fieldOfView;
}

double CameraDistance(double fieldOfView, double distanceFactor)
{
    return -1.0 / (std::tan(fieldOfView / 2.0) * distanceFactor);
}

OrthoBox OrthographicBox(double halfSize, double aspect)
{
    const double h = halfSize * 0.4;
    if (aspect > 1.0)
    {
        return { -aspect * h, aspect * h, -h, h };
    }
    const double a = aspect > 0.0 ? aspect : 1.0;
    return { -h, h, -h / a, h / a };
}

NQuaternion QuaternionFromAxisAngle(const NVec3d& axis, double angle)
{
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (length == 0.0)
    {
        return { 0.0f, 0.0f, 0.0f, 1.0f };
    }
    const double s = std::sin(angle / 2.0) / length;
    return { static_cast<float>(axis[0] * s),
             static_cast<float>(axis[1] * s),
             static_cast<float>(axis[2] * s),
             static_cast<float>(std::cos(angle / 2.0)) };
}

NQuaternion MultiplyQuaternions(const NQuaternion& a, const NQuaternion& b)
{
    return {
        a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
        a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
        a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
        a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2],
    };
}

void QuaternionToAxisAngle(const NQuaternion& q, double& angle, NVec3d& axis)
{
    const double w = std::clamp(static_cast<double>(q[3]), -1.0, 1.0);
    angle = 2.0 * std::acos(w);
    const double s = std::sin(angle / 2.0);
    if (angle == 0.0 || s == 0.0)
    {
        angle = 0.0;
        axis = { 0.0, 1.0, 0.0 };
        return;
    }
    axis = { q[0] / s, q[1] / s, q[2] / s };
}

NQuaternion ComposeRotation(const NQuaternion& delta, const NQuaternion& old)
{
    return MultiplyQuaternions(delta, old);
}

NQuaternion StandardOrientation(int index)
{
    static const double angles[6][3] = {
        { 0, 0, 0 }, { 0, 90, 0 }, { 0, 180, 0 }, { 0, -90, 0 }, { 90, 0, 0 }, { -90, 0, 0 },
    };
    const int i = std::clamp(index, 0, 5);
    NQuaternion q{ 0.0f, 0.0f, 0.0f, 1.0f };
    const NVec3d axes[3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    for (int k = 0; k < 3; ++k)
    {
        q = ComposeRotation(QuaternionFromAxisAngle(axes[k], angles[i][k] * kPi / 180.0), q);
    }
    return q;
}

int StandardDirectionIndex(const NVec3d& viewDirection)
{
    static const NVec3d directions[6] = {
        { 0, 0, -1 }, { 1, 0, 0 }, { 0, 0, 1 }, { -1, 0, 0 }, { 0, -1, 0 }, { 0, 1, 0 },
    };
    const double length =
      std::sqrt(viewDirection[0] * viewDirection[0] + viewDirection[1] * viewDirection[1] +
                viewDirection[2] * viewDirection[2]);
    if (length == 0.0)
    {
        return -1;
    }
    for (int i = 0; i < 6; ++i)
    {
        const double c =
          (viewDirection[0] * directions[i][0] + viewDirection[1] * directions[i][1] +
           viewDirection[2] * directions[i][2]) /
          length;
        if (std::acos(std::clamp(c, -1.0, 1.0)) < 0.4537856)
        {
            return i;
        }
    }
    return -1;
}

double FocusBoxFactor(const NFocusBox& box)
{
    double edge = 0.0;
    for (size_t k = 0; k < 3; ++k)
    {
        edge = std::max(edge, static_cast<double>(box.max[k]) - box.min[k]);
    }
    return edge > 0.0 ? 1.0 / edge : 1.0;
}

NVec3d FocusBoxCentre(const NFocusBox& box)
{
    return { (static_cast<double>(box.min[0]) + box.max[0]) / 2.0,
             (static_cast<double>(box.min[1]) + box.max[1]) / 2.0,
             (static_cast<double>(box.min[2]) + box.max[2]) / 2.0 };
}

namespace
{

using Matrix = std::array<double, 16>;

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int col = 0; col < 4; ++col)
    {
        for (int row = 0; row < 4; ++row)
        {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
            {
                s += a[static_cast<size_t>(k * 4 + row)] * b[static_cast<size_t>(col * 4 + k)];
            }
            r[static_cast<size_t>(col * 4 + row)] = s;
        }
    }
    return r;
}

Matrix Translation(double x, double y, double z)
{
    return { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1 };
}

Matrix Rotation(double angle, const NVec3d& axis)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    double x = axis[0], y = axis[1], z = axis[2];
    const double l = std::sqrt(x * x + y * y + z * z);
    if (l == 0.0)
    {
        return Translation(0, 0, 0);
    }
    x /= l;
    y /= l;
    z /= l;
    const double t = 1 - c;
    return { t * x * x + c,
             t * x * y + s * z,
             t * x * z - s * y,
             0,
             t * x * y - s * z,
             t * y * y + c,
             t * y * z + s * x,
             0,
             t * x * z + s * y,
             t * y * z - s * x,
             t * z * z + c,
             0,
             0,
             0,
             0,
             1 };
}

} // namespace

std::array<double, 16> CameraMatrix(const NCamera& camera)
{
    const NTransform& t = camera.transform;
    double angle = 0.0;
    NVec3d axis{};
    QuaternionToAxisAngle(t.rotation, angle, axis);
    const double scale = t.scale[0] * FocusBoxFactor(camera.focusBox);
    const NVec3d centre = FocusBoxCentre(camera.focusBox);
    Matrix m = Translation(t.position[0], t.position[1], t.position[2]);
    m = Multiply(m, Rotation(angle, axis));
    Matrix s{ scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1 };
    m = Multiply(m, s);
    return Multiply(m, Translation(-centre[0], -centre[1], -centre[2]));
}

int TransitionState(bool current, bool target)
{
    return (current ? 1 : 0) | (target ? 2 : 0);
}

float ObjectFade(bool selected, int transitionState, float t)
{
    if (t != 0.0f)
    {
        switch (transitionState)
        {
            case 0:
                return 1.0f;
            case 1:
                return t;
            case 2:
                return 1.0f - t;
            default:
                return 0.0f;
        }
    }
    return selected ? 0.0f : 1.0f;
}

} // namespace corvane

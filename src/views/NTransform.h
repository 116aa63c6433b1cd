#pragma once

#include <array>
#include <cstdint>

namespace corvane
{

// The camera's placement: translation, uniform scale, rotation and the pan direction
// multipliers (the last are run-time only and never stored in view files).
struct NTransform
{
    // Reset masks; kResetAll resets position, scale and rotation.
    static constexpr uint32_t kResetRotation = 0x1;
    static constexpr uint32_t kResetPosition = 0x2;
    static constexpr uint32_t kResetScale = 0x4;
    static constexpr uint32_t kResetAll = 0xFF;

    std::array<double, 3> position{ 0.0, 0.0, 0.0 };
    std::array<double, 3> scale{ 1.0, 1.0, 1.0 };
    // Unit quaternion x, y, z, w.
    std::array<float, 4> rotation{ 0.0f, 0.0f, 0.0f, 1.0f };
    std::array<int32_t, 2> panDirection{ 1, 1 };

    void Reset(uint32_t mask);
    // Sets all three axes to the same value.
    void SetScale(double s);

    // Spherical interpolation of the rotations, linear interpolation of position and
    // scale; the pan direction multipliers come from a.
    static NTransform Interpolate(const NTransform& a, const NTransform& b, double t);

    bool operator==(const NTransform& other) const = default;
};

// Spherical interpolation of two quaternions (x, y, z, w) without choosing the shorter
// arc: |cos| >= 1 returns a, a nearly zero sine averages both with weight 0.5.
std::array<float, 4> SlerpQuaternion(const std::array<float, 4>& a,
                                     const std::array<float, 4>& b,
                                     double t);

// v rotated by the unit quaternion q (the rotation the camera applies to the model).
std::array<double, 3> RotateByQuaternion(const std::array<float, 4>& q,
                                         const std::array<double, 3>& v);

} // namespace corvane

#pragma once

#include "views/NCamera.h"

#include <array>
#include <cstdint>

namespace corvane
{

using NQuaternion = std::array<float, 4>; // x, y, z, w
using NVec3d = std::array<double, 3>;

inline constexpr double kPi = 3.14159265358979323846;
// The field of view setting of a new window: 30 degrees.
inline constexpr double kDefaultFieldOfView = 0.5235988;
inline constexpr double kDefaultDistanceFactor = 1.26;
inline constexpr double kDefaultOrthoHalfSize = 1.25;
inline constexpr double kImageOrthoHalfSize = 1.65;
inline constexpr double kNearPlane = 0.1;
inline constexpr double kFarPlane = 100.0;

// The vertical field of view for a viewport of aspect width / height: unchanged for a
// square or wide viewport, widened for a narrow one so the model still fits across.
double EffectiveFieldOfView(double fieldOfView, double aspect);
// The eye distance (negative: the eye looks down −z) that frames a unit box.
double CameraDistance(double fieldOfView, double distanceFactor);

struct OrthoBox
{
    double left, right, bottom, top;
};
// The orthographic box for a half-size setting and an aspect.
OrthoBox OrthographicBox(double halfSize, double aspect);

NQuaternion QuaternionFromAxisAngle(const NVec3d& axis, double angle);
// Hamilton product a × b (b applied first).
NQuaternion MultiplyQuaternions(const NQuaternion& a, const NQuaternion& b);
// Angle and axis as the camera applies them: angle = 2·acos(w) with w clamped, axis =
// (x, y, z) / sin(angle / 2); a zero angle gives the axis (0, 1, 0).
void QuaternionToAxisAngle(const NQuaternion& q, double& angle, NVec3d& axis);
// q_new = delta × q_old.
NQuaternion ComposeRotation(const NQuaternion& delta, const NQuaternion& old);
// The rotation of standard orientation 0 … 5 (front, right side, back, left side,
// top, bottom).
NQuaternion StandardOrientation(int index);
// Which standard direction (0 … 5) a viewing direction is within 26° of, or −1.
int StandardDirectionIndex(const NVec3d& viewDirection);

// The scale factor that normalises the box's largest edge to 1 (1 for a flat box).
double FocusBoxFactor(const NFocusBox& box);
NVec3d FocusBoxCentre(const NFocusBox& box);
// The model-view transform the camera applies, as a column-major 4×4 matrix: translate,
// rotate, scale by scale[0] × box factor, translate by minus the box centre.
std::array<double, 16> CameraMatrix(const NCamera& camera);

// Transition state of an object from its current and target selection bytes:
// 3 both set, 1 only current (fades out), 2 only target (fades in), 0 neither.
int TransitionState(bool current, bool target);
// Fade of an object in a frame (0 opaque, 1 invisible): ghosts (unselected) 1; during a
// transition (t ≠ 0) by transition state.
float ObjectFade(bool selected, int transitionState, float t);

} // namespace corvane

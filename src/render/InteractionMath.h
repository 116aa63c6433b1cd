#pragma once

#include "render/CameraMath.h"

namespace corvane
{

// Drag modes of a 3D window.
inline constexpr int kDragPan = 2;
inline constexpr int kDragVerticalAxis = 1024;
inline constexpr int kDragHorizontalAxis = 2048;
inline constexpr int kDragTrackball = 8192;

inline constexpr double kTrackballRadius = 0.8;
inline constexpr double kMinScale = 0.001;
inline constexpr double kMaxScale = 100.0;
// A release within this many pixels of the press (in both directions) is a click.
inline constexpr int kClickTolerance = 2;

// The rotation a trackball drag from (lastX, lastY) to (x, y) applies, in a viewport of
// width × height pixels with y counted from the top; the identity when both are equal.
NQuaternion TrackballRotation(int lastX, int lastY, int x, int y, int width, int height);

// The rotation of a one-axis drag by dx pixels: half a degree per pixel about the
// vertical axis (mode 1024), one degree per pixel about the horizontal axis (2048).
NQuaternion AxisDragRotation(int dragMode, int dx);

// Composes camera rotations and keeps the quaternion close to unit length: after every
// 97 compositions it is divided by its squared length.
class NRotationAccumulator
{
  public:
    NQuaternion Apply(const NQuaternion& delta, const NQuaternion& old);

  private:
    int m_count = 0;
};

// Where a pan drag puts the camera: the translation for a move of (dx, dy) pixels from
// the press point, given the pan start taken at the press (PanStart).
struct PanStart
{
    double x = 0.0;
    double y = 0.0;
};
PanStart PanStartFor(const NTransform& transform, int width, int height);
void ApplyPan(NTransform& transform, const PanStart& start, int dx, int dy, int width, int height);

// The camera scale after n wheel notches (delta / 120, signed), clamped to 0.001 … 100.
double WheelZoomScale(double scale, int notches);
// Keyboard panning by (dx, dy) pixels (±10 per key).
void KeyboardPan(NTransform& transform, int dx, int dy, int width, int height);
// The depth a new label point is unprojected at: the pick depth when an object was hit,
// otherwise the average scene depth, or 0.96 when the window shows nothing there.
double LabelPointDepth(bool objectHit, double pickDepth, double averageSceneDepth);
// The stored position of a screen label released at pixel (x, y) (y down) of a
// viewport: offsets from the centre in units of the shorter side.
std::array<double, 2> ScreenLabelPosition(int x, int y, int width, int height);

// Whether a release at (x, y) after a press at (pressX, pressY) is a click.
bool IsClick(int pressX, int pressY, int x, int y);

} // namespace corvane

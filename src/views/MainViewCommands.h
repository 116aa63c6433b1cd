#pragma once

#include "views/NViewState.h"

#include <cstdint>

namespace corvane
{

class NModel;

// Commands of the main window that act on the main 3D view, by number. The same
// numbers come from accelerator keys, tool bars and context menus.
namespace cmd
{
inline constexpr int kAnterior = 1760;         // F8
inline constexpr int kLateralRight = 1761;     // F9
inline constexpr int kPosterior = 1762;        // F10
inline constexpr int kLateralLeft = 1763;      // F11
inline constexpr int kSuperior = 1764;         // F12
inline constexpr int kInferior = 1765;         // F2
inline constexpr int kHome = 1766;             // Home: back to the view's own camera
inline constexpr int kDeleteLabels = 1747;     // Alt+D
inline constexpr int kToggleLabels = 1792;     // Alt+E
inline constexpr int kColourise = 1797;        // Alt+Z
inline constexpr int kFrameAll = 1653;         // Ctrl+A
inline constexpr int kSaveView = 1795;         // Ctrl+S
inline constexpr int kNewCommentLabel = 34089; // Alt+O (menu item 1867)
inline constexpr int kMenuCommentLabel = 1867;
inline constexpr int kNewPointerLabel = 1868; // Alt+A
inline constexpr int kNewCircleLabel = 1869;  // Alt+Q
inline constexpr int kZoomIn = 34207;         // Ctrl+Page Up
inline constexpr int kZoomOut = 34208;        // Ctrl+Page Down
inline constexpr int kPanRight = 34209;       // Ctrl+Right
inline constexpr int kPanLeft = 34210;        // Ctrl+Left
inline constexpr int kPanUp = 34211;          // Ctrl+Up
inline constexpr int kPanDown = 34212;        // Ctrl+Down
inline constexpr int kRemoveGhosts = 34236;   // Del
inline constexpr int kEscape = 33927;         // Esc
inline constexpr int kAbout = 57664;          // the about box
} // namespace cmd

// Label kinds the label commands start placing.
inline constexpr int32_t kLabelKindComment = 1;
inline constexpr int32_t kLabelKindPointer = 2;
inline constexpr int32_t kLabelKindCircle = 4;

// The standard orientation (0 … 5) of a direction command, −1 for any other command.
int OrientationOfCommand(int command);
// The label kind a label command places, 0 for any other command.
int32_t LabelKindOfCommand(int command);

// The number of intermediate frames of an animated camera change: more for small
// scenes, which draw fast, fewer for large ones.
int TransitionFrameCount(int loadedObjectCount, bool imageView);

// The view of a first start: every object of the catalog that has geometry and is not
// excluded, shown and selected, seen from the front, with the focus box around all of
// them (from the bounding boxes of the object table, so no mesh is read).
NViewState MakeFirstStartView(const NModel& model);

// Keyboard panning step of the Ctrl+arrow commands, in pixels: (dx, dy) for a pan
// command, (0, 0) for any other.
struct PanStep
{
    int dx = 0;
    int dy = 0;
};
PanStep PanStepOfCommand(int command);

} // namespace corvane

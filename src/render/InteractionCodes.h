#pragma once

namespace corvane
{

// Notifications the 3D windows post (to themselves or their parent); each carries two
// 32-bit values.
inline constexpr int kNotifyObjectClicked = 1061;       // object index or −1, click point
inline constexpr int kNotifyViewportClick = 1079;       // viewport index, key flags (to parent)
inline constexpr int kNotifyDragEnded = 1027;           // 0, key flags
inline constexpr int kNotifyToolFinished = 1091;        // panning or the label tool finished
inline constexpr int kNotifyNavigationKey = 1122;       // Page Up/Down, End, Home, Up, Down
inline constexpr int kNotifyStandardOrientation = 1082; // 0 … 5 from F8 … F12, F2 (grids)
inline constexpr int kNotifyContextMenu = 1129;         // (kind << 16) | index, screen point
inline constexpr int kNotifyThumbnailChanged = 1141;    // the selected thumbnail changed
inline constexpr int kNotifyThumbnailRightClick = 1080; // screen point, viewport index
inline constexpr int kNotifyDoubleClick = 1162;         // pick kind, object index
inline constexpr int kNotifyEditNewLabel = 1183;        // label index

// Tool modes of a 3D window; 64, 128, 256 and 512 form the label-tool group.
inline constexpr int kToolNormal = 1;
inline constexpr int kToolPanBothButtons = 32;
inline constexpr int kToolPlaceModelLabel = 64;
inline constexpr int kToolPlaceScreenLabel = 128;
inline constexpr int kToolDragScreenLabel = 256;
inline constexpr int kToolMoveLabelPoint = 512;
inline constexpr int kLabelToolGroup = 64 | 128 | 256 | 512;

// Window option bits.
inline constexpr unsigned kOptionPanWithBothButtons = 0x2;
inline constexpr unsigned kOptionWheelStepsThumbnails = 0x8000;
inline constexpr unsigned kOptionContextMenu = 0x10000000;

} // namespace corvane

#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvane::ui
{

// The program's one list of 16 × 16 images, made from its own pictograms the first time
// one is asked for. Tab strips, tool bars and page lists name images by their position.
namespace image
{
enum : int
{
    kColourise = 0,
    kDeleteGhosts,
    kUndo,
    kRedo,
    kSave,
    kFrameAll,
    kVerticalAxis,
    kLabels,
    kLabelOptions,
    kDirections,
    kHelp,
    kPlay,
    kStop,
    kOptions,
    kPageViews,
    kPageDictionary,
    kPageLookUp,
    kPageTree,
    kPageDissection,
    // The structure tree's buttons and one mark per body system, in system order.
    kTreeSingle,
    kTreeSelectAll,
    kTreeSelectNone,
    kTreeLatin,
    kTreeInvert,
    kSystemFirst,
    kSystemLast = kSystemFirst + 19,
    kPartHide,
    kPartInfo,
    kPartImages,
    kPartMeSH,
    kPartVideo,
    kPageQuiz,
    kCount
};
} // namespace image

// The side of every image of the list, in device-independent pixels.
inline constexpr int kSharedImageSize = 16;

// The icon at a position (image::k*), drawn sharp at device pixel ratios 1 and 2; an
// empty icon for a position outside the list.
const QIcon& SharedIcon(int image);
// Its picture for a device pixel ratio: 16 × 16 pixels at 1, 32 × 32 at 2.
QPixmap SharedPixmap(int image, qreal devicePixelRatio);
int SharedImageCount();

} // namespace corvane::ui

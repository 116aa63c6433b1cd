#pragma once

#include "model/NMaterial.h"
#include "views/NCamera.h"
#include "views/NCutPlanes.h"
#include "views/NLabelList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane
{

struct NImage;
class NMesh;

// One loaded object of a scene as the renderer draws it, in scene order (object i is
// drawn under the selection name i + 1).
struct NRenderObject
{
    NMesh* mesh = nullptr;               // null: nothing to draw (no geometry)
    const NMaterial* material = nullptr; // the colour-set material; null: the default
    uint8_t selected = 0;                // 0: a ghost, drawn faintly and never picked
    uint8_t cut = 0;                     // sliced by the cut planes when the view has them
    uint8_t transitionState = 0;         // 0 … 3 during an animated transition
};

// What the renderer needs of one scene (a view with its resolved objects). The caller
// builds it from the scene and keeps it alive while it is drawn and picked.
struct NRenderScene
{
    static constexpr uint32_t kFlagImageView = 0x40;
    static constexpr uint32_t kFlagCutEnabled = 0x200;
    static constexpr uint32_t kFlagFrameAll = 0x400;

    std::vector<NRenderObject> objects;
    NCamera camera; // the view's camera; its focus box is refitted when drawn
    uint32_t viewFlags = 0;
    NCutPlanes cutPlanes; // with the derived planes computed
    // The view's labels, read only: where they land on the screen is kept by the
    // renderer per viewport, so drawing never changes the view.
    const NLabelList* labels = nullptr;
    std::u16string title; // the viewport caption
    // Where the caption stands, in the normalised screen-label position.
    double captionX = 0.0;
    double captionY = -0.45;
    // Image views: the attached picture (null: none); the renderer makes and keeps its
    // texture.
    const NImage* image = nullptr;
    // The label being placed or dragged and how many of its points exist so far
    // (anchor, then the rim point of a circle, then the label point).
    const NLabel* labelBeingPlaced = nullptr;
    int placedPoints = 0;
    // The label being placed follows the mouse: its current point in window pixels.
    int cursorX = 0;
    int cursorY = 0;

    bool HasFlag(uint32_t flag) const
    {
        return (viewFlags & flag) != 0;
    }
};

} // namespace corvane

#pragma once

#include "render/LabelLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane
{

// Where one label landed in the last drawing of one viewport. A view's labels are
// records of the document; the same labels drawn into a main view and into a tile of a
// grid land in different places, so each viewport keeps its own placements and the
// labels themselves never change by being drawn.
struct NLabelPlacement
{
    // The text box in window pixels, y counted down from the top of the window.
    LabelBox box;
    bool boxValid = false;
    // Passed the visibility rule in the last drawing (screen labels always do).
    bool visible = false;
    bool screenLabel = false;
    // Projected label point in viewport pixels, y from the top of the viewport.
    std::array<int32_t, 2> screenPosition{ 0, 0 };
    // Minus the window depth of the projected label point: where the box stands in
    // depth and what a pick weighs against the objects' depth.
    float depth = -1.0f;
    // Drawn without box and text (thumbnails): only the leader line shows.
    bool hidden = false;
};

// The facing test of one label, remembered with the normal and the view rotation it was
// made for: any other normal or rotation asks again.
struct NLabelFacing
{
    std::array<double, 3> normal{ 0.0, 0.0, 0.0 };
    std::array<float, 4> rotation{ 0.0f, 0.0f, 0.0f, 0.0f };
    int8_t faces = -1; // -1 not yet tested, 0 turned away, 1 facing the viewer
};

// The label placements of every viewport of one window, by viewport index and label
// index.
class NLabelPlacements
{
  public:
    // Starts a drawing of viewport `viewport` showing `labelCount` labels: every
    // placement of the viewport is dropped (a label not drawn again is not hit); the
    // remembered facing results stay while the count does.
    void BeginViewport(int viewport, int32_t labelCount);
    // Forgets the viewports from `count` on (the window has fewer now).
    void KeepViewports(int count);

    // The placement of label `label` in viewport `viewport`, written by the drawing;
    // null outside what BeginViewport set up.
    NLabelPlacement* At(int viewport, int32_t label);
    const NLabelPlacement* At(int viewport, int32_t label) const;
    NLabelFacing* FacingAt(int viewport, int32_t label);

    // Index of the first label, in list order, whose box in viewport `viewport`
    // contains the window point (x, y; y down), among the screen labels and the labels
    // that passed the visibility rule in that viewport's last drawing; -1 when none.
    int32_t HitTest(int viewport, int x, int y) const;

  private:
    struct Viewport
    {
        std::vector<NLabelPlacement> placements;
        std::vector<NLabelFacing> facing;
    };
    const Viewport* Find(int viewport) const;

    std::vector<Viewport> m_viewports;
};

} // namespace corvane

#include "render/NLabelPlacement.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace
{

// Places label `label` of viewport `viewport` at a box given as left, top, right, bottom.
void Place(NLabelPlacements& placements,
           int viewport,
           int32_t label,
           std::array<int, 4> box,
           bool visible,
           bool screen = false)
{
    NLabelPlacement* p = placements.At(viewport, label);
    ASSERT_NE(p, nullptr);
    p->box = { box[0], box[1], box[2] - box[0], box[3] - box[1] };
    p->boxValid = true;
    p->visible = visible;
    p->screenLabel = screen;
}

} // namespace

TEST(LabelPlacement, HitTestTakesTheFirstDrawnBoxInListOrder)
{
    NLabelPlacements placements;
    placements.BeginViewport(0, 4);
    Place(placements, 0, 0, { 0, 0, 100, 100 }, false);       // turned away when drawn
    Place(placements, 0, 1, { 10, 10, 50, 50 }, true);        // overlaps the next one
    Place(placements, 0, 2, { 20, 20, 80, 80 }, false, true); // screen labels always count
    // Label 3 was not drawn: it has no box.

    struct Case
    {
        int x, y;
        int32_t expected;
    };
    const Case cases[] = { { 5, 5, -1 },  { 30, 30, 1 }, { 60, 60, 2 },
                           { 49, 49, 1 }, { 50, 50, 2 }, { 80, 80, -1 } };
    for (const Case& c : cases)
    {
        EXPECT_EQ(placements.HitTest(0, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST(LabelPlacement, EachViewportAnswersWithItsOwnLastDrawing)
{
    NLabelPlacements placements;
    placements.BeginViewport(0, 2);
    placements.BeginViewport(1, 2);
    Place(placements, 0, 0, { 0, 0, 40, 20 }, true);
    Place(placements, 1, 1, { 300, 200, 360, 220 }, true);

    EXPECT_EQ(placements.HitTest(0, 10, 10), 0);
    EXPECT_EQ(placements.HitTest(1, 10, 10), -1);
    EXPECT_EQ(placements.HitTest(1, 310, 210), 1);
    EXPECT_EQ(placements.HitTest(0, 310, 210), -1);
    EXPECT_EQ(placements.HitTest(2, 10, 10), -1) << "a viewport never drawn hits nothing";
    EXPECT_EQ(placements.HitTest(-1, 10, 10), -1);

    // A new drawing of a viewport drops its old boxes and leaves the others alone.
    placements.BeginViewport(0, 2);
    EXPECT_EQ(placements.HitTest(0, 10, 10), -1);
    EXPECT_EQ(placements.HitTest(1, 310, 210), 1);
    // The window lost its second viewport.
    placements.KeepViewports(1);
    EXPECT_EQ(placements.HitTest(1, 310, 210), -1);
    EXPECT_EQ(placements.At(1, 1), nullptr);
    EXPECT_EQ(placements.At(0, 2), nullptr) << "only the labels drawn have a placement";
}

TEST(LabelPlacement, FacingResultsLastWhileTheLabelCountDoes)
{
    NLabelPlacements placements;
    placements.BeginViewport(0, 2);
    placements.FacingAt(0, 1)->faces = 1;
    placements.BeginViewport(0, 2);
    EXPECT_EQ(placements.FacingAt(0, 1)->faces, 1);
    placements.BeginViewport(0, 3); // another list: every label is tested again
    EXPECT_EQ(placements.FacingAt(0, 1)->faces, -1);
    EXPECT_EQ(placements.FacingAt(0, 3), nullptr);
}

#include "render/InteractionMath.h"
#include "render/LabelLayout.h"
#include "render/NPickResult.h"
#include "render/NRenderError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace corvane;

namespace
{

void ExpectQuat(const NQuaternion& q, float x, float y, float z, float w)
{
    EXPECT_NEAR(q[0], x, 1e-5f);
    EXPECT_NEAR(q[1], y, 1e-5f);
    EXPECT_NEAR(q[2], z, 1e-5f);
    EXPECT_NEAR(q[3], w, 1e-5f);
}

} // namespace

TEST(Interaction, TrackballAndAxisDrags)
{
    ExpectQuat(TrackballRotation(50, 60, 50, 60, 200, 100), 0, 0, 0, 1);
    // A horizontal drag through the centre turns about the vertical axis, to the right.
    const NQuaternion q = TrackballRotation(90, 50, 110, 50, 200, 100);
    EXPECT_NEAR(q[0], 0.0f, 1e-6f);
    EXPECT_NEAR(q[2], 0.0f, 1e-6f);
    EXPECT_GT(q[1], 0.0f);
    // Far outside the ball the hyperbolic sheet keeps the angle finite.
    const NQuaternion far = TrackballRotation(-5000, 50, 5000, 50, 200, 100);
    EXPECT_FALSE(std::isnan(far[3]));

    // 180 pixels in the horizontal-axis mode turn the model by π about x.
    ExpectQuat(AxisDragRotation(kDragHorizontalAxis, 180), 1, 0, 0, 0);
    // 180 pixels about the vertical axis: π / 2.
    const float h = static_cast<float>(std::sqrt(0.5));
    ExpectQuat(AxisDragRotation(kDragVerticalAxis, 180), 0, h, 0, h);
    ExpectQuat(AxisDragRotation(kDragPan, 180), 0, 0, 0, 1);
}

TEST(Interaction, RotationAccumulatorRenormalisesEvery97Steps)
{
    NRotationAccumulator accumulator;
    // A delta 1 % too long: its length grows with every composition until the 97th.
    const NQuaternion delta{ 0.0f, 0.0f, 0.0f, 1.01f };
    NQuaternion q{ 0.0f, 0.0f, 0.0f, 1.0f };
    for (int i = 0; i < 96; ++i)
    {
        q = accumulator.Apply(delta, q);
    }
    EXPECT_NEAR(q[3], std::pow(1.01, 96), 1e-3);
    q = accumulator.Apply(delta, q);
    // Divided by its squared length, not its length.
    EXPECT_NEAR(q[3], 1.0 / std::pow(1.01, 97), 1e-3);
}

TEST(Interaction, WheelZoomClampsAndKeyboardPan)
{
    EXPECT_NEAR(WheelZoomScale(1.0, 1), 1.0 / 0.96, 1e-12);
    EXPECT_NEAR(WheelZoomScale(1.0, -1), 1.0 / 1.04, 1e-12);
    EXPECT_EQ(WheelZoomScale(99.0, 3), kMaxScale);
    EXPECT_EQ(WheelZoomScale(0.00101, -5), kMinScale);
    // A burst of notches that would make the divisor zero or negative still clamps.
    EXPECT_EQ(WheelZoomScale(1.0, 25), kMaxScale);
    EXPECT_EQ(WheelZoomScale(1.0, 40), kMaxScale);

    NTransform t;
    KeyboardPan(t, 10, 0, 640, 480);
    EXPECT_NEAR(t.position[0], 10 / 639.5, 1e-12);
    t.panDirection = { 1, -1 };
    KeyboardPan(t, 0, 10, 640, 480);
    EXPECT_NEAR(t.position[1], -10 / 479.5, 1e-12);
    KeyboardPan(t, 10, 10, 0, 0); // an empty window changes nothing
    EXPECT_NEAR(t.position[0], 10 / 639.5, 1e-12);
}

TEST(Interaction, PanDragFollowsTheMouse)
{
    NTransform t;
    t.position = { 0.1, -0.2, 0.0 };
    const PanStart start = PanStartFor(t, 400, 200);
    ApplyPan(t, start, 0, 0, 400, 200);
    EXPECT_NEAR(t.position[0], 0.1, 1e-12);
    EXPECT_NEAR(t.position[1], -0.2, 1e-12);
    // Half the width to the right and a quarter of the height down (y grows down).
    ApplyPan(t, start, 200, 50, 400, 200);
    EXPECT_NEAR(t.position[0], 0.6, 1e-12);
    EXPECT_NEAR(t.position[1], -0.45, 1e-12);
}

TEST(Interaction, ClickVersusDrag)
{
    EXPECT_TRUE(IsClick(10, 10, 10, 10));
    EXPECT_TRUE(IsClick(10, 10, 12, 8));
    EXPECT_FALSE(IsClick(10, 10, 13, 10));
    EXPECT_FALSE(IsClick(10, 10, 10, 7));
}

TEST(Picking, NearestHitWithEarlierRecordWinningTies)
{
    // Records: (names, min, max, names...)
    const std::vector<uint32_t> tie = { 1, 500, 900, 3, 1, 500, 700, 1 };
    EXPECT_EQ(NearestObjectHit(tie, 2, 10).index, 2);
    const std::vector<uint32_t> nearer = { 1, 500, 900, 3, 1, 400, 700, 1 };
    EXPECT_EQ(NearestObjectHit(nearer, 2, 10).index, 0);
    // The "no name" marker and names beyond the loaded objects never count.
    const std::vector<uint32_t> strange = {
        1, 10, 20, 0xFFFFFFFFu, 1, 5, 20, 400000, 1, 30, 40, 2
    };
    const ObjectHit hit = NearestObjectHit(strange, 3, 10);
    EXPECT_EQ(hit.index, 1);
    EXPECT_FLOAT_EQ(hit.depth, 30.0f / 4294967296.0f);
    // Overflow (negative count), no hits and truncated records: nothing.
    EXPECT_EQ(NearestObjectHit(tie, -1, 10).index, -1);
    EXPECT_EQ(NearestObjectHit(tie, 0, 10).depth, 1.0f);
    const std::vector<uint32_t> truncated = { 5, 10, 20, 1 };
    EXPECT_EQ(NearestObjectHit(truncated, 1, 10).index, -1);
}

TEST(Picking, LabelsCompeteWithObjects)
{
    ObjectHit object;
    object.index = 4;
    object.depth = 0.5f;
    const ObjectHit none;
    // A screen-fixed label stores depth −1: value +1 loses against any object.
    EXPECT_EQ(CombinePick(object, 2, LabelCompetingValue(0x800, -1.0f)),
              (NPickResult{ NPickResult::kObject, 4, 0.5f }));
    EXPECT_EQ(CombinePick(none, 2, LabelCompetingValue(0x800, -1.0f)),
              (NPickResult{ NPickResult::kLabel, 2, 1.0f }));
    // Always on top (0x40) or hidden (0x10): −1 wins.
    EXPECT_EQ(CombinePick(object, 3, LabelCompetingValue(0x40, 0.9f)).kind, NPickResult::kLabel);
    EXPECT_EQ(CombinePick(object, 3, LabelCompetingValue(0x10, 0.9f)).kind, NPickResult::kLabel);
    // A model label competes by minus its depth value (the box's z).
    EXPECT_EQ(CombinePick(object, 3, LabelCompetingValue(0, -0.4f)).kind, NPickResult::kLabel);
    EXPECT_EQ(CombinePick(object, 3, LabelCompetingValue(0, -0.6f)).kind, NPickResult::kObject);
    EXPECT_EQ(CombinePick(none, -1, 0.0f), NPickResult{});

    const PickRegion region = PickRegionFor(9, 19, 11, 21, 100);
    EXPECT_EQ(region.centreX, 10);
    EXPECT_EQ(region.centreY, 80);
    EXPECT_EQ(region.width, 2);
    EXPECT_EQ(region.height, 2);
}

TEST(Labels, MeasureTextFromAdvances)
{
    std::vector<uint16_t> advances(kGlyphCount + 1, 0);
    advances[u'A'] = 8;
    advances[u'i'] = 3;
    advances[u'W'] = 40; // wider than 15 per character
    EXPECT_EQ(MeasureTextWidth(u"AiA", advances), 21);
    // Codes above 4096 draw nothing and advance nothing.
    EXPECT_EQ(MeasureTextWidth(u"A\u4E00", advances), 10);
    // Nothing advances: 7 pixels per character.
    EXPECT_EQ(MeasureTextWidth(u"??", advances), 16);
    EXPECT_EQ(MeasureTextWidth(u"W", advances), -1);
}

TEST(Labels, BoxGeometryStaysInsideTheViewport)
{
    LabelBoxInput in;
    in.pointX = 200;
    in.pointY = 100;
    in.textWidth = 60;
    in.lineCount = 2;
    in.lineHeight = 18;
    in.viewportWidth = 400;
    in.viewportHeight = 300;
    LabelBox box = ComputeLabelBox(in);
    EXPECT_EQ(box.width, 64);
    EXPECT_EQ(box.height, 36);
    EXPECT_EQ(box.left, 200 - 30 - 2);
    EXPECT_EQ(box.top, 100 - 18);

    in.pointX = 395; // near the right edge: pulled back in, one pixel from the edge
    in.pointY = 2;
    box = ComputeLabelBox(in);
    EXPECT_EQ(box.Right(), 399);
    EXPECT_EQ(box.top, 1);

    in.thumbnail = true; // boxes shrink by 3.3 in thumbnails
    box = ComputeLabelBox(in);
    EXPECT_EQ(box.width, 19);
    EXPECT_EQ(box.height, 11);
}

TEST(Labels, LeaderLineEndsAtTheNearestEdge)
{
    const LabelBox box{ 100, 100, 80, 20 };
    EXPECT_EQ(NearestBoxEdge(140, 20, box), BoxEdge::Top);     // above, within x
    EXPECT_EQ(NearestBoxEdge(140, 300, box), BoxEdge::Bottom); // below, within x
    EXPECT_EQ(NearestBoxEdge(10, 110, box), BoxEdge::Left);    // level, to the left
    EXPECT_EQ(NearestBoxEdge(400, 115, box), BoxEdge::Right);
    EXPECT_EQ(NearestBoxEdge(60, 0, box), BoxEdge::Top); // steeper than 45°
    const auto mid = BoxEdgeMidpoint(box, BoxEdge::Left);
    EXPECT_EQ(mid[0], 100);
    EXPECT_EQ(mid[1], 110);
}

TEST(RenderError, FirstErrorIsKeptUntilACreationSucceeds)
{
    NRenderError::SetCreationResult(0);
    NRenderError::RecordGlError(0, kPlaceFrameStart);
    EXPECT_FALSE(NRenderError::IsSet());
    NRenderError::RecordGlError(0x502, kPlaceAfterViewport);
    NRenderError::RecordGlError(0x500, kPlaceFrameStart);
    EXPECT_EQ(NRenderError::Code(), (0x502u << 16) | 200u);
    EXPECT_EQ(NRenderError::PlaceOf(NRenderError::Code()), 200u);
    EXPECT_EQ(NRenderError::GlErrorOf(NRenderError::Code()), 0x502u);
    NRenderError::SetCreationResult(0);
    NRenderError::RecordPlace(kPlaceMakeCurrent);
    EXPECT_EQ(NRenderError::Code(), 110u);
    NRenderError::SetCreationResult(0);
    EXPECT_FALSE(NRenderError::IsSet());
}

TEST(Interaction, LabelPlacementDepthAndScreenPosition)
{
    EXPECT_EQ(LabelPointDepth(true, 0.42, 0.7), 0.42);
    EXPECT_EQ(LabelPointDepth(false, 1.0, 0.7), 0.7);  // background: the average depth
    EXPECT_EQ(LabelPointDepth(false, 1.0, 0.0), 0.96); // empty window
    const auto centre = ScreenLabelPosition(200, 150, 400, 300);
    EXPECT_EQ(centre[0], 0.0);
    EXPECT_EQ(centre[1], 0.0);
    const auto corner = ScreenLabelPosition(400, 0, 400, 300);
    EXPECT_NEAR(corner[0], 200.0 / 300.0, 1e-12);
    EXPECT_NEAR(corner[1], -0.5, 1e-12);
    EXPECT_NO_THROW(ScreenLabelPosition(1, 1, 0, 0)); // an empty viewport divides by 1
}

#include "render/CameraMath.h"

#include "render/NViewportLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace
{

NVec3d Rotate(const NQuaternion& q, const NVec3d& v)
{
    const NQuaternion p{
        static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), 0.0f
    };
    const NQuaternion conj{ -q[0], -q[1], -q[2], q[3] };
    const NQuaternion r = MultiplyQuaternions(MultiplyQuaternions(q, p), conj);
    return { r[0], r[1], r[2] };
}

void ExpectVec(const NVec3d& v, double x, double y, double z)
{
    EXPECT_NEAR(v[0], x, 1e-5);
    EXPECT_NEAR(v[1], y, 1e-5);
    EXPECT_NEAR(v[2], z, 1e-5);
}

} // namespace

TEST(CameraMath, DistanceAndFieldOfView)
{
    EXPECT_NEAR(CameraDistance(kDefaultFieldOfView, kDefaultDistanceFactor), -2.962, 1e-3);
    EXPECT_DOUBLE_EQ(EffectiveFieldOfView(kDefaultFieldOfView, 1.0), kDefaultFieldOfView);
    EXPECT_DOUBLE_EQ(EffectiveFieldOfView(kDefaultFieldOfView, 1.6), kDefaultFieldOfView);
    // A window half as wide as tall: the full angle widened by 1 / (0.5 × 1.2).
    const double narrow = EffectiveFieldOfView(kDefaultFieldOfView, 0.5);
    EXPECT_NEAR(narrow, std::atan(std::tan(kDefaultFieldOfView) / 0.6), 1e-12);
    EXPECT_GT(narrow, kDefaultFieldOfView);

    const OrthoBox wide = OrthographicBox(1.25, 2.0);
    EXPECT_DOUBLE_EQ(wide.right, 1.0);
    EXPECT_DOUBLE_EQ(wide.top, 0.5);
    const OrthoBox tall = OrthographicBox(1.25, 0.5);
    EXPECT_DOUBLE_EQ(tall.right, 0.5);
    EXPECT_DOUBLE_EQ(tall.top, 1.0);
}

TEST(CameraMath, AxisAngleOfQuaternions)
{
    double angle = -1;
    NVec3d axis{};
    QuaternionToAxisAngle({ 0, 0, 0, 1 }, angle, axis);
    EXPECT_EQ(angle, 0.0);
    ExpectVec(axis, 0, 1, 0);

    QuaternionToAxisAngle(QuaternionFromAxisAngle({ 0, 0, 2 }, kPi / 2), angle, axis);
    EXPECT_NEAR(angle, kPi / 2, 1e-6);
    ExpectVec(axis, 0, 0, 1);

    // w slightly above 1 from rounding must not produce NaN.
    QuaternionToAxisAngle({ 0, 0, 0, 1.0000001f }, angle, axis);
    EXPECT_FALSE(std::isnan(angle));
}

TEST(CameraMath, StandardOrientationsAndDirections)
{
    // Orientation 1 turns the model 90° about y: its +x axis comes to point at −z.
    ExpectVec(Rotate(StandardOrientation(1), { 1, 0, 0 }), 0, 0, -1);
    ExpectVec(Rotate(StandardOrientation(2), { 1, 0, 0 }), -1, 0, 0);
    ExpectVec(Rotate(StandardOrientation(4), { 0, 1, 0 }), 0, 0, 1);
    ExpectVec(Rotate(StandardOrientation(0), { 0.3, 0.4, 0.5 }), 0.3, 0.4, 0.5);

    struct Case
    {
        NVec3d direction;
        int expected;
    };
    const double a20 = 20.0 * kPi / 180.0;
    const double a30 = 30.0 * kPi / 180.0;
    const Case cases[] = {
        { { 0, 0, -1 }, 0 },
        { { 1, 0, 0 }, 1 },
        { { 0, 0, 5 }, 2 },
        { { -1, 0, 0 }, 3 },
        { { 0, -1, 0 }, 4 },
        { { 0, 1, 0 }, 5 },
        { { std::sin(a20), 0, -std::cos(a20) }, 0 }, // within 26°
        { { std::sin(a30), 0, -std::cos(a30) }, -1 },
        { { 0, 0, 0 }, -1 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StandardDirectionIndex(c.direction), c.expected);
    }
}

TEST(CameraMath, CameraMatrixFramesTheFocusBox)
{
    NCamera camera;
    camera.focusBox.min = { 1, 2, 3 };
    camera.focusBox.max = { 5, 4, 4 }; // largest edge 4, centre (3, 3, 3.5)
    camera.transform.position = { 0.1, 0.2, 0.0 };
    camera.transform.scale = { 2, 2, 2 };
    const auto m = CameraMatrix(camera);
    auto apply = [&](double x, double y, double z)
    {
        return NVec3d{ m[0] * x + m[4] * y + m[8] * z + m[12],
                       m[1] * x + m[5] * y + m[9] * z + m[13],
                       m[2] * x + m[6] * y + m[10] * z + m[14] };
    };
    ExpectVec(apply(3, 3, 3.5), 0.1, 0.2, 0.0);
    ExpectVec(apply(5, 3, 3.5), 0.1 + 2 * 2 / 4.0, 0.2, 0.0);
    // A flat box (all edges 0) scales by 1.
    NFocusBox flat;
    flat.min = flat.max = { 1, 1, 1 };
    EXPECT_EQ(FocusBoxFactor(flat), 1.0);
}

TEST(CameraMath, TransitionStatesAndFades)
{
    EXPECT_EQ(TransitionState(true, true), 3);
    EXPECT_EQ(TransitionState(true, false), 1);
    EXPECT_EQ(TransitionState(false, true), 2);
    EXPECT_EQ(TransitionState(false, false), 0);
    // No transition: selected objects are opaque, ghosts invisible-faded.
    EXPECT_EQ(ObjectFade(true, 3, 0.0f), 0.0f);
    EXPECT_EQ(ObjectFade(false, 0, 0.0f), 1.0f);
    // During a transition the state decides, ghosts included.
    EXPECT_EQ(ObjectFade(true, 1, 0.25f), 0.25f);
    EXPECT_EQ(ObjectFade(false, 2, 0.25f), 0.75f);
    EXPECT_EQ(ObjectFade(false, 0, 0.25f), 1.0f);
    EXPECT_EQ(ObjectFade(true, 3, 0.25f), 0.0f);
}

TEST(ViewportLayout, BackgroundCornersPerStyle)
{
    const uint32_t grey = 0x787878; // (120, 120, 120)
    const uint32_t blue = 0x826E50; // (80, 110, 130)
    EXPECT_EQ(BackgroundCorners(grey, 0), (std::array<uint32_t, 4>{ grey, grey, grey, grey }));
    const auto s6 = BackgroundCorners(blue, 6);
    EXPECT_EQ(s6[0], 0xC3A578u); // × 1.5: 120, 165, 195
    EXPECT_EQ(s6[3], 0x544734u); // × 0.65: 52, 71.5 → 71, 84.5 → 84 (truncated)
    // Style 4 × 2.1 clamps at 255.
    EXPECT_EQ(BackgroundCorners(0xC8C8C8, 4)[1], 0xFFFFFFu);
    // Unknown styles draw flat rather than reading outside the table.
    EXPECT_EQ(BackgroundCorners(grey, 42)[1], grey);
}

TEST(ViewportLayout, SingleAndGridLayouts)
{
    auto single = ComputeViewportRects(640, 480, 1, false, 200);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], (NPixelRect{ 0, 0, 640, 480 }));

    // Preferred cells fit: 3 columns of 213 pixels, 200 high, from the top left.
    auto grid = ComputeViewportRects(640, 480, 5, true, 200);
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[0], (NPixelRect{ 1, 281, 211, 198 }));
    EXPECT_EQ(grid[2], (NPixelRect{ 427, 281, 211, 198 }));
    EXPECT_EQ(grid[3], (NPixelRect{ 1, 81, 211, 198 }));

    // Too many for preferred cells: the larger of the fitted square sides wins (80 by
    // columns against 75 by rows), so 5 columns and 3 rows of 80 × 100 cells.
    auto fitted = ComputeViewportRects(400, 300, 12, true, 200);
    ASSERT_EQ(fitted.size(), 12u);
    EXPECT_EQ(fitted[0], (NPixelRect{ 1, 201, 78, 98 }));
    EXPECT_EQ(fitted[11], (NPixelRect{ 81, 1, 78, 98 }));
    for (const NPixelRect& r : fitted)
    {
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, 400);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, 300);
    }

    // Cells of 2 pixels or less get empty viewports; nothing divides by zero.
    auto tiny = ComputeViewportRects(3, 3, 50, true, 200);
    for (const NPixelRect& r : tiny)
    {
        EXPECT_TRUE(r.IsEmpty());
    }
    EXPECT_TRUE(ComputeViewportRects(0, 0, 4, true, 0)[0].IsEmpty());

    NViewportLayout layout;
    layout.flags = NViewportLayout::kGrid;
    layout.Layout(640, 480, 5);
    EXPECT_EQ(layout.HitTest(10, 300), 0);
    EXPECT_EQ(layout.HitTest(0, 0), -1); // the one-pixel frame between cells
}

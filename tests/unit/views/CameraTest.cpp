#include "views/NCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace corvane
{
namespace
{

std::array<float, 4> aboutZ(double angle)
{
    return {
        0.0f, 0.0f, static_cast<float>(std::sin(angle / 2)), static_cast<float>(std::cos(angle / 2))
    };
}

void expectNear(const std::array<float, 4>& a, const std::array<float, 4>& b)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(a[i], b[i], 1e-5) << "component " << i;
    }
}

TEST(Camera, SlerpFollowsTheArcWithoutChoosingTheShorterOne)
{
    const double pi = std::numbers::pi;
    // Halfway between 0 and 90 degrees about z is 45 degrees.
    expectNear(SlerpQuaternion(aboutZ(0), aboutZ(pi / 2), 0.5), aboutZ(pi / 4));
    expectNear(SlerpQuaternion(aboutZ(0), aboutZ(pi / 2), 0.0), aboutZ(0));
    expectNear(SlerpQuaternion(aboutZ(0), aboutZ(pi / 2), 1.0), aboutZ(pi / 2));

    // 0 to 300 degrees: cos(theta) < 0, and the long way round passes 150 degrees
    // instead of the shorter -30.
    expectNear(SlerpQuaternion(aboutZ(0), aboutZ(5 * pi / 3), 0.5), aboutZ(5 * pi / 6));

    // Equal quaternions: |cos| >= 1 returns the first one.
    expectNear(SlerpQuaternion(aboutZ(1), aboutZ(1), 0.3), aboutZ(1));
    // So does a rotation that holds no number.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    expectNear(SlerpQuaternion(aboutZ(1), {nan, 0, 0, 1}, 0.3), aboutZ(1));
}

TEST(Camera, SlerpOfNearlyOppositeQuaternionsAveragesThem)
{
    // a and b nearly opposite: sin(theta) < 0.001, but |cos| < 1.
    const std::array<float, 4> a{ 0, 0, 0, 1 };
    const std::array<float, 4> b{ 0.0004f, 0, 0, -0.99999992f };
    const auto r = SlerpQuaternion(a, b, 0.9);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(r[i], 0.5f * (a[i] + b[i]));
    }
}

TEST(Camera, InterpolationIsLinearExceptForTheRotation)
{
    NCamera a;
    NCamera b;
    a.transform.panDirection = { -1, 1 };
    b.transform.position = { 2, 4, -6 };
    b.transform.SetScale(3);
    b.transform.rotation = aboutZ(std::numbers::pi / 2);
    b.focusBox.min = { -1.5f, 0.5f, -0.5f };
    b.focusBox.max = { 2.5f, 1.5f, 0.5f };

    const NCamera r = NCamera::Interpolate(a, b, 0.25);
    EXPECT_EQ(r.transform.position, (std::array<double, 3>{ 0.5, 1.0, -1.5 }));
    EXPECT_EQ(r.transform.scale, (std::array<double, 3>{ 1.5, 1.5, 1.5 }));
    expectNear(r.transform.rotation, aboutZ(std::numbers::pi / 8));
    EXPECT_EQ(r.transform.panDirection, a.transform.panDirection);
    EXPECT_EQ(r.focusBox.min, (std::array<float, 3>{ -0.75f, -0.25f, -0.5f }));
    EXPECT_EQ(r.focusBox.max, (std::array<float, 3>{ 1.0f, 0.75f, 0.5f }));

    EXPECT_EQ(NCamera::Interpolate(a, b, 1.0).focusBox, b.focusBox);
}

TEST(Camera, ResetRestoresTransformAndBox)
{
    NCamera camera;
    camera.transform.position = { 1, 1, 1 };
    camera.transform.rotation = aboutZ(1);
    camera.focusBox = NFocusBox::Empty();
    camera.Reset();
    EXPECT_EQ(camera, NCamera());
}

TEST(Camera, RotationTurnsVectorsLikeTheCameraMatrix)
{
    // 90 degrees about z takes x to y; 90 degrees about y takes z to x.
    const auto v = RotateByQuaternion(aboutZ(std::numbers::pi / 2), { 1, 0, 0 });
    EXPECT_NEAR(v[0], 0, 1e-7);
    EXPECT_NEAR(v[1], 1, 1e-7);
    const float s = static_cast<float>(std::sqrt(0.5));
    const auto w = RotateByQuaternion({ 0, s, 0, s }, { 0, 0, 1 });
    EXPECT_NEAR(w[0], 1, 1e-7);
    EXPECT_NEAR(w[2], 0, 1e-7);
}

} // namespace
} // namespace corvane

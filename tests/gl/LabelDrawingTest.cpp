// Labels as windows draw them (per viewport, never written back into the view),
// circle outlines and the pictures of image views.
#include "render/NRenderError.h"
#include "render/NSceneRenderer.h"
#include "views/NImageList.h"
#include "views/NViewState.h"
#include "views/ViewFile.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GlTestContext.h"

using namespace corvane;
using namespace corvane::test;

namespace
{

constexpr int kSize = 200;

int Distance(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()),
                      std::abs(a.green() - b.green()),
                      std::abs(a.blue() - b.blue()) });
}

class LabelDrawingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        NRenderError::SetCreationResult(0);
        ResetDefaultLabelStyles();
        m_gl = std::make_unique<GlTestContext>(kSize, kSize);
        if (!m_gl->IsValid())
        {
            GTEST_SKIP() << "no OpenGL context (needs an X display)";
        }
        m_renderer = std::make_unique<NSceneRenderer>(m_gl->Resources());
        m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    }

    // Where a model point lands in the last drawn picture (y counted from the top).
    QPoint Projected(const NVec3d& point) const
    {
        double x = 0, y = 0, z = 0;
        EXPECT_TRUE(m_renderer->Matrices().Project(point, x, y, z));
        return { static_cast<int>(std::lround(x)), kSize - 1 - static_cast<int>(std::lround(y)) };
    }

    std::unique_ptr<GlTestContext> m_gl;
    std::unique_ptr<NSceneRenderer> m_renderer;
};

// A view with one label of each kind and a model label turned away from the viewer.
NViewState LabelledView()
{
    NViewState view;
    NLabel* model = view.labels.Add(NLabel::kModel);
    model->anchor = { 0.0, 0.0, 0.3 };
    model->labelPoint = { 0.3, 0.3, 0.3 };
    model->normal = { 0.0, 0.0, 1.0 }; // faces away; shown because of kShowAlways
    model->loaded = 1;
    model->style.flags |= NLabelStyle::kShowAlways;
    model->SetText(std::u16string(u"Humerus"));

    NLabel* circle = view.labels.Add(NLabel::kCircle);
    circle->anchor = { -0.2, 0.0, 0.0 };
    circle->rimPoint = { -0.1, 0.0, 0.0 };
    circle->lineEnd = { -0.3, -0.3, 0.0 };
    circle->labelPoint = circle->lineEnd;
    circle->normal = { 0.0, 0.0, -1.0 };
    circle->loaded = 1;
    circle->ComputeCircle();

    NLabel* screen = view.labels.Add(NLabel::kScreen);
    screen->anchor = { -0.2, 0.3, 1e9 };
    screen->loaded = 1;

    NLabel* away = view.labels.Add(NLabel::kModel);
    away->anchor = { 0.1, -0.1, 0.0 };
    away->labelPoint = { 0.2, -0.2, 0.0 };
    away->normal = { 0.0, 0.0, 1.0 };
    away->loaded = 1;
    return view;
}

} // namespace

TEST_F(LabelDrawingTest, ASceneDrawnIntoTwoViewportsKeepsItsBytes)
{
    NImageList images;
    NViewState view = LabelledView();
    const NViewState before = view;
    const std::string bytesBefore = ViewToBytes(view, images);

    NRenderScene scene;
    scene.camera = view.camera;
    scene.labels = &view.labels;
    scene.title = u"Arm";

    // A main view split into two viewports of different sizes (y up from the bottom)…
    NSceneRenderer& main = *m_renderer;
    main.Resize(kSize, kSize, 1);
    main.Layout().viewports = { { 0, 0, 120, kSize }, { 120, 60, 80, 80 } };
    NRenderScene* scenes[] = { &scene, &scene };
    ASSERT_EQ(main.Render(scenes), 0u);
    // …and a grid of thumbnails, which draws its labels without boxes.
    NSceneRenderer grid(m_gl->Resources());
    grid.Layout().flags = NViewportLayout::kGrid;
    grid.Layout().preferredCellSize = kSize / 2;
    grid.Resize(kSize, kSize, 3);
    NRenderScene* tiles[] = { &scene, &scene, &scene };
    ASSERT_EQ(grid.Render(tiles), 0u);
    ASSERT_EQ(main.Render(scenes), 0u);

    EXPECT_TRUE(view == before) << "drawing changed the view";
    EXPECT_EQ(ViewToBytes(view, images), bytesBefore) << "drawing changed what the view saves";

    // The model label lands in both viewports of the main view, at different places.
    const NLabelPlacement* small = main.LabelPlacements().At(1, 0);
    const NLabelPlacement* large = main.LabelPlacements().At(0, 0);
    ASSERT_TRUE(small && small->boxValid && small->visible);
    ASSERT_TRUE(large && large->boxValid && large->visible);
    EXPECT_NE(small->box.left, large->box.left);
    const int x = small->box.left + small->box.width / 2;
    const int y = small->box.top + small->box.height / 2;
    EXPECT_GE(x, 120) << "viewport 1 keeps its boxes inside itself";
    EXPECT_EQ(main.HitTestLabel(1, x, y), 0);
    EXPECT_EQ(main.HitTestLabel(0, x, y), -1) << "viewport 0 has no box there";
    const int largeX = large->box.left + large->box.width / 2;
    const int largeY = large->box.top + large->box.height / 2;
    EXPECT_EQ(main.HitTestLabel(0, largeX, largeY), 0);
    EXPECT_EQ(main.HitTestLabel(1, largeX, largeY), -1);

    // A pick in viewport 1 finds the label there; the label turned away is never hit.
    main.SetCurrentViewport(1);
    const NPickResult pick = main.PickAt(x, y);
    EXPECT_EQ(pick.kind, NPickResult::kLabel);
    EXPECT_EQ(pick.index, 0);
    const NLabelPlacement* away = main.LabelPlacements().At(0, 3);
    ASSERT_NE(away, nullptr);
    EXPECT_FALSE(away->visible);
    // The thumbnails hid the boxes in their own placements only.
    const NLabelPlacement* tile = grid.LabelPlacements().At(0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->hidden);
    EXPECT_FALSE(large->hidden);
}

TEST_F(LabelDrawingTest, TurningTheModelTestsTheFacingAgain)
{
    NLabelList labels;
    NLabel* label = labels.Add(NLabel::kModel);
    ASSERT_NE(label, nullptr);
    label->anchor = { 0.0, 0.0, 0.0 };
    label->labelPoint = { 0.1, 0.1, 0.0 };
    label->normal = { 0.0, 0.0, 1.0 }; // faces away from the viewer at first
    label->loaded = 1;
    NRenderScene scene;
    scene.labels = &labels;
    auto visible = [&]
    {
        m_gl->Draw(*m_renderer, scene);
        const NLabelPlacement* placement = m_renderer->LabelPlacements().At(0, 0);
        return placement != nullptr && placement->visible;
    };
    EXPECT_FALSE(visible());
    EXPECT_FALSE(visible()) << "the remembered result holds while nothing turns";
    // Half a turn about the vertical axis: the label faces the viewer.
    scene.camera.transform.rotation = { 0.0f, 1.0f, 0.0f, 0.0f };
    EXPECT_TRUE(visible());
    scene.camera.transform.rotation = { 0.0f, 0.0f, 0.0f, 1.0f };
    EXPECT_FALSE(visible());
    label->normal = { 0.0, 0.0, -1.0 }; // the label itself turned
    EXPECT_TRUE(visible());
}

TEST_F(LabelDrawingTest, CircleOutlineSurroundsTheProjectedAnchor)
{
    NLabelList labels;
    NLabel* circle = labels.Add(NLabel::kCircle);
    ASSERT_NE(circle, nullptr);
    // Away from the origin, so that an outline moved by the anchor a second time
    // misses the circle's place.
    circle->anchor = { 0.25, 0.15, 0.0 };
    circle->rimPoint = { 0.4, 0.15, 0.0 };
    circle->lineEnd = { -0.35, -0.35, 0.0 };
    circle->labelPoint = circle->lineEnd;
    circle->normal = { 0.0, 0.0, -1.0 };
    circle->loaded = 1;
    circle->style.flags |= NLabelStyle::kShowAlways;
    circle->style.lineColour = 0x0000FF; // red
    circle->style.fillColour = 0x00C000;
    circle->ComputeCircle();

    NRenderScene scene;
    scene.labels = &labels;
    const QImage image = m_gl->Draw(*m_renderer, scene);
    const QPoint centre = Projected(circle->anchor);
    const QPoint rim = Projected(circle->rimPoint);
    const double radius = std::hypot(rim.x() - centre.x(), rim.y() - centre.y());
    ASSERT_GT(radius, 15.0);

    auto red = [&](int x, int y)
    {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize)
        {
            return false;
        }
        const QColor c = image.pixelColor(x, y);
        return c.red() > 180 && c.green() < 90 && c.blue() < 90;
    };
    // Walk round the circle: at every angle the outline lies within a few pixels of
    // the radius.
    int found = 0;
    constexpr int kAngles = 24;
    for (int k = 0; k < kAngles; ++k)
    {
        const double a = 2.0 * std::numbers::pi * k / kAngles;
        bool hit = false;
        for (double r = radius - 3.0; r <= radius + 3.0 && !hit; r += 0.5)
        {
            hit = red(centre.x() + static_cast<int>(std::lround(r * std::cos(a))),
                      centre.y() + static_cast<int>(std::lround(r * std::sin(a))));
        }
        found += hit ? 1 : 0;
    }
    EXPECT_EQ(found, kAngles);
    // Nothing red at the centre: the circle is an outline around it.
    EXPECT_FALSE(red(centre.x(), centre.y()));
}

TEST_F(LabelDrawingTest, ImageViewShowsItsPictureAndFollowsItsChanges)
{
    // 16 x 16 pixels, bottom row first: red lower left, green lower right, blue upper
    // left, yellow upper right.
    constexpr int kTexels = 16;
    auto quadrants =
      [&](uint32_t lowerLeft, uint32_t lowerRight, uint32_t upperLeft, uint32_t upperRight)
    {
        std::vector<uint8_t> pixels;
        for (int row = 0; row < kTexels; ++row)
        {
            for (int column = 0; column < kTexels; ++column)
            {
                const bool upper = row >= kTexels / 2;
                const bool right = column >= kTexels / 2;
                const uint32_t c =
                  upper ? (right ? upperRight : upperLeft) : (right ? lowerRight : lowerLeft);
                pixels.insert(pixels.end(),
                              { static_cast<uint8_t>(c & 0xFF),
                                static_cast<uint8_t>((c >> 8) & 0xFF),
                                static_cast<uint8_t>((c >> 16) & 0xFF),
                                0 });
            }
        }
        return pixels;
    };
    NImage image;
    image.header = { static_cast<int32_t>(NImage::kHeaderSize + kTexels * kTexels * 4),
                     kTexels,
                     kTexels,
                     kTexels,
                     kTexels,
                     32,
                     0 };
    image.pixels = quadrants(0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF);
    image.serial = 1;

    NRenderScene scene;
    scene.viewFlags = NRenderScene::kFlagImageView;
    scene.image = &image;
    struct Probe
    {
        NVec3d point; // the picture lies at z = -1, one unit wide
        QColor expected;
    };
    auto check = [&](const QImage& picture, std::initializer_list<Probe> probes)
    {
        for (const Probe& p : probes)
        {
            const QPoint at = Projected(p.point);
            SCOPED_TRACE(testing::Message() << p.point[0] << "," << p.point[1]);
            EXPECT_LE(Distance(picture.pixelColor(at), p.expected), 3)
              << picture.pixelColor(at).name().toStdString();
        }
    };
    const QColor background(120, 120, 120);
    QImage picture = m_gl->Draw(*m_renderer, scene);
    check(picture,
          { { { -0.25, -0.25, -1 }, QColor(255, 0, 0) },
            { { 0.25, -0.25, -1 }, QColor(0, 255, 0) },
            { { -0.25, 0.25, -1 }, QColor(0, 0, 255) },
            { { 0.25, 0.25, -1 }, QColor(255, 255, 0) },
            { { 0.7, 0.0, -1 }, background } });
    EXPECT_EQ(m_gl->Resources()->ResidentImageCount(), 1u);

    // Another picture behind the same image: the texture is made anew, the old one goes.
    image.pixels = quadrants(0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF);
    image.serial = 2;
    picture = m_gl->Draw(*m_renderer, scene);
    check(picture,
          { { { -0.25, -0.25, -1 }, QColor(255, 255, 255) },
            { { 0.25, -0.25, -1 }, QColor(0, 0, 0) } });
    EXPECT_EQ(m_gl->Resources()->ResidentImageCount(), 1u);

    // A picture twice as wide as high stands two units wide.
    image.header[3] = 2 * kTexels;
    picture = m_gl->Draw(*m_renderer, scene);
    check(picture,
          { { { -0.5, -0.25, -1 }, QColor(255, 255, 255) },
            { { 0.5, -0.25, -1 }, QColor(0, 0, 0) },
            { { 0.0, 0.7, -1 }, background } });
    EXPECT_EQ(NRenderError::Code(), 0u);
}

#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "render/ColourSystems.h"
#include "render/LabelLayout.h"
#include "render/NColourSet.h"
#include "render/NRenderError.h"
#include "render/RenderMaterials.h"
#include "ui/render/QtGlyphRasteriser.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "GlTestContext.h"

using namespace corvane;
using namespace corvane::test;

namespace
{

constexpr int kSize = 200;
const QColor kGrey(120, 120, 120);

int Distance(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()),
                      std::abs(a.green() - b.green()),
                      std::abs(a.blue() - b.blue()) });
}

// A label box as left, top, right, bottom (window pixels, y down).
std::array<int, 4> Corners(const LabelBox& box)
{
    return { box.left, box.top, box.Right(), box.Bottom() };
}

// Pixel at (x, y) with y counted from the top, as the image stores it.
QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

class SceneRendererTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        NRenderError::SetCreationResult(0);
        m_gl = std::make_unique<GlTestContext>(kSize, kSize);
        if (!m_gl->IsValid())
        {
            GTEST_SKIP() << "no OpenGL context (needs an X display)";
        }
        m_renderer = std::make_unique<NSceneRenderer>(m_gl->Resources());
        m_boneColour.SetColour(NMaterial::kDiffuse, 0.87f, 0.8265f, 0.609f, 1.0f);
        m_boneColour.twoSided = 1;
    }

    // A unit cube at the origin, selected, in a bone colour.
    NRenderObject& AddCube(NRenderScene& scene,
                           NVec3 min = { -0.5f, -0.5f, -0.5f },
                           NVec3 max = { 0.5f, 0.5f, 0.5f })
    {
        m_meshes.push_back(BoxMesh(min, max));
        NRenderObject object;
        object.mesh = m_meshes.back().get();
        object.material = &m_boneColour;
        object.selected = 1;
        scene.objects.push_back(object);
        return scene.objects.back();
    }

    // A model label from the cube's front centre to its upper right, always shown,
    // without pointer: a green box and a blue leader line.
    static NLabel* AddHumerusLabel(NLabelList& labels)
    {
        NLabel* label = labels.Add(NLabel::kModel);
        if (label == nullptr)
        {
            return nullptr;
        }
        label->anchor = { 0.0, 0.0, 0.3 };
        label->labelPoint = { 0.45, 0.45, 0.3 };
        label->loaded = 1;
        label->style.flags |= NLabelStyle::kShowAlways;
        label->style.flags &= ~NLabelStyle::kPointerMask;
        label->style.fillColour = 0x00C000; // green
        label->style.lineColour = 0xFF0000; // blue
        label->SetText(std::u16string(u"Humerus"));
        return label;
    }

    QImage Draw(NRenderScene& scene)
    {
        return m_gl->Draw(*m_renderer, scene);
    }

    std::unique_ptr<GlTestContext> m_gl;
    std::unique_ptr<NSceneRenderer> m_renderer;
    std::vector<std::unique_ptr<NMesh>> m_meshes;
    NMaterial m_boneColour;
};

} // namespace

TEST_F(SceneRendererTest, ModelIsVisibleOnTheGradientBackground)
{
    NRenderScene scene;
    AddCube(scene);
    struct Case
    {
        int style;
        bool selected;
        QColor bottomLeft, bottomRight, topRight, topLeft;
    };
    const Case cases[] = {
        { 0, false, kGrey, kGrey, kGrey, kGrey },
        { 3,
          false,
          QColor(156, 156, 156),
          QColor(174, 174, 174),
          QColor(73, 73, 73),
          QColor(73, 73, 73) },
        // A selected viewport takes the second record's style with the first's colour.
        { 0,
          true,
          QColor(180, 180, 180),
          QColor(144, 144, 144),
          QColor(108, 108, 108),
          QColor(78, 78, 78) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        m_renderer->Layout().backgrounds[0] = { 0x787878, c.style };
        m_renderer->Layout().backgrounds[1] = { 0x826E50, 6 };
        m_renderer->SetSelectedViewports({ static_cast<uint8_t>(c.selected) });
        const QImage image = Draw(scene);
        EXPECT_LE(Distance(At(image, 0, kSize - 1), c.bottomLeft), 3);
        EXPECT_LE(Distance(At(image, kSize - 1, kSize - 1), c.bottomRight), 3);
        EXPECT_LE(Distance(At(image, kSize - 1, 0), c.topRight), 3);
        EXPECT_LE(Distance(At(image, 0, 0), c.topLeft), 3);
        // The cube covers the middle in its own warm colour.
        const QColor centre = At(image, kSize / 2, kSize / 2);
        EXPECT_GT(centre.red(), centre.blue() + 30);
    }
    EXPECT_EQ(NRenderError::Code(), 0u);
}

TEST_F(SceneRendererTest, GhostIsFaintAndHighlightIsRed)
{
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    NRenderScene scene;
    NRenderObject& cube = AddCube(scene);
    const QColor opaque = At(Draw(scene), kSize / 2, kSize / 2);

    scene.objects[0].selected = 0;
    const QColor ghost = At(Draw(scene), kSize / 2, kSize / 2);
    EXPECT_GT(Distance(ghost, kGrey), 2);                       // drawn ...
    EXPECT_LT(Distance(ghost, kGrey), Distance(opaque, kGrey)); // ... but faint
    EXPECT_LT(Distance(ghost, kGrey), 40);

    cube.selected = 1;
    scene.objects[0].selected = 1;
    m_renderer->SetHighlighted({ 1 });
    const QColor red = At(Draw(scene), kSize / 2, kSize / 2);
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 60);
    EXPECT_LT(red.blue(), 60);
}

TEST_F(SceneRendererTest, TransparentMaterialsAndFadesGoToTheSecondPass)
{
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    NRenderScene scene;
    AddCube(scene);
    NMaterial almost = m_boneColour;
    almost.colours[NMaterial::kDiffuse][3] = 0.999f;
    scene.objects[0].material = &almost;
    // Drawn (in the transparent pass), so the centre is not background.
    EXPECT_GT(Distance(At(Draw(scene), kSize / 2, kSize / 2), kGrey), 30);

    // Fading out (transition state 1): the further the transition, the closer to the
    // background; at t = 1 it is as faint as a ghost.
    scene.objects[0].material = &m_boneColour;
    scene.objects[0].transitionState = 1;
    const QColor opaque = At(Draw(scene), kSize / 2, kSize / 2);
    auto centreAt = [&](float t)
    {
        NRenderScene* scenes[] = { &scene };
        m_renderer->Render(scenes, t);
        glFinish();
        GLubyte rgba[4] = { 0, 0, 0, 0 };
        glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return QColor(rgba[0], rgba[1], rgba[2]);
    };
    const QColor quarter = centreAt(0.25f);
    const QColor end = centreAt(1.0f);
    EXPECT_LT(Distance(quarter, kGrey), Distance(opaque, kGrey));
    EXPECT_LT(Distance(end, kGrey), Distance(quarter, kGrey));
    scene.objects[0].selected = 0;
    scene.objects[0].transitionState = 0;
    EXPECT_LE(Distance(At(Draw(scene), kSize / 2, kSize / 2), end), 2);
}

TEST_F(SceneRendererTest, CutRemovesHalfOfACutObjectOnlyWhenEnabled)
{
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    NRenderScene scene;
    AddCube(scene).cut = 1;
    scene.cutPlanes.plane.normal = { 2.0f, 0.0f, 0.0f }; // not unit length on purpose
    scene.cutPlanes.plane.point = { 0.0f, 0.0f, 0.0f };
    scene.cutPlanes.RecomputeDerived();
    const int left = kSize / 2 - kSize / 8;
    const int right = kSize / 2 + kSize / 8;

    QImage image = Draw(scene); // the view has no cut flag: uncut
    EXPECT_GT(Distance(At(image, left, kSize / 2), kGrey), 30);
    EXPECT_GT(Distance(At(image, right, kSize / 2), kGrey), 30);

    scene.viewFlags = NRenderScene::kFlagCutEnabled;
    image = Draw(scene);
    EXPECT_LE(Distance(At(image, left, kSize / 2), kGrey), 2);
    EXPECT_GT(Distance(At(image, right, kSize / 2), kGrey), 30);

    scene.objects[0].cut = 0; // objects without the cut byte are never cut
    image = Draw(scene);
    EXPECT_GT(Distance(At(image, left, kSize / 2), kGrey), 30);
}

TEST_F(SceneRendererTest, LabelBoxAndLeaderLineAppear)
{
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    ui::QtGlyphRasteriser rasteriser;
    m_gl->Resources()->BuildFontLists(rasteriser);
    EXPECT_GT(m_gl->Resources()->MeasureText(u"Humerus"), 20);

    NRenderScene scene;
    AddCube(scene, { -0.3f, -0.3f, -0.3f }, { 0.3f, 0.3f, 0.3f });
    NLabelList labels;
    NLabel* label = AddHumerusLabel(labels);
    ASSERT_NE(label, nullptr);
    scene.labels = &labels;
    m_renderer->Settings().labelGradient = false;
    const QImage image = Draw(scene);

    const NLabelPlacement* drawn = m_renderer->LabelPlacements().At(0, 0);
    ASSERT_TRUE(drawn != nullptr && drawn->boxValid);
    EXPECT_TRUE(drawn->visible);
    const std::array<int, 4> r = Corners(drawn->box);
    EXPECT_GT(r[2] - r[0], 30);
    // The box's corner area is filled green (text is drawn in the middle).
    const QColor fill = At(image, r[0] + 1, r[3] - 2);
    EXPECT_LE(Distance(fill, QColor(0, 192, 0)), 3);
    // Text pixels in the text colour appear inside the box.
    int textPixels = 0;
    for (int y = r[1]; y < r[3]; ++y)
    {
        for (int x = r[0]; x < r[2]; ++x)
        {
            textPixels += Distance(At(image, x, y), QColor(0, 192, 0)) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 10);
    // The leader line runs from the cube's face towards the box in blue.
    int linePixels = 0;
    for (int y = r[3]; y < kSize / 2; ++y)
    {
        for (int x = kSize / 2; x < r[2]; ++x)
        {
            const QColor c = At(image, x, y);
            linePixels += (c.blue() > 150 && c.red() < 120 && c.green() < 120) ? 1 : 0;
        }
    }
    EXPECT_GT(linePixels, 5);

    // The label wins a pick on its box; the cube a pick in its middle.
    const NPickResult onBox = m_renderer->PickAt((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    EXPECT_EQ(onBox.kind, NPickResult::kLabel);
    EXPECT_EQ(onBox.index, 0);
    EXPECT_EQ(m_renderer->PickAt(kSize / 2 - 10, kSize / 2 + 10).kind, NPickResult::kObject);
}

TEST_F(SceneRendererTest, NarrowWindowWidensTheFieldOfView)
{
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    NRenderScene scene;
    AddCube(scene);
    auto heightOfObject = [&](const QImage& image)
    {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
        {
            rows += Distance(At(image, image.width() / 2, y), kGrey) > 20 ? 1 : 0;
        }
        return rows;
    };
    const int square = heightOfObject(Draw(scene));
    m_gl->Resize(kSize / 2, kSize);
    const int narrow = heightOfObject(Draw(scene));
    EXPECT_GT(square, 0);
    // Unchanged vertical angle would give the same height; the wider one shrinks it.
    EXPECT_LT(narrow, square * 0.8);
    m_gl->Resize(kSize * 2, kSize); // a wide window keeps the vertical angle
    EXPECT_NEAR(heightOfObject(Draw(scene)), square, 2);
}

TEST_F(SceneRendererTest, PickingFindsSelectedObjectsWithTheTieRule)
{
    NRenderScene scene;
    AddCube(scene);
    AddCube(scene); // the same box again: equal depth, the earlier one wins
    Draw(scene);
    NPickResult hit = m_renderer->PickAt(kSize / 2, kSize / 2);
    EXPECT_EQ(hit.kind, NPickResult::kObject);
    EXPECT_EQ(hit.index, 0);
    EXPECT_GT(hit.depth, 0.0f);
    EXPECT_LT(hit.depth, 1.0f);

    // A ghost is never picked: the second box answers.
    scene.objects[0].selected = 0;
    Draw(scene);
    EXPECT_EQ(m_renderer->PickAt(kSize / 2, kSize / 2).index, 1);
    // The background answers nothing.
    EXPECT_EQ(m_renderer->PickAt(2, 2), NPickResult{});
    // Picks return nothing while picking is not allowed.
    m_renderer->SetPickingAllowed(false);
    EXPECT_EQ(m_renderer->PickAt(kSize / 2, kSize / 2).kind, NPickResult::kNothing);
    m_renderer->SetPickingAllowed(true);

    // A nearer box in front wins whatever the order.
    NRenderScene nearFar;
    AddCube(nearFar, { -0.5f, -0.5f, -0.5f }, { 0.5f, 0.5f, 0.0f });
    AddCube(nearFar, { -0.2f, -0.2f, 0.1f }, { 0.2f, 0.2f, 0.5f });
    Draw(nearFar);
    EXPECT_EQ(m_renderer->PickAt(kSize / 2, kSize / 2).index, 1);
}

TEST_F(SceneRendererTest, DepthUnprojectionAndResidentBuffers)
{
    NRenderScene empty;
    Draw(empty);
    EXPECT_EQ(m_renderer->AverageSceneDepth(), 0.0);

    NRenderScene scene;
    AddCube(scene);
    Draw(scene);
    const double average = m_renderer->AverageSceneDepth();
    EXPECT_GT(average, 0.0);
    EXPECT_LT(average, 1.0);
    // The centre of the front face lies at z = 0.5 in model space.
    double depth = 1.0;
    const NVec3d point = m_renderer->UnprojectPoint(kSize / 2, kSize / 2, depth);
    EXPECT_NEAR(depth, average, 1e-9);
    EXPECT_NEAR(point[0], 0.0, 0.02);
    EXPECT_NEAR(point[1], 0.0, 0.02);

    // Buffers are uploaded once and dropped after their mesh is gone.
    Draw(scene);
    Draw(scene);
    EXPECT_EQ(m_gl->Resources()->ResidentMeshCount(), 1u);
    scene.objects.clear();
    m_meshes.clear();
    Draw(scene);
    EXPECT_EQ(m_gl->Resources()->ResidentMeshCount(), 0u);
}

TEST_F(SceneRendererTest, BadGeometryAndErrorsDoNotBreakDrawing)
{
    NRenderScene scene;
    NRenderObject& cube = AddCube(scene);
    cube.mesh->triangles.push_back({ 0, 1, 60000 }); // names a vertex that does not exist
    auto empty = std::make_unique<NMesh>();
    scene.objects.push_back({ empty.get(), nullptr, 1, 0, 0 });
    scene.objects.push_back({ nullptr, nullptr, 1, 0, 0 });
    const QImage image = Draw(scene);
    EXPECT_GT(Distance(At(image, kSize / 2, kSize / 2), kGrey), 30);
    EXPECT_EQ(NRenderError::Code(), 0u);

    // After a recorded error frames draw nothing until a window is created again.
    NRenderError::RecordPlace(kPlaceMakeCurrent);
    NRenderScene* scenes[] = { &scene };
    EXPECT_EQ(m_renderer->Render(scenes), 110u);
    NRenderError::SetCreationResult(0);
}

TEST_F(SceneRendererTest, TransitionFadesTowardsTheTargetSelectionAndCamera)
{
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    NRenderScene scene;
    AddCube(scene);
    AddCube(scene, { 0.6f, -0.5f, -0.5f }, { 1.6f, 0.5f, 0.5f });
    scene.objects[1].selected = 0;
    Draw(scene);

    NCamera target;
    target.transform.rotation = StandardOrientation(2);
    const std::vector<uint8_t> goal{ 0, 1 };
    int frames = 0;
    m_renderer->RenderTransition(scene, 4, &target, &goal, [&] { ++frames; });
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(scene.objects[0].selected, 0);
    EXPECT_EQ(scene.objects[1].selected, 1);
    EXPECT_EQ(scene.objects[0].transitionState, 0);
    EXPECT_EQ(scene.camera.transform.rotation, target.transform.rotation);
    // The framed box moved to the second cube alone.
    EXPECT_FLOAT_EQ(scene.camera.focusBox.min[0], 0.6f);
    // No frames when the count is 0: a plain redraw.
    int presented = 0;
    m_renderer->RenderTransition(scene, 0, nullptr, nullptr, [&] { ++presented; });
    EXPECT_EQ(presented, 1);
}

TEST_F(SceneRendererTest, DrawsTheBodyModelWhenTheDataSetIsBuilt)
{
    const std::string folder = CORVANE_PROGRAM_DIR;
    auto tables = ReadShippedTables(folder);
    if (!tables.ok() || !std::filesystem::exists(folder + kCompressedModelFile))
    {
        GTEST_SKIP() << "no data set in the program folder";
    }
    const auto unpack = std::filesystem::temp_directory_path() /
                        ("corvane-gl-test-" + std::to_string(::getpid())) / "";
    std::filesystem::create_directories(unpack);
    NModel model;
    model.LoadModel(tables.value(), folder, unpack.string(), "");
    NRenderScene scene;
    std::vector<uint32_t> masks;
    std::vector<int32_t> groups;
    std::vector<int32_t> materials;
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord* record = model.ObjectRecord(i);
        if (!record || record->contentId != kMaskSkel || record->vertexBytes == 0)
        {
            continue;
        }
        if (NMesh* mesh = model.GetMesh(i))
        {
            scene.objects.push_back({ mesh, nullptr, 1, 0, 0 });
            masks.push_back(mesh->systemMask);
            groups.push_back(model.GroupList().Item(i));
            materials.push_back(mesh->materialIndex);
        }
    }
    model.EndMeshReading();
    ASSERT_FALSE(scene.objects.empty());
    NSceneColours colours;
    const ColourSetInput input{ masks, groups, materials, model.SceneMaterials(), nullptr, 0 };
    for (size_t i = 0; i < scene.objects.size(); ++i)
    {
        scene.objects[i].material = &colours.ObjectMaterial(input, 0, static_cast<int32_t>(i));
    }
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    const QImage image = Draw(scene);
    // The whole skeleton stands in the view in bone colour: framed, it is about 60 % of
    // the height tall.
    int bone = 0;
    int top = kSize;
    int bottom = -1;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            const QColor c = At(image, x, y);
            if (c.red() > c.blue() + 20)
            {
                ++bone;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GT(bone, kSize * kSize / 50);
    EXPECT_GT(bottom - top, kSize / 2);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, kSize - 1);
    EXPECT_EQ(m_renderer->PickAt(kSize / 2, kSize / 2).kind, NPickResult::kObject);
    std::filesystem::remove_all(unpack);
}

TEST_F(SceneRendererTest, GridViewportsAreFramedAndCached)
{
    NSceneRenderer& renderer = *m_renderer;
    renderer.Layout().flags = NViewportLayout::kGrid | NViewportLayout::kCacheImages;
    renderer.Layout().preferredCellSize = kSize / 2;
    renderer.Layout().backgrounds[0] = { 0x787878, 0 };
    renderer.Resize(kSize, kSize, 3);
    renderer.SetSelectedViewports({ 0, 1, 0 });
    NRenderScene scene;
    AddCube(scene);
    NRenderScene* scenes[] = { &scene, &scene, &scene };
    renderer.Render(scenes);
    QImage image = m_gl->Draw(renderer, scene); // draws viewport 0 again from its cache
    const NPixelRect& first = renderer.Layout().viewports[0];
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_LT(first.width, kSize / 2);
    // Frames one pixel inside each viewport: grey, light yellow for the selected one.
    const NPixelRect& second = renderer.Layout().viewports[1];
    EXPECT_LE(Distance(At(image, first.x + 1, kSize - 1 - (first.y + 10)), QColor(100, 100, 100)),
              3);
    EXPECT_LE(Distance(At(image, second.x + 1, kSize - 1 - (second.y + 10)), QColor(255, 255, 192)),
              3);

    // A cached viewport keeps its picture until its cache is invalidated.
    const int cx = first.x + first.width / 2;
    const int cy = kSize - 1 - (first.y + first.height / 2);
    const QColor before = At(image, cx, cy);
    renderer.SetHighlighted({ 1 });
    renderer.Render(scenes);
    EXPECT_EQ(At(m_gl->Draw(renderer, scene), cx, cy), before);
    renderer.Layout().InvalidateCache(0);
    image = m_gl->Draw(renderer, scene);
    EXPECT_GT(At(image, cx, cy).red(), 150);
    EXPECT_LT(At(image, cx, cy).green(), 60);
}

TEST_F(SceneRendererTest, ThumbnailsShowCaptionsAndLeaderLinesButNoLabelBoxes)
{
    ui::QtGlyphRasteriser rasteriser;
    m_gl->Resources()->BuildFontLists(rasteriser);
    NSceneRenderer& renderer = *m_renderer;
    renderer.Layout().flags = NViewportLayout::kGrid;
    renderer.Layout().backgrounds[0] = { 0x787878, 0 };
    renderer.Settings().labelGradient = false;

    NRenderScene scene;
    AddCube(scene, { -0.3f, -0.3f, -0.3f }, { 0.3f, 0.3f, 0.3f });
    scene.title = u"Femur";
    NLabelList labels;
    NLabel* label = AddHumerusLabel(labels);
    ASSERT_NE(label, nullptr);
    scene.labels = &labels;

    struct Case
    {
        int cellSize;
        bool caption; // viewports narrower than 49 pixels show none
    };
    for (const Case& c : { Case{ kSize / 2, true }, Case{ 40, false } })
    {
        SCOPED_TRACE(c.cellSize);
        renderer.Layout().preferredCellSize = c.cellSize;
        renderer.Resize(kSize, kSize, 1);
        const NPixelRect rect = renderer.Layout().viewports[0];
        ASSERT_FALSE(rect.IsEmpty());
        const QImage image = m_gl->Draw(renderer, scene);
        int white = 0;
        int green = 0;
        int blue = 0;
        for (int y = kSize - rect.y - rect.height; y < kSize - rect.y; ++y)
        {
            for (int x = rect.x; x < rect.x + rect.width; ++x)
            {
                const QColor p = At(image, x, y);
                white += (p.red() > 230 && p.green() > 230 && p.blue() > 230) ? 1 : 0;
                green += Distance(p, QColor(0, 192, 0)) <= 3 ? 1 : 0;
                blue += (p.blue() > 150 && p.red() < 120 && p.green() < 120) ? 1 : 0;
            }
        }
        // The caption's white text names the tile when there is room for it.
        EXPECT_EQ(white > 10, c.caption) << white;
        // The model label is reduced to its leader line: no filled box, no text.
        EXPECT_EQ(green, 0);
        if (c.caption)
        {
            EXPECT_GT(blue, 0);
        }
    }
    EXPECT_EQ(NRenderError::Code(), 0u);
}

TEST_F(SceneRendererTest, BlankGlyphsAdvanceWithoutAGraphicsError)
{
    ui::QtGlyphRasteriser rasteriser;
    while (glGetError() != GL_NO_ERROR)
    {
    }
    m_gl->Resources()->BuildFontLists(rasteriser);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto advances = m_gl->Resources()->Advances();
    ASSERT_GT(advances[u' '], 0);
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, 0, kSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A space draws no pixels but moves the pen like any other glyph.
    glRasterPos2i(10, 20);
    m_gl->Resources()->DrawText(u"a b");
    GLfloat raster[4] = { 0, 0, 0, 0 };
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_EQ(static_cast<int>(raster[0]), 10 + advances[u'a'] + advances[u' '] + advances[u'b']);
}

TEST_F(SceneRendererTest, LabelBoxesFollowTheFontBuiltAfterTheFirstPicture)
{
    // The first picture is drawn before the label font exists; the boxes measured then
    // must take the font's widths once it is there.
    NRenderScene scene;
    AddCube(scene, { -0.3f, -0.3f, -0.3f }, { 0.3f, 0.3f, 0.3f });
    NLabelList labels;
    NLabel* label = labels.Add(NLabel::kModel);
    ASSERT_NE(label, nullptr);
    label->anchor = { 0.0, 0.0, 0.3 };
    label->labelPoint = { 0.2, 0.2, 0.3 };
    label->loaded = 1;
    label->style.flags |= NLabelStyle::kShowAlways;
    const std::u16string text = u"Os ilium";
    label->SetText(text);
    scene.labels = &labels;
    Draw(scene);
    auto boxWidth = [&]
    {
        const NLabelPlacement* drawn = m_renderer->LabelPlacements().At(0, 0);
        return drawn != nullptr && drawn->boxValid ? drawn->box.width : -1;
    };
    EXPECT_EQ(boxWidth(), 7 * static_cast<int>(text.size()) + 2 + 4);

    ui::QtGlyphRasteriser rasteriser;
    m_gl->Resources()->BuildFontLists(rasteriser);
    const int measured = m_gl->Resources()->MeasureText(text);
    ASSERT_NE(measured, 7 * static_cast<int>(text.size()) + 2);
    Draw(scene);
    EXPECT_EQ(boxWidth(), measured + 4);
}

TEST_F(SceneRendererTest, CoarserMeshesAreDrawnOnlyWhileAskedAndNeverPicked)
{
    NRenderScene scene;
    NRenderObject& cube = AddCube(scene);
    // The coarser copy: a small box in the cube's lower left corner.
    m_meshes.push_back(BoxMesh({ -0.5f, -0.5f, -0.5f }, { -0.3f, -0.3f, -0.3f }));
    m_meshes.back()->triangles.resize(4);
    cube.mesh->reduced = m_meshes.back().get();
    const size_t full = cube.mesh->TriangleCount();

    Draw(scene);
    EXPECT_EQ(m_renderer->DrawnTriangles(), full);
    m_renderer->SetReducedDetail(true);
    Draw(scene);
    EXPECT_EQ(m_renderer->DrawnTriangles(), 4u);
    // Picking reads the full mesh: the centre hits the cube the coarse copy leaves out.
    EXPECT_EQ(m_renderer->PickAt(kSize / 2, kSize / 2).kind, NPickResult::kObject);
    m_renderer->SetReducedDetail(false);
    Draw(scene);
    EXPECT_EQ(m_renderer->DrawnTriangles(), full);
}

TEST_F(SceneRendererTest, GlyphsAreMadeWhenATextFirstNeedsThem)
{
    ui::QtGlyphRasteriser eager;
    m_gl->Resources()->BuildFontLists(eager);
    const int width = m_gl->Resources()->MeasureText(u"Humerus");
    EXPECT_EQ(m_gl->Resources()->GlyphsMade(), kGlyphCount);

    m_gl->Resources()->UseGlyphRasteriser(std::make_shared<ui::QtGlyphRasteriser>());
    EXPECT_EQ(m_gl->Resources()->GlyphsMade(), 0);
    // "Humerus" lies in one block of codes; "Ä" in another.
    EXPECT_EQ(m_gl->Resources()->MeasureText(u"Humerus"), width);
    EXPECT_EQ(m_gl->Resources()->GlyphsMade(), NGlResources::kGlyphBlock);
    EXPECT_GT(m_gl->Resources()->MeasureText(u"Ä"), 0);
    EXPECT_EQ(m_gl->Resources()->GlyphsMade(), 2 * NGlResources::kGlyphBlock);

    // The lazily made glyphs draw: text pixels in the label box.
    m_renderer->Layout().backgrounds[0] = { 0x787878, 0 };
    m_renderer->Settings().labelGradient = false;
    NRenderScene scene;
    AddCube(scene, { -0.3f, -0.3f, -0.3f }, { 0.3f, 0.3f, 0.3f });
    NLabelList labels;
    ASSERT_NE(AddHumerusLabel(labels), nullptr);
    scene.labels = &labels;
    const QImage image = Draw(scene);
    const NLabelPlacement* drawn = m_renderer->LabelPlacements().At(0, 0);
    ASSERT_TRUE(drawn != nullptr && drawn->boxValid);
    const std::array<int, 4> r = Corners(drawn->box);
    int textPixels = 0;
    for (int y = r[1]; y <= r[3]; ++y)
    {
        for (int x = r[0]; x <= r[2]; ++x)
        {
            textPixels += Distance(At(image, x, y), QColor(0, 192, 0)) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20);
}

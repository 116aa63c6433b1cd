#include "model/NMesh.h"
#include "views/NHistory.h"
#include "views/NScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane
{
namespace
{

// A catalog of n objects; each has a unit cube at (index, 0, 0) unless it is marked
// unavailable or has no geometry.
class FakeCatalog : public NObjectResolver
{
  public:
    explicit FakeCatalog(int32_t n)
      : m_meshes(static_cast<size_t>(n))
    {
        for (int32_t i = 0; i < n; ++i)
        {
            auto mesh = std::make_unique<NMesh>();
            mesh->positions = { { float(i), 0, 0 }, { float(i) + 1, 1, 1 } };
            m_meshes[static_cast<size_t>(i)] = std::move(mesh);
        }
    }
    int32_t ObjectCount() const override
    {
        return static_cast<int32_t>(m_meshes.size());
    }
    NMesh* Resolve(int32_t index) override
    {
        ++resolved;
        return m_meshes[static_cast<size_t>(index)].get();
    }
    void makeUnavailable(int32_t index)
    {
        m_meshes[static_cast<size_t>(index)].reset();
    }
    int resolved = 0;

  private:
    std::vector<std::unique_ptr<NMesh>> m_meshes;
};

NStateArray statesOf(std::vector<uint8_t> bytes)
{
    NStateArray a(static_cast<int32_t>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        a.Set(static_cast<int32_t>(i), bytes[i]);
    }
    return a;
}

std::vector<int32_t> catalogIndexes(const NScene& scene)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        out.push_back(scene.CatalogIndex(i));
    }
    return out;
}

TEST(Scene, ApplyLoadsShownObjectsWithTheirSelectionAndCutBytes)
{
    FakeCatalog catalog(6);
    catalog.makeUnavailable(4);
    NScene scene;
    // Index 4 is unavailable, 6 and 7 lie beyond the catalog.
    scene.view.states = statesOf({ 0, 5, 3, 1, 7, 7, 1, 3 });
    scene.view.camera.transform.position = { 1, 2, 3 };

    EXPECT_EQ(scene.Apply(catalog), 4);
    EXPECT_EQ(catalogIndexes(scene), (std::vector<int32_t>{ 1, 2, 3, 5 }));
    EXPECT_EQ(scene.selection, statesOf({ 0, 1, 0, 1 }));
    EXPECT_EQ(scene.cut, statesOf({ 1, 0, 0, 1 })) << "state 5: shown, not selected, in the cut";
    EXPECT_EQ(scene.camera, scene.view.camera);
    EXPECT_EQ(scene.view.states.Count(), 8) << "the view keeps its entries beyond the catalog";

    // Applying again replaces the objects instead of appending them twice.
    EXPECT_EQ(scene.Apply(catalog), 4);
    EXPECT_EQ(scene.LoadedCount(), 4);
}

TEST(Scene, CaptureStoresOneTwoOrFourBitsPerLoadedObject)
{
    FakeCatalog catalog(5);
    NScene scene;
    scene.view.states = statesOf({ 1, 1, 1, 0, 1 });
    scene.Apply(catalog);
    scene.selection = statesOf({ 0, 1, 0, 1 });
    scene.cut = statesOf({ 1, 1, 0, 0 });

    // Cut disabled: a selected object in the cut is stored as 3, never 7.
    scene.Capture();
    EXPECT_EQ(scene.view.states, statesOf({ 1, 3, 1, 0, 3 }));

    scene.view.flags |= NViewState::kFlagCutEnabled;
    scene.Capture();
    EXPECT_EQ(scene.view.states, statesOf({ 5, 7, 1, 0, 3 }));

    // A view with nothing loaded captures all zeros and keeps its count.
    NScene empty;
    empty.view.states = statesOf({ 1, 3, 0 });
    empty.Capture();
    EXPECT_EQ(empty.view.states, statesOf({ 0, 0, 0 }));
}

TEST(Scene, CaptureThenApplyRoundTrips)
{
    FakeCatalog catalog(8);
    NScene scene;
    scene.view.flags = NViewState::kFlagCutEnabled;
    scene.view.states = statesOf({ 0, 1, 3, 5, 7, 0, 1, 0 });
    scene.Apply(catalog);
    const NStateArray before = scene.view.states;
    scene.Capture();
    EXPECT_EQ(scene.view.states, before);
}

TEST(Scene, FrameFitsSelectedOrAllObjects)
{
    FakeCatalog catalog(6);
    NScene scene;
    scene.view.states = statesOf({ 1, 3, 0, 3, 1 });
    scene.Apply(catalog);

    struct Case
    {
        uint32_t flags;
        std::array<float, 3> min, max;
    };
    const Case cases[] = {
        { 0, { 1, 0, 0 }, { 4, 1, 1 } },                         // objects 1 and 3 are selected
        { NViewState::kFlagFrameAll, { 0, 0, 0 }, { 5, 1, 1 } }, // all loaded objects
    };
    for (const Case& c : cases)
    {
        scene.view.flags = c.flags;
        NCamera camera;
        scene.Frame(camera);
        EXPECT_EQ(camera.focusBox.min, c.min) << c.flags;
        EXPECT_EQ(camera.focusBox.max, c.max) << c.flags;
    }

    // Framing everything once ignores the selection and leaves the flags alone.
    scene.view.flags = 0;
    NCamera all;
    scene.FrameAll(all);
    EXPECT_EQ(all.focusBox.min, (std::array<float, 3>{ 0, 0, 0 }));
    EXPECT_EQ(all.focusBox.max, (std::array<float, 3>{ 5, 1, 1 }));
    EXPECT_EQ(scene.view.flags, 0u);

    scene.selection.Set(-1, 0);
    NCamera camera;
    scene.Frame(camera);
    EXPECT_EQ(camera.focusBox.max, (std::array<float, 3>{ 5, 1, 1 })) << "nothing selected: all";

    scene.view.flags = NViewState::kFlagImageView;
    camera.transform.position = { 9, 9, 9 };
    scene.Frame(camera);
    EXPECT_EQ(camera, NCamera()) << "an image view resets the camera";
}

TEST(Scene, CopyTakesObjectsViewAndCamera)
{
    FakeCatalog catalog(4);
    NScene source;
    source.view.states = statesOf({ 3, 1, 1 });
    source.view.labels.Add(NLabel::kScreen);
    source.Apply(catalog);
    source.camera.transform.SetScale(3);
    source.scaleFactor = 0.5;

    NScene target;
    target.CopyFrom(source);
    EXPECT_EQ(target.objects, source.objects);
    EXPECT_EQ(target.selection, source.selection);
    EXPECT_EQ(target.cut, source.cut);
    EXPECT_EQ(target.scaleFactor, 0.5);
    EXPECT_EQ(target.camera, source.camera);
    EXPECT_EQ(target.view.states, source.view.states);
    EXPECT_EQ(target.view.labels, source.view.labels);
}

TEST(Scene, UndoAndRedoApplyRecordedStates)
{
    FakeCatalog catalog(4);
    NHistory history;
    NScene scene;
    scene.view.states = statesOf({ 1, 1, 1, 1 });
    scene.Apply(catalog);

    RecordHistory(history, scene); // nothing selected
    scene.selection.Set(2, 1);
    RecordHistory(history, scene); // object 2 selected
    scene.view.labels.Add(NLabel::kModel);
    RecordHistory(history, scene); // and a label

    ASSERT_TRUE(UndoHistory(history, scene, catalog));
    EXPECT_EQ(scene.view.labels.Count(), 0);
    EXPECT_EQ(scene.selection, statesOf({ 0, 0, 1, 0 }));
    ASSERT_TRUE(UndoHistory(history, scene, catalog));
    EXPECT_EQ(scene.selection, statesOf({ 0, 0, 0, 0 }));
    EXPECT_FALSE(UndoHistory(history, scene, catalog));
    ASSERT_TRUE(RedoHistory(history, scene, catalog));
    ASSERT_TRUE(RedoHistory(history, scene, catalog));
    EXPECT_EQ(scene.view.labels.Count(), 1);
    EXPECT_EQ(scene.LoadedCount(), 4);
    EXPECT_FALSE(RedoHistory(history, scene, catalog));
}

} // namespace
} // namespace corvane

// The dissection levels, tiles, marks and switch requests, on the body model the build
// made (skipped without it) and on a small hand-made scene where the order of systems
// matters.

#include "core/Utf.h"
#include "model/NMesh.h"
#include "model/NModel.h"
#include "model/NSystemTable.h"
#include "names/UiStrings.h"
#include "navigation/DissectionItems.h"
#include "navigation/DissectionRequest.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"

#include "ShippedModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace corvane
{
namespace
{

// The whole model of the build, opened as on a first start: every structure shown and
// selected.
class Dissection : public testing::ShippedModelTest
{
  protected:
    // Runs the base suite setup first, which loads the shipped model when the build has one, then
    // builds a single resolver over it for every test in the suite. When no model was loaded,
    // s_resolver stays null and SetUp skips each test before anything reads it.
    static void SetUpTestSuite()
    {
        ShippedModelTest::SetUpTestSuite();
        if (s_model != nullptr)
        {
            s_resolver = new NModelResolver(*s_model);
        }
    }
    // Frees the resolver before the base suite's teardown, the reverse of the order SetUpTestSuite
    // created them in. Deleting a null resolver after a skipped suite does nothing.
    static void TearDownTestSuite()
    {
        delete s_resolver;
        s_resolver = nullptr;
        ShippedModelTest::TearDownTestSuite();
    }
    // Returns right after a skip so nothing reaches the null model. Otherwise it fixes language 0
    // for English labels and opens a new document on the first-start view. The closing assert
    // guarantees more loaded objects than tiles, which the object-level test needs to get exactly
    // kTileLimit tiles.
    void SetUp() override
    {
        ShippedModelTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        SetCurrentLanguage(0);
        m_document = std::make_unique<NDocument>(s_resolver);
        m_document->SetCurrentView(MakeFirstStartView(*s_model));
        ASSERT_GT(scene().LoadedCount(), dissect::kTileLimit);
    }
    // The current language is shared by every later test, and some tests here switch it, so it is
    // put back to 0 after each one.
    void TearDown() override
    {
        SetCurrentLanguage(0);
    }

    const NScene& scene() const
    {
        return m_document->CurrentScene();
    }
    std::span<const int32_t> groups() const
    {
        return m_document->GroupNumbers();
    }
    // Scans the loaded objects for an exact match on the stored name and returns the loaded index,
    // not the catalog slot. It returns -1 when nothing matches, which callers check with ASSERT_GE
    // before using the index.
    int32_t loadedNamed(std::u16string_view name) const
    {
        for (int32_t i = 0; i < scene().LoadedCount(); ++i)
        {
            if (scene().objects[static_cast<size_t>(i)]->name == name)
            {
                return i;
            }
        }
        return -1;
    }
    // Builds the tiles of one level from the current scene, its group numbers and the model's
    // system table. Passing translate as true turns titles into the interface language.
    std::vector<NDissectionTile> tiles(int level, bool translate = false) const
    {
        return MakeDissectionTiles(scene(), groups(), s_model->Systems(), level, translate);
    }
    int32_t selectedCount() const
    {
        return scene().selection.CountNonZero();
    }

    static inline NModelResolver* s_resolver = nullptr;
    std::unique_ptr<NDocument> m_document;
};

TEST_F(Dissection, CountsEveryLevelAndListsItsEntries)
{
    std::set<int> systems;
    for (const NMesh* mesh : scene().objects)
    {
        systems.insert(SystemIndex(mesh->systemMask));
    }
    const int32_t groupCount = *std::max_element(groups().begin(), groups().end()) + 1;
    // The group count assumes group numbers run from 0 with no gaps, so the highest number plus
    // one is the count. SetUp's assert keeps the scene non-empty, so max_element has an element to
    // return.
    const NLevelCounts counts = DissectionLevelCounts(scene(), groups());
    EXPECT_EQ(counts[dissect::kSystems], static_cast<int32_t>(systems.size()));
    EXPECT_EQ(counts[dissect::kGroups], groupCount);
    EXPECT_EQ(counts[dissect::kObjects], scene().LoadedCount());
    EXPECT_LT(counts[dissect::kGroups], counts[dissect::kObjects]) << "pairs form groups";

    // With language 0 the entries carry English labels, in level order systems, groups, objects.
    const std::vector<NLevelEntry> entries = DissectionLevelEntries(counts);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, toUtf16(std::to_string(systems.size())) + u" Systems");
    EXPECT_EQ(entries[1].text, toUtf16(std::to_string(groupCount)) + u" Groups");
    EXPECT_EQ(entries[2].text, toUtf16(std::to_string(scene().LoadedCount())) + u" Objects");
}

// A level is offered only while its count is at most 10000. For example, counts {3, 9000, 10001}
// drop only the objects level and keep levels 0 and 1.
TEST(DissectionLevelEntries, OffersOnlyLevelsOfAtMostTenThousandItems)
{
    SetCurrentLanguage(0);
    const struct
    {
        const char* name;
        NLevelCounts counts;
        std::vector<int> levels;
    } cases[] = {
        { "all small", { 3, 200, 2511 }, { 0, 1, 2 } },
        { "objects at the limit", { 3, 9000, 10000 }, { 0, 1, 2 } },
        { "objects past the limit", { 3, 9000, 10001 }, { 0, 1 } },
        { "groups and objects past it", { 20, 10001, 30000 }, { 0 } },
        { "empty scene", { 0, 0, 0 }, { 0, 1, 2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> levels;
        for (const NLevelEntry& entry : DissectionLevelEntries(c.counts))
        {
            levels.push_back(entry.level);
        }
        EXPECT_EQ(levels, c.levels);
    }
    // Here the groups level (10001) is dropped but the objects level (7) is still offered. It
    // therefore moves up to index 1, which shows levels are filtered one by one, not cut off at
    // the first level past the limit.
    EXPECT_EQ(DissectionLevelEntries({ 3, 10001, 7 })[1].text, u"7 Objects");
}

TEST_F(Dissection, ObjectLevelBuildsSeventyTilesOfOneObjectEach)
{
    const std::vector<NDissectionTile> built = tiles(dissect::kObjects);
    ASSERT_EQ(built.size(), static_cast<size_t>(dissect::kTileLimit));
    for (int32_t t = 0; t < static_cast<int32_t>(built.size()); ++t)
    {
        SCOPED_TRACE(t);
        const NViewState& view = built[static_cast<size_t>(t)].view;
        // The t-th loaded object alone, selected; nothing else shown.
        EXPECT_EQ(view.states.CountNonZero(), 1);
        // Tile view states are indexed by catalog slot, so the t-th loaded object is looked up
        // through CatalogIndex(t) and not by t itself.
        EXPECT_EQ(view.states.Get(scene().CatalogIndex(t)), kStateShown | kStateSelected);
        EXPECT_DOUBLE_EQ(view.camera.transform.scale[0], dissect::kTileZoom);

        // Rebuilding a scene from the tile's view keeps only shown objects. With one shown object
        // it holds exactly that mesh, at loaded index 0 and selected.
        const NScene tileScene = MakeTileScene(scene(), view);
        ASSERT_EQ(tileScene.LoadedCount(), 1);
        EXPECT_EQ(tileScene.objects[0], scene().objects[static_cast<size_t>(t)]);
        EXPECT_EQ(tileScene.selection.Get(0), 1);
    }
}

TEST_F(Dissection, GroupTileSelectsTheGroupAmongGhostsAndIsTitledByItsName)
{
    const int32_t left = loadedNamed(u"O. humerus 1");
    const int32_t right = loadedNamed(u"O. humerus 2");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    const int32_t group = m_document->GroupOf(left);
    ASSERT_EQ(m_document->GroupOf(right), group);
    // Only groups numbered below kTileLimit get a tile, so the group number can index the tile
    // vector only after this check.
    ASSERT_LT(group, dissect::kTileLimit) << "the humerus group must have a tile";

    const NDissectionTile tile = tiles(dissect::kGroups)[static_cast<size_t>(group)];
    EXPECT_EQ(tile.title, u"humerus");
    EXPECT_EQ(tile.systemMask, kSystemSkel);
    // Every loaded object stays shown in a group tile; only the group's own objects are selected,
    // and the rest become ghosts.
    EXPECT_EQ(tile.view.states.CountNonZero(), scene().LoadedCount()) << "the rest are ghosts";

    const NScene tileScene = MakeTileScene(scene(), tile.view);
    ASSERT_EQ(tileScene.LoadedCount(), scene().LoadedCount());
    EXPECT_EQ(tileScene.selection.CountNonZero(), 2);
    EXPECT_EQ(tileScene.selection.Get(left), 1);
    EXPECT_EQ(tileScene.selection.Get(right), 1);

    // Translated titles in the interface language.
    SetCurrentLanguage(1);
    // Under language 1 a translated title gives the German name, while an untranslated one stays
    // the Latin base name.
    EXPECT_EQ(tiles(dissect::kGroups, true)[static_cast<size_t>(group)].title, u"Oberarmknochen");
    EXPECT_EQ(tiles(dissect::kGroups, false)[static_cast<size_t>(group)].title, u"humerus");

    // An object's tile carries its group's name.
    if (right < dissect::kTileLimit)
    {
        // Object tiles are indexed by loaded index, so this is checked only when the right humerus
        // falls inside the tile limit.
        EXPECT_EQ(tiles(dissect::kObjects)[static_cast<size_t>(right)].title, u"humerus");
    }
}

TEST_F(Dissection, SystemTilesFollowTheirFirstOccurrenceAndShowDisplayNames)
{
    const std::vector<int> order = DissectionSystems(scene());
    const std::vector<NDissectionTile> built = tiles(dissect::kSystems);
    ASSERT_EQ(built.size(), order.size());
    // Tiles follow DissectionSystems order, so the first tile is the system of the first loaded
    // object. Each tile's mask is the single bit of its system index.
    EXPECT_EQ(order.front(), SystemIndex(scene().objects.front()->systemMask));
    for (size_t t = 0; t < built.size(); ++t)
    {
        EXPECT_EQ(built[t].title, s_model->Systems().DisplayName(order[t]));
        EXPECT_EQ(built[t].systemMask, 1u << order[t]);
    }
}

TEST_F(Dissection, MarksFollowTheSelectionAtEveryLevel)
{
    const int32_t left = loadedNamed(u"O. humerus 1");
    ASSERT_GE(left, 0);
    NStateArray only(scene().LoadedCount());
    only.Set(left, 1);
    m_document->SetSelection(only);
    const int32_t group = m_document->GroupOf(left);
    const std::vector<int> order = DissectionSystems(scene());
    // Marks are laid out in tile order, so the skeleton's mark sits at its position in the
    // first-occurrence order, not at its system index.
    const int skel = static_cast<int>(
      std::find(order.begin(), order.end(), SystemIndex(kSystemSkel)) - order.begin());
    ASSERT_LT(skel, static_cast<int>(order.size()));

    const struct
    {
        int level;
        int32_t marked;
    } cases[] = { { dissect::kSystems, skel },
                  { dissect::kGroups, group },
                  { dissect::kObjects, left } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        const std::vector<uint8_t> marks =
          DissectionMarks(scene(), groups(), c.level, dissect::kTileLimit);
        ASSERT_EQ(marks.size(), static_cast<size_t>(dissect::kTileLimit));
        std::vector<uint8_t> expected(marks.size(), 0);
        // An item whose tile number is past the limit has no tile and no mark, so the expected
        // vector stays all zero in that case.
        if (c.marked < dissect::kTileLimit)
        {
            expected[static_cast<size_t>(c.marked)] = 1;
        }
        EXPECT_EQ(marks, expected);
    }
}

TEST_F(Dissection, ATileClickedTwiceSwitchesItsItemOffAndOnAgain)
{
    const int32_t all = scene().LoadedCount();
    const int32_t left = loadedNamed(u"O. humerus 1");
    const int32_t group = m_document->GroupOf(left);
    NSwitchItemRequest click;
    click.kind = dissect::kGroups;
    click.number = group;
    click.fromDissection = true;
    // The history position is noted so the test can show the clicks added entries of their own.
    const int32_t entriesBefore = m_document->History().Current();

    // A group click toggles its item: the first click deselects the humerus pair, and the second
    // selects it again.
    ASSERT_TRUE(CarryOutSwitchItem(*m_document, click));
    EXPECT_EQ(selectedCount(), all - 2) << "the pair became ghosts";
    EXPECT_EQ(scene().selection.Get(left), 0);
    ASSERT_TRUE(CarryOutSwitchItem(*m_document, click));
    EXPECT_EQ(selectedCount(), all);
    EXPECT_NE(m_document->History().Current(), entriesBefore) << "each click is recorded";
    // One undo takes back only the second click, which proves each click made its own history
    // entry.
    ASSERT_TRUE(m_document->Undo());
    EXPECT_EQ(selectedCount(), all - 2) << "one entry per click";

    // Select Exclusive: the item alone.
    click.single = true;
    ASSERT_TRUE(CarryOutSwitchItem(*m_document, click));
    EXPECT_EQ(selectedCount(), 2);
    EXPECT_EQ(scene().selection.Get(left), 1);
}

TEST_F(Dissection, RequestsNameTheirItemByLevelOrByGroup)
{
    const int32_t all = scene().LoadedCount();
    const int32_t right = loadedNamed(u"O. humerus 2");
    const struct
    {
        const char* name;
        NSwitchItemRequest request;
        bool carriedOut;
        int32_t selectedAfter;
    } cases[] = {
        { "system tile 0", { dissect::kSystems, 0, false, true }, true, -1 },
        { "object tile", { dissect::kObjects, 5, false, true }, true, all - 1 },
        { "part menu hide", { dissect::kObjects, right, false, false, true, true }, true, all - 2 },
        { "tile past the end", { dissect::kGroups, 100000, false, true }, false, all },
        { "level outside", { 7, 0, false, true }, false, all },
        { "a tree request is not ours", { dissect::kGroups, 0 }, false, all },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from everything selected, so selectedAfter is an absolute count.
        m_document->SelectAll(true);
        EXPECT_EQ(CarryOutSwitchItem(*m_document, c.request), c.carriedOut);
        // A selectedAfter of -1 marks the system case. Its expected count depends on the model, so
        // it is computed from the objects of system tile 0.
        if (c.selectedAfter >= 0)
        {
            EXPECT_EQ(selectedCount(), c.selectedAfter);
        }
        else
        {
            const std::vector<int32_t> system =
              DissectionItemObjects(scene(), groups(), dissect::kSystems, 0);
            EXPECT_EQ(selectedCount(), all - static_cast<int32_t>(system.size()));
        }
        // The request travels as a notification's two values.
        EXPECT_EQ(SwitchItemRequestOf(c.request.number, SwitchItemValue(c.request)), c.request);
    }
}

// Systems come in the order in which they first occur among the loaded objects: when
// the nerves come first, tile 0 is the nerves and clicking it switches them.
TEST(DissectionSystems, FollowTheFirstLoadedObjectOfEachSystem)
{
    SetCurrentLanguage(0);
    const struct
    {
        const char16_t* name;
        uint32_t mask;
    } objects[] = { { u"N. ulnaris 1", 1u << 8 },
                    { u"N. ulnaris 2", 1u << 8 },
                    { u"O. humerus 1", kSystemSkel },
                    { u"M. biceps brachii 1", kSystemMusc },
                    { u"N. medianus 1", 1u << 8 } };
    std::vector<std::unique_ptr<NMesh>> meshes;
    NScene scene;
    // There are eight catalog slots for five objects. Slots 0, 1 and 7 stay unused, so they must
    // read 0 in any tile.
    scene.view.states = NStateArray(8);
    for (size_t i = 0; i < std::size(objects); ++i)
    {
        auto mesh = std::make_unique<NMesh>();
        mesh->name = objects[i].name;
        mesh->systemMask = objects[i].mask;
        // Objects sit at slots i + 2, so loaded index and catalog slot always differ, and any
        // mix-up between the two fails the checks.
        mesh->slot = static_cast<int32_t>(i) + 2;
        scene.view.states.Set(mesh->slot, kStateShown | kStateSelected);
        scene.objects.push_back(mesh.get());
        meshes.push_back(std::move(mesh));
    }
    scene.selection = NStateArray(scene.LoadedCount());
    scene.selection.Set(-1, 1);
    // The two ulnaris nerves share group 0; each other object has a group of its own.
    const std::vector<int32_t> groups = { 0, 0, 1, 2, 3 };

    // The order comes from first occurrence: a nerve at loaded index 0, a skeleton object at 2 and
    // a muscle at 3 give systems 8, 1, 4. The medianus nerve at index 4 adds nothing new.
    EXPECT_EQ(DissectionSystems(scene), (std::vector<int>{ 8, 1, 4 }));
    // System tile 0 is the nerves, so its objects are loaded indices 0, 1 and 4, including the
    // late medianus.
    EXPECT_EQ(DissectionItemObjects(scene, groups, dissect::kSystems, 0),
              (std::vector<int32_t>{ 0, 1, 4 }));
    NSystemTable systems;
    const std::vector<NDissectionTile> built =
      MakeDissectionTiles(scene, groups, systems, dissect::kSystems, false);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0].title, systems.DisplayName(8));
    EXPECT_EQ(built[0].systemMask, 1u << 8);
    // Nerves selected, the other objects ghosts, the unused slots 0.
    EXPECT_EQ(built[0].view.states.Get(2), kStateShown | kStateSelected);
    EXPECT_EQ(built[0].view.states.Get(4), kStateShown);
    EXPECT_EQ(built[0].view.states.Get(6), kStateShown | kStateSelected);
    EXPECT_EQ(built[0].view.states.Get(0), 0);

    // Tile 3 lies past the three systems and yields an empty list rather than failing.
    EXPECT_EQ(DissectionItemObjects(scene, groups, dissect::kSystems, 3), std::vector<int32_t>{});
    EXPECT_EQ(DissectionItemObjects(scene, groups, dissect::kGroups, 0),
              (std::vector<int32_t>{ 0, 1 }));
    // The last argument caps the tiles at two, although the scene has four groups.
    EXPECT_EQ(MakeDissectionTiles(scene, groups, systems, dissect::kGroups, false, 2).size(), 2u);
}

} // namespace
} // namespace corvane

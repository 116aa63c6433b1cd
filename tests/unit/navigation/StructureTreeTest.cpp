// The structure tree as plain data: the object side rule, entry names, which entries a
// scene gives and in which order, their check states, and what a click asks the
// document to do.
#include "model/NMesh.h"
#include "model/NSystemTable.h"
#include "navigation/NStructureTree.h"
#include "navigation/ObjectSide.h"
#include "navigation/TreeActions.h"
#include "views/NDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

TEST(ObjectSide, FollowsTheExtentAgainstItsWidth)
{
    struct Case
    {
        const char* name;
        float x0;
        float x1;
        NObjectSide expected;
    };
    const Case cases[] = {
        { "wholly left", 5.0f, 40.0f, NObjectSide::Left },
        { "wholly right", -40.0f, -5.0f, NObjectSide::Right },
        { "just left of the midline, narrow", 0.1f, 0.3f, NObjectSide::Left },
        { "just right of the midline, narrow", -0.3f, -0.1f, NObjectSide::Right },
        { "vertebra a little off the midline", -37.4f, 32.2f, NObjectSide::Neither },
        { "symmetric", -10.0f, 10.0f, NObjectSide::Neither },
        { "nasal bone mostly left", -2.71f, 6.93f, NObjectSide::Left },
        { "muscle reaching over the midline to the right", -62.8f, 0.5f, NObjectSide::Right },
        { "touching the midline from the left", 0.0f, 20.0f, NObjectSide::Left },
        { "a point on the midline", 0.0f, 0.0f, NObjectSide::Neither },
        { "reversed extent", 5.0f, -5.0f, NObjectSide::Neither },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ObjectSideOfExtent(c.x0, c.x1), c.expected);
    }
}

std::unique_ptr<NMesh> meshWithXs(const std::vector<float>& xs)
{
    auto mesh = std::make_unique<NMesh>();
    for (const float x : xs)
    {
        mesh->positions.push_back({ x, 0.0f, 0.0f });
    }
    return mesh;
}

TEST(ObjectSide, LeavesOutStrayPiecesButNotHalves)
{
    // A right cartilage with a speck of five vertices far on the left.
    std::vector<float> xs;
    for (int i = 0; i < 95; ++i)
    {
        xs.push_back(-110.0f + static_cast<float>(i));
    }
    for (int i = 0; i < 5; ++i)
    {
        xs.push_back(100.0f + static_cast<float>(i));
    }
    auto stray = meshWithXs(xs);
    float x0 = 0.0f;
    float x1 = 0.0f;
    ASSERT_TRUE(ObjectXExtent(*stray, x0, x1));
    EXPECT_FLOAT_EQ(x0, -110.0f);
    EXPECT_FLOAT_EQ(x1, -16.0f);
    EXPECT_EQ(ObjectSideOf(*stray), NObjectSide::Right);
    EXPECT_EQ(stray->side, static_cast<int8_t>(NObjectSide::Right)) << "kept with the mesh";

    // A midline muscle in two equal halves far apart keeps its whole extent.
    xs.clear();
    for (int i = 0; i < 50; ++i)
    {
        xs.push_back(-40.0f + 0.1f * static_cast<float>(i));
        xs.push_back(35.0f + 0.1f * static_cast<float>(i));
    }
    auto halves = meshWithXs(xs);
    ASSERT_TRUE(ObjectXExtent(*halves, x0, x1));
    EXPECT_FLOAT_EQ(x0, -40.0f);
    EXPECT_NEAR(x1, 39.9f, 1e-4);
    EXPECT_EQ(ObjectSideOf(*halves), NObjectSide::Neither);

    auto empty = meshWithXs({});
    EXPECT_FALSE(ObjectXExtent(*empty, x0, x1));
    EXPECT_EQ(ObjectSideOf(*empty), NObjectSide::Neither);
}

TEST(StructureTree, NamesMembersWithTheirSide)
{
    struct Case
    {
        const char16_t* anatomical;
        const char16_t* objectName;
        NObjectSide side;
        const char16_t* expected;
    };
    const Case cases[] = {
        { u"", u"O. humerus 1", NObjectSide::Left, u"humerus - L" },
        { u"", u"O. humerus 1", NObjectSide::Neither, u"humerus 1" },
        { u"", u"O. humerus 2", NObjectSide::Right, u"humerus - R" },
        { u"", u"O. humerus 2", NObjectSide::Left, u"humerus 2 - L" },
        { u"Os parietale", u"O. os parietale 1", NObjectSide::Left, u"Os parietale - L" },
        { u"vertebra_cervicis_4",
          u"O. vertebrae cervicis 4",
          NObjectSide::Neither,
          u"vertebra cervicis 4" },
        { u"", u"M_anconeus_L", NObjectSide::Neither, u"anconeus L" },
        { u"",
          u"L. discus_intervertebralis_lumborum_5",
          NObjectSide::Neither,
          u"discus intervertebralis lumborum 5" },
        { u"", u"1", NObjectSide::Left, u" - L" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.objectName,
                                 c.objectName + std::char_traits<char16_t>::length(c.objectName)));
        EXPECT_EQ(TreeMemberName(c.anatomical, c.objectName, c.side), c.expected);
    }
}

TEST(StructureTree, NamesGroupsInLatinOrTranslated)
{
    const NTreeNaming latin{ false, 1 };
    const NTreeNaming german{ true, 1 };
    EXPECT_EQ(TreeGroupName(u"O. humerus 1", kSystemSkel, latin), u"humerus");
    EXPECT_EQ(TreeGroupName(u"O. humerus 1", kSystemSkel, german), u"Oberarmknochen");
    EXPECT_EQ(TreeSystemName(1, 0), u"Bones");
}

// A catalog of named meshes, each on the side its x range says, resolved by index.
class FakeCatalog : public NObjectResolver
{
  public:
    struct Object
    {
        const char16_t* name;
        uint32_t system;
        float x0;
        float x1;
    };
    explicit FakeCatalog(const std::vector<Object>& objects)
    {
        for (const Object& o : objects)
        {
            auto mesh = std::make_unique<NMesh>();
            mesh->positions = { { o.x0, 0, 0 }, { o.x1, 1, 1 } };
            mesh->name = o.name;
            mesh->systemMask = o.system;
            m_meshes.push_back(std::move(mesh));
        }
    }
    int32_t ObjectCount() const override
    {
        return static_cast<int32_t>(m_meshes.size());
    }
    NMesh* Resolve(int32_t index) override
    {
        NMesh* mesh = m_meshes[static_cast<size_t>(index)].get();
        mesh->slot = index;
        return mesh;
    }

  private:
    std::vector<std::unique_ptr<NMesh>> m_meshes;
};

NViewState viewOfAll(int32_t count, bool selected)
{
    NViewState view{ NStateArray(count) };
    view.states.Set(-1, selected ? 3 : 1);
    return view;
}

// Skin, two humeri, the ulna alone, a vertebra group of three and a muscle, out of order.
const std::vector<FakeCatalog::Object> kSmallBody = {
    { u"cutis 1", kSystemSkin, -100, 100 },
    { u"O. ulna 1", kSystemSkel, 20, 40 },
    { u"O. humerus 1", kSystemSkel, 20, 40 },
    { u"O. humerus 2", kSystemSkel, -40, -20 },
    { u"M. biceps 1", kSystemMusc, 20, 40 },
    { u"O. vertebrae cervicis 1", kSystemSkel, -20, 19 },
    { u"O. vertebrae cervicis 2", kSystemSkel, -20, 19 },
    { u"O. vertebrae cervicis 3", kSystemSkel, -20, 19 },
};

struct TreeFixture
{
    FakeCatalog catalog{ kSmallBody };
    NDocument document{ &catalog };
    NStructureTree tree;

    TreeFixture()
    {
        document.SetCurrentView(viewOfAll(catalog.ObjectCount(), true));
        build();
    }
    void build()
    {
        tree.Build(document.CurrentScene(), document.GroupNumbers(), NTreeNaming{ false, 0 });
    }
    std::vector<std::u16string> outline() const
    {
        std::vector<std::u16string> lines;
        for (const NTreeNode& node : tree.Nodes())
        {
            lines.push_back(std::u16string(static_cast<size_t>(node.depth), u' ') + node.text);
        }
        return lines;
    }
};

TEST(StructureTree, ListsSystemsGroupsAndMembersInOrder)
{
    TreeFixture f;
    const std::vector<std::u16string> expected = {
        u"Skin",
        u"Bones",
        u" humerus",
        u"  humerus - L",
        u"  humerus - R",
        u" ulna",
        u" vertebrae cervicis",
        u"  vertebrae cervicis 1",
        u"  vertebrae cervicis 2",
        u"  vertebrae cervicis 3",
        u"Muscles",
        u" biceps",
    };
    EXPECT_EQ(f.outline(), expected);
    const auto& nodes = f.tree.Nodes();
    EXPECT_EQ(nodes[0].objects, std::vector<int32_t>{ 0 }) << "the skin system stands for skin";
    EXPECT_EQ(f.tree.FirstGroupNode(), 2);
    EXPECT_EQ(f.tree.GroupNode(f.document.GroupOf(1)), 5);
    EXPECT_EQ(f.tree.MemberNode(3), 4);
    EXPECT_EQ(f.tree.MemberNode(1), -1) << "a group of one has no member entries";
    EXPECT_EQ(f.tree.SystemNode(4), 10);
    EXPECT_EQ(f.tree.SystemNode(2), -1);
}

TEST(StructureTree, ChecksEntriesWithASelectedObject)
{
    TreeFixture f;
    // Only the right humerus.
    NStateArray only(f.document.CurrentScene().LoadedCount());
    only.Set(3, 1);
    ASSERT_TRUE(f.document.SetSelection(only));
    const std::vector<uint8_t> states = f.tree.CheckStates(f.document.CurrentScene());
    const std::vector<uint8_t> expected = { 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(states, expected);
}

TEST(StructureTree, ClicksSwitchItemsWithOneHistoryEntryEach)
{
    TreeFixture f;
    NDocument& d = f.document;
    const auto selected = [&d]
    {
        const NStateArray& s = d.CurrentScene().selection;
        return std::vector<uint8_t>(s.Data(), s.Data() + s.Count());
    };
    const int32_t vertebrae = d.GroupOf(5);
    const int32_t serial = static_cast<int32_t>(d.History().CurrentSerial());

    // Everything selected: a group click deselects the whole group.
    ASSERT_TRUE(SwitchTreeItem(d, NTreeKind::Group, vertebrae, false));
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 1, 1, 1, 1, 1, 0, 0, 0 }));
    ASSERT_TRUE(SwitchTreeItem(d, NTreeKind::Group, vertebrae, false));
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 1, 1, 1, 1, 1, 1, 1, 1 }));
    // A member inverts its own object.
    ASSERT_TRUE(SwitchTreeItem(d, NTreeKind::Member, 6, false));
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 1, 1, 1, 1, 1, 1, 0, 1 }));
    // Single mode leaves the item alone selected.
    ASSERT_TRUE(SwitchTreeItem(d, NTreeKind::System, SystemIndex(kSystemMusc), true));
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 0, 0, 0, 0, 1, 0, 0, 0 }));
    ASSERT_TRUE(SwitchTreeItem(d, NTreeKind::Member, 2, true));
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 0, 0, 1, 0, 0, 0, 0, 0 }));
    EXPECT_FALSE(SwitchTreeItem(d, NTreeKind::Member, 2, true)) << "nothing to change";
    ASSERT_TRUE(InvertSelection(d));
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 1, 1, 0, 1, 1, 1, 1, 1 }));
    EXPECT_FALSE(SwitchTreeItem(d, NTreeKind::Member, 99, false));
    EXPECT_FALSE(SwitchTreeItem(d, NTreeKind::Group, -1, false));
    EXPECT_EQ(static_cast<int32_t>(d.History().CurrentSerial()), serial + 6);

    // Undo steps back one click.
    ASSERT_TRUE(d.Undo());
    EXPECT_EQ(selected(), (std::vector<uint8_t>{ 0, 0, 1, 0, 0, 0, 0, 0 }));
}

TEST(StructureTree, SwitchesOneSideOfAnItem)
{
    TreeFixture f;
    NDocument& d = f.document;
    const int32_t bones = SystemIndex(kSystemSkel);
    ASSERT_TRUE(SwitchTreeSide(d, NTreeKind::System, bones, NObjectSide::Left));
    // The left humerus and the ulna go; the right humerus and the vertebrae stay.
    const NStateArray& s = d.CurrentScene().selection;
    EXPECT_EQ(std::vector<uint8_t>(s.Data(), s.Data() + s.Count()),
              (std::vector<uint8_t>{ 1, 0, 0, 1, 1, 1, 1, 1 }));
    ASSERT_TRUE(SwitchTreeSide(d, NTreeKind::Group, d.GroupOf(5), NObjectSide::Neither));
    EXPECT_EQ(std::vector<uint8_t>(s.Data(), s.Data() + s.Count()),
              (std::vector<uint8_t>{ 1, 0, 0, 1, 1, 0, 0, 0 }));
    EXPECT_FALSE(SwitchTreeSide(d, NTreeKind::Group, d.GroupOf(5), NObjectSide::Left))
      << "no vertebra lies on the left";
}

TEST(StructureTree, MembersBeyond1024ObjectsSwitchTheirOwnObject)
{
    std::vector<FakeCatalog::Object> objects;
    std::vector<std::u16string> names;
    for (int i = 0; i < 1500; ++i)
    {
        names.push_back(u"O. costa " + std::u16string(1, static_cast<char16_t>(u'a' + (i % 3))) +
                        u" " + std::u16string(1, static_cast<char16_t>(u'0' + (i % 10))));
    }
    for (int i = 0; i < 1500; ++i)
    {
        objects.push_back({ names[static_cast<size_t>(i)].c_str(), kSystemSkel, -10, 10 });
    }
    FakeCatalog catalog(objects);
    NDocument document(&catalog);
    document.SetCurrentView(viewOfAll(1500, false));
    NStructureTree tree;
    tree.Build(document.CurrentScene(), document.GroupNumbers(), NTreeNaming{ false, 0 });
    for (const int32_t j : { 0, 1023, 1024, 1025, 1499 })
    {
        SCOPED_TRACE(j);
        const int32_t node = tree.MemberNode(j);
        ASSERT_GE(node, 0);
        const NTreeNode& member = tree.Nodes()[static_cast<size_t>(node)];
        ASSERT_EQ(member.kind, NTreeKind::Member);
        ASSERT_TRUE(SwitchTreeItem(document, member.kind, member.number, false));
        EXPECT_EQ(document.CurrentScene().selection.CountNonZero(), 1);
        EXPECT_EQ(document.CurrentScene().selection.Get(j), 1);
        EXPECT_EQ(tree.CheckStates(document.CurrentScene())[static_cast<size_t>(node)], 1);
        ASSERT_TRUE(SwitchTreeItem(document, member.kind, member.number, false));
    }
}

} // namespace
} // namespace corvane

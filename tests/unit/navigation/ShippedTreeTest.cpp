// The object side rule and the structure tree over the data set the build made from the
// real source meshes. Skipped when the build was configured without it.
#include "model/NMesh.h"
#include "model/NModel.h"
#include "navigation/NStructureTree.h"
#include "navigation/ObjectSide.h"
#include "views/CatalogStartup.h"
#include "views/NDocument.h"

#include "ShippedModel.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane
{
namespace
{

class ShippedTree : public testing::ShippedModelTest
{
  protected:
    static void SetUpTestSuite()
    {
        ShippedModelTest::SetUpTestSuite();
        if (s_model != nullptr)
        {
            s_scene = new NScene;
            OpenFirstStartView(*s_scene, *s_model);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_scene;
        s_scene = nullptr;
        ShippedModelTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ShippedModelTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        ASSERT_GT(s_scene->LoadedCount(), 0);
    }

    static inline NScene* s_scene = nullptr;
};

// The bones, cartilages, ligaments and muscles of the first 515 structures (objects 5 to
// 519) come first in the table; the whole-body rows after them add structures of one
// side only (a left-only part, an organ's vessel) whose side is just where they lie.
constexpr int32_t kFirstWholeBodyObject = 520;

// Paired structures are named "... 1" on the left and "... 2" on the right; every other
// structure of the skeleton and muscles lies about the midline.
TEST_F(ShippedTree, EveryPairedObjectGetsItsSideAndNoOtherOneDoes)
{
    int paired = 0;
    for (int32_t i = 0; i < s_scene->LoadedCount(); ++i)
    {
        NMesh* mesh = s_scene->objects[static_cast<size_t>(i)];
        const std::string name(mesh->name.begin(), mesh->name.end());
        SCOPED_TRACE(name);
        NObjectSide expected = NObjectSide::Neither;
        if (mesh->pairedMark != 0)
        {
            ++paired;
            ASSERT_TRUE(name.ends_with('1') || name.ends_with('2'));
            expected = name.ends_with('1') ? NObjectSide::Left : NObjectSide::Right;
        }
        else if (s_scene->CatalogIndex(i) >= kFirstWholeBodyObject)
        {
            continue;
        }
        EXPECT_EQ(ObjectSideOf(*mesh), expected);
    }
    EXPECT_GT(paired, 400);
}

TEST_F(ShippedTree, ShowsPairsWithTheirSideAndMidlineBonesWithout)
{
    NStructureTree tree;
    NDocument document;
    NScene scene;
    scene.CopyFrom(*s_scene);
    document.OpenScene(std::move(scene));
    tree.Build(document.CurrentScene(), document.GroupNumbers(), NTreeNaming{ false, 0 });
    int members = 0;
    bool sawVertebra = false;
    bool sawLeftHumerus = false;
    for (const NTreeNode& node : tree.Nodes())
    {
        const std::string text(node.text.begin(), node.text.end());
        EXPECT_NE(node.systemIndex, 0) << "no skin in the first-start view";
        if (node.kind != NTreeKind::Member)
        {
            continue;
        }
        ++members;
        const NMesh& mesh = *document.CurrentScene().objects[static_cast<size_t>(node.number)];
        const bool sided = text.ends_with(" - L") || text.ends_with(" - R");
        if (mesh.pairedMark != 0 ||
            document.CurrentScene().CatalogIndex(node.number) < kFirstWholeBodyObject)
        {
            EXPECT_EQ(sided, mesh.pairedMark != 0) << text;
        }
        sawVertebra = sawVertebra || text == "Vertebra thoracica VI";
        sawLeftHumerus = sawLeftHumerus || text == "Humerus - L";
    }
    EXPECT_GT(members, 400);
    EXPECT_TRUE(sawVertebra);
    EXPECT_TRUE(sawLeftHumerus);
}

} // namespace
} // namespace corvane

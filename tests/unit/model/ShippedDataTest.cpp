// Checks the data set the build made from the real source meshes. Skipped when the
// build was configured without it.

#include "model/NGroups.h"
#include "model/NModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace corvane
{
namespace
{

namespace fs = std::filesystem;

class ShippedData : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        const std::string program = CORVANE_PROGRAM_DIR;
        if (!fs::exists(program + kObjectTableFile))
        {
            return;
        }
        auto tables = ReadShippedTables(program);
        ASSERT_TRUE(tables.ok()) << tables.error();
        s_tables = tables.value();
        // CTest runs each test in its own process, in parallel: one folder per process.
        s_unpackFolder = (fs::temp_directory_path() /
                          ("corvane-model-shipped-" + std::to_string(getpid())) / "")
                             .string();
        fs::remove_all(s_unpackFolder);
        s_model = new NModel;
        s_model->LoadModel(s_tables, program, s_unpackFolder, "");
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        s_model = nullptr;
        if (!s_unpackFolder.empty())
        {
            fs::remove_all(s_unpackFolder);
        }
    }
    void SetUp() override
    {
        if (s_model == nullptr)
        {
            GTEST_SKIP() << "the data set was not built (CORVANE_BUILD_DATA=OFF)";
        }
    }

    static inline std::shared_ptr<const NShippedTables> s_tables;
    static inline NModel* s_model = nullptr;
    static inline std::string s_unpackFolder;
};

TEST_F(ShippedData, HoldsEveryStructureOnceBetweenThePlaceholders)
{
    const NModel& model = *s_model;
    EXPECT_EQ(model.ObjectCount(), 2511);
    EXPECT_EQ(model.MeshSlotCount(), 520);
    std::map<uint8_t, int> flags;
    int withGeometry = 0;
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        ++flags[r.flags & ~kObjectByteIndices];
        withGeometry += r.vertexBytes != 0 ? 1 : 0;
        EXPECT_EQ(r.vertexBytes != 0, i >= 5 && i < 520) << i;
        EXPECT_EQ(r.texBytes, 0u);
        EXPECT_EQ(r.HasByteIndices(), r.vertexBytes != 0 && r.VertexCount() <= 256) << i;
        EXPECT_LE(r.VertexCount(), 65535u);
    }
    EXPECT_EQ(withGeometry, 515);
    EXPECT_EQ(flags[kObjectDeleted], 5 + 1991);
    EXPECT_EQ(flags[kObjectPaired] + flags[0], 515);
    EXPECT_EQ(model.Names(7)[kNameObject], s_tables->names[7][kNameObject]);
    EXPECT_EQ(model.Materials()[2].textureName, u"bigboneA.jpg");
    EXPECT_EQ(model.Materials()[2].textureId, 0);
}

TEST_F(ShippedData, EveryGroupHasALatinBaseName)
{
    const NModel& model = *s_model;
    for (int32_t group = 0; group < model.GroupCount(); ++group)
    {
        const std::u16string base = model.GroupBaseName(group);
        EXPECT_FALSE(base.empty()) << group;
        for (const char16_t c : base)
        {
            EXPECT_TRUE((c >= u'a' && c <= u'z') || c == u' ') << "group " << group;
        }
    }
    // Left and right partners share their group.
    const auto names = model.ObjectNameList();
    const auto find = [&](std::u16string_view name)
    { return static_cast<int32_t>(std::find(names.begin(), names.end(), name) - names.begin()); };
    const int32_t left = find(u"O. humerus 1");
    const int32_t right = find(u"O. humerus 2");
    ASSERT_LT(left, model.ObjectCount());
    ASSERT_LT(right, model.ObjectCount());
    EXPECT_EQ(model.GroupList().Item(left), model.GroupList().Item(right));
    EXPECT_EQ(model.GroupBaseName(model.GroupList().Item(left)), u"humerus");
}

TEST_F(ShippedData, EveryMeshReadsBackInsideItsBox)
{
    NModel& model = *s_model;
    EXPECT_GT(model.UnpackedSize(), 1000);
    for (int32_t i = 5; i < model.MeshSlotCount(); ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        NMesh* mesh = model.GetMesh(i);
        ASSERT_NE(mesh, nullptr) << i;
        ASSERT_EQ(mesh->TriangleCount(), r.TriangleCount()) << i;
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size()) << i;
        const auto box = mesh->BoundingBox();
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(
          *box,
          (NBox{ r.boxMin[0], r.boxMin[1], r.boxMin[2], r.boxMax[0], r.boxMax[1], r.boxMax[2] }))
          << i;
    }
    model.EndMeshReading();
}

} // namespace
} // namespace corvane

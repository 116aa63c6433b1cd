// Checks the data set the build made from the real source meshes. Skipped when the
// build was configured without it.

#include "model/NGroups.h"
#include "model/NModel.h"

#include "ShippedModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace corvane
{
namespace
{

// Objects 5 .. kFirstSetEnd - 1 are the structures of the first, 515-mesh set, in
// their old order; the whole-body structures follow up to kStructureEnd.
constexpr int32_t kFirstSetEnd = 5 + 515;
constexpr int32_t kStructureEnd = 5 + 1683;

NBox boxOf(const NObjectRecord& r)
{
    return { r.boxMin[0], r.boxMin[1], r.boxMin[2], r.boxMax[0], r.boxMax[1], r.boxMax[2] };
}

float centreX(const NObjectRecord& r)
{
    return (r.boxMin[0] + r.boxMax[0]) / 2.0f;
}

using ShippedData = testing::ShippedModelTest;

TEST_F(ShippedData, HoldsEveryStructureOnceBetweenThePlaceholders)
{
    const NModel& model = *s_model;
    EXPECT_EQ(model.ObjectCount(), 2511);
    EXPECT_EQ(model.MeshSlotCount(), kStructureEnd);
    std::map<uint8_t, int> flags;
    int withGeometry = 0;
    int structuresWithoutGeometry = 0;
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        ++flags[r.flags & ~kObjectByteIndices];
        withGeometry += r.vertexBytes != 0 ? 1 : 0;
        if (i < 5 || i >= kStructureEnd)
        {
            EXPECT_EQ(r.vertexBytes, 0u) << i;
        }
        else if (r.vertexBytes == 0)
        {
            // A structure of the first set that the whole-body set lacks keeps its index.
            EXPECT_TRUE(r.IsDeleted()) << i;
            EXPECT_LT(i, kFirstSetEnd) << i;
            ++structuresWithoutGeometry;
        }
        EXPECT_EQ(r.texBytes, 0u);
        EXPECT_EQ(r.HasByteIndices(), r.vertexBytes != 0 && r.VertexCount() <= 256) << i;
        EXPECT_LE(r.VertexCount(), 65535u);
    }
    EXPECT_EQ(structuresWithoutGeometry, 5);
    EXPECT_EQ(withGeometry, kStructureEnd - 5 - 5);
    EXPECT_EQ(flags[kObjectDeleted] + flags[kObjectDeleted | kObjectPaired],
              5 + 5 + (2511 - kStructureEnd));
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
        if (r.vertexBytes == 0 || (r.contentId & kSystemSkin) != 0)
        {
            continue; // no geometry, or skin, which the program never reads
        }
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

TEST_F(ShippedData, WholeBodyStructuresAreNamedAndLieInsideTheBody)
{
    const NModel& model = *s_model;
    const auto names = model.ObjectNameList();
    const auto skin = std::find(names.begin(), names.end(), u"I. cutis");
    ASSERT_NE(skin, names.end());
    const NBox body = boxOf(*model.ObjectRecord(static_cast<int32_t>(skin - names.begin())));
    // The hair of the head stands a little above the skin.
    const float margin = 15.0f;
    for (int32_t i = 5; i < kStructureEnd; ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        const NObjectNames& n = model.Names(i);
        SCOPED_TRACE(std::string(n[kNameObject].begin(), n[kNameObject].end()));
        EXPECT_FALSE(n[kNameObject].empty());
        EXPECT_FALSE(n[kNameWikiEn].empty());
        EXPECT_FALSE(n[kNameAnatomical].empty());
        EXPECT_NE(r.contentId, 0u);
        EXPECT_EQ(r.contentId & (r.contentId - 1), 0u) << "one system per structure";
        if (r.vertexBytes == 0)
        {
            continue;
        }
        for (size_t c = 0; c < 3; ++c)
        {
            EXPECT_GE(r.boxMin[c], body[c] - margin) << "axis " << c;
            EXPECT_LE(r.boxMax[c], body[c + 3] + margin) << "axis " << c;
        }
    }
}

TEST_F(ShippedData, PairedStructuresLieOnTheirSideAndMirrorTheirPartner)
{
    // The body is not perfectly symmetric (the right kidney sits lower than the left):
    // partners' box centres, one mirrored in x, lie within this distance.
    const float tolerance = 25.0f;
    const NModel& model = *s_model;
    const auto names = model.ObjectNameList();
    std::map<std::u16string, int32_t> indexOf;
    for (int32_t i = 5; i < kStructureEnd; ++i)
    {
        indexOf[names[static_cast<size_t>(i)]] = i;
    }
    int pairs = 0;
    for (int32_t i = 5; i < kStructureEnd; ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        if (!r.IsPaired() || r.vertexBytes == 0)
        {
            continue;
        }
        const std::u16string& name = names[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        ASSERT_TRUE(name.back() == u'1' || name.back() == u'2');
        // +X is the body's left: a left object (final 1) lies at positive x.
        EXPECT_EQ(centreX(r) > 0.0f, name.back() == u'1') << "centre x " << centreX(r);
        if (name.back() != u'1')
        {
            continue;
        }
        const auto partner = indexOf.find(name.substr(0, name.size() - 1) + u"2");
        ASSERT_NE(partner, indexOf.end());
        const NObjectRecord& p = *model.ObjectRecord(partner->second);
        if (p.vertexBytes == 0)
        {
            continue;
        }
        ++pairs;
        float squared = 0.0f;
        for (size_t c = 0; c < 3; ++c)
        {
            const float a = (r.boxMin[c] + r.boxMax[c]) / 2.0f;
            const float b = (p.boxMin[c] + p.boxMax[c]) / 2.0f;
            const float d = c == 0 ? a + b : a - b;
            squared += d * d;
        }
        EXPECT_LE(std::sqrt(squared), tolerance);
    }
    EXPECT_GT(pairs, 600);
}

TEST_F(ShippedData, NoTwoStructuresShareTheirGeometry)
{
    NModel& model = *s_model;
    std::map<std::pair<uint32_t, uint32_t>, std::vector<int32_t>> bySize;
    for (int32_t i = 5; i < kStructureEnd; ++i)
    {
        const NObjectRecord& r = *model.ObjectRecord(i);
        if (r.vertexBytes != 0 && (r.contentId & kSystemSkin) == 0)
        {
            bySize[{ r.VertexCount(), r.TriangleCount() }].push_back(i);
        }
    }
    int compared = 0;
    for (const auto& [size, objects] : bySize)
    {
        for (size_t a = 0; a < objects.size(); ++a)
        {
            for (size_t b = a + 1; b < objects.size(); ++b)
            {
                const NMesh* first = model.GetMesh(objects[a]);
                const NMesh* second = model.GetMesh(objects[b]);
                ASSERT_NE(first, nullptr);
                ASSERT_NE(second, nullptr);
                ++compared;
                EXPECT_FALSE(first->positions == second->positions &&
                             first->triangles == second->triangles)
                  << "objects " << objects[a] << " and " << objects[b];
            }
        }
    }
    model.EndMeshReading();
    EXPECT_GT(compared, 0) << "no two meshes of one size: the check compared nothing";
}

} // namespace
} // namespace corvane

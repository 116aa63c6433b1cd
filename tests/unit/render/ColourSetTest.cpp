#include "render/ColourSystems.h"
#include "render/NColourSet.h"
#include "render/RenderMaterials.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;

namespace
{

void ExpectRgb(const std::array<float, 4>& c, float r, float g, float b)
{
    EXPECT_NEAR(c[0], r, 1e-4f);
    EXPECT_NEAR(c[1], g, 1e-4f);
    EXPECT_NEAR(c[2], b, 1e-4f);
}

void ExpectRgb(const std::array<float, 4>& c, const std::array<float, 3>& rgb)
{
    ExpectRgb(c, rgb[0], rgb[1], rgb[2]);
}

// A small scene: one entry per loaded object.
struct SceneFixture
{
    std::vector<uint32_t> masks;
    std::vector<int32_t> groups;
    std::vector<int32_t> materials;
    std::vector<NMaterial> catalog;
    NMaterial catalogDefault;
    int shift = 0;

    void Add(uint32_t mask, int32_t group, int32_t material = 0)
    {
        masks.push_back(mask);
        groups.push_back(group);
        materials.push_back(material);
    }
    ColourSetInput Input() const
    {
        return { masks, groups, materials, catalog, &catalogDefault, shift };
    }
};

} // namespace

TEST(ColourSystems, PlacementPermutationIsSeededAndStable)
{
    EXPECT_EQ(PlacementPermutation(0), std::vector<int>{});
    EXPECT_EQ(PlacementPermutation(1), (std::vector<int>{ 0 }));
    EXPECT_EQ(PlacementPermutation(2), (std::vector<int>{ 0, 1 }));
    EXPECT_EQ(PlacementPermutation(3), (std::vector<int>{ 1, 0, 2 }));
    EXPECT_EQ(PlacementPermutation(4), (std::vector<int>{ 0, 3, 1, 2 }));
    EXPECT_EQ(PlacementPermutation(5), (std::vector<int>{ 1, 4, 3, 0, 2 }));
    // A large n is still a permutation.
    std::vector<int> big = PlacementPermutation(300);
    std::vector<int> seen(300, 0);
    for (int p : big)
    {
        ASSERT_GE(p, 0);
        ASSERT_LT(p, 300);
        ++seen[static_cast<size_t>(p)];
    }
    for (int s : seen)
    {
        EXPECT_EQ(s, 1);
    }
}

TEST(ColourSystems, HsvHexconeConversion)
{
    struct Case
    {
        float h, s, v, r, g, b;
    };
    const Case cases[] = {
        { 50, 0.3f, 0.87f, 0.87f, 0.8265f, 0.609f }, // bones
        { 0, 0.45f, 0.82f, 0.82f, 0.451f, 0.451f },  // muscles after the wrap
        { 123, 0.0f, 0.9f, 0.9f, 0.9f, 0.9f },       // no saturation: grey
        { 120, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f },       // sector 2
        { 240, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f },       // sector 4
        { 300, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f },       // sector 5
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.h);
        const auto rgb = HsvToRgb(c.h, c.s, c.v);
        EXPECT_NEAR(rgb[0], c.r, 1e-4f);
        EXPECT_NEAR(rgb[1], c.g, 1e-4f);
        EXPECT_NEAR(rgb[2], c.b, 1e-4f);
    }
}

TEST(ColourSystems, SystemIndexAndEmphasis)
{
    EXPECT_EQ(SystemIndexOfMask(0), 0);
    EXPECT_EQ(SystemIndexOfMask(1), 0);
    EXPECT_EQ(SystemIndexOfMask(2), 1);
    EXPECT_EQ(SystemIndexOfMask(524288), 19);
    EXPECT_EQ(SystemIndexOfMask(2 | 16), 4);

    EXPECT_EQ(EmphasisSystem(0), kMaskSkel);
    EXPECT_EQ(EmphasisSystem(kMaskTeeth | kMaskCart), kMaskSkel);
    EXPECT_EQ(EmphasisSystem(kMaskSkel | kMaskLiga), kMaskLiga);
    EXPECT_EQ(EmphasisSystem(kMaskSkel | kMaskMusc | kMaskLiga), kMaskMusc);
    EXPECT_EQ(EmphasisSystem(kMaskNerv | kMaskBrai), kMaskNerv);

    // A mask without a row (skin) falls back to row 0.
    EXPECT_EQ(SystemColourRowFor(kMaskSkin).mask, kMaskSkel);
}

TEST(ColourSystems, GeneratedColoursAreOpaqueTwoSidedAndHalfAmbient)
{
    std::vector<NMaterial> out;
    out.emplace_back(); // colours are appended behind what is there
    GenerateSystemColours(kMaskSkel, 4, false, 0, out);
    ASSERT_EQ(out.size(), 5u);
    for (size_t i = 1; i < out.size(); ++i)
    {
        EXPECT_TRUE(IsOpaque(out[i]));
        EXPECT_EQ(out[i].twoSided, 1);
        ExpectRgb(out[i].colours[NMaterial::kDiffuse], 0.87f, 0.8265f, 0.609f);
        ExpectRgb(out[i].colours[NMaterial::kAmbient], 0.435f, 0.41325f, 0.3045f);
        ExpectRgb(out[i].colours[NMaterial::kSpecular], 0, 0, 0);
    }
    // With the shift setting the natural colours spread over the band (40° … 60°).
    std::vector<NMaterial> shifted;
    GenerateSystemColours(kMaskSkel, 2, false, 1, shifted);
    ExpectRgb(shifted[0].colours[NMaterial::kDiffuse], HsvToRgb(40 + 0.4f * 10, 0.3f, 0.87f));
    ExpectRgb(shifted[1].colours[NMaterial::kDiffuse], HsvToRgb(40 + 1.4f * 10, 0.3f, 0.87f));
}

TEST(NColourSet, BonesOnlyNaturalSetIsOneColourWhateverTheGroups)
{
    SceneFixture scene;
    scene.Add(kMaskSkel, 0);
    scene.Add(kMaskSkel, 1);
    scene.Add(kMaskSkel, 1);
    scene.Add(kMaskSkel, 2);
    NSceneColours colours;
    for (int32_t i = 0; i < 4; ++i)
    {
        const NMaterial& m = colours.ObjectMaterial(scene.Input(), 0, i);
        ExpectRgb(m.colours[NMaterial::kDiffuse], 0.87f, 0.8265f, 0.609f);
        ExpectRgb(m.colours[NMaterial::kAmbient], 0.435f, 0.41325f, 0.3045f);
    }
    // Three groups of one system share three generated colours.
    EXPECT_EQ(colours.Set(0).Colours().size(), 3u);
    EXPECT_EQ(colours.Set(0).Index(), (std::vector<int32_t>{ 0, 1, 1, 2 }));
    EXPECT_FALSE(colours.Set(1).IsBuilt()); // the other set is built only when needed
}

TEST(NColourSet, MusclesWrapAndTeethStayGrey)
{
    SceneFixture scene;
    scene.Add(kMaskMusc, 0);
    scene.Add(kMaskMusc, 1);
    scene.Add(kMaskTeeth, 2);
    scene.Add(kMaskTeeth, 3);
    NSceneColours colours;
    ExpectRgb(colours.ObjectMaterial(scene.Input(), 0, 0).colours[NMaterial::kDiffuse],
              0.82f,
              0.451f,
              0.451f);
    for (int set = 0; set < 2; ++set)
    {
        ExpectRgb(colours.ObjectMaterial(scene.Input(), set, 2).colours[NMaterial::kDiffuse],
                  0.9f,
                  0.9f,
                  0.9f);
        ExpectRgb(colours.ObjectMaterial(scene.Input(), set, 3).colours[NMaterial::kDiffuse],
                  0.9f,
                  0.9f,
                  0.9f);
    }
    // Teeth alone: the emphasis falls back to bones, so teeth are never spread.
    SceneFixture teeth;
    teeth.Add(kMaskTeeth, 0);
    teeth.Add(kMaskTeeth, 1);
    NSceneColours teethColours;
    ExpectRgb(teethColours.ObjectMaterial(teeth.Input(), 1, 1).colours[NMaterial::kDiffuse],
              0.9f,
              0.9f,
              0.9f);
}

TEST(NColourSet, SingleGroupGetsOneColourPerObject)
{
    SceneFixture scene;
    for (int i = 0; i < 3; ++i)
    {
        scene.Add(kMaskCart, 0);
    }
    NColourSet natural(false);
    natural.Build(scene.Input());
    EXPECT_EQ(natural.Colours().size(), 3u);
    EXPECT_EQ(natural.Index(), (std::vector<int32_t>{ 0, 1, 2 }));
    EXPECT_EQ(natural.MaterialOf(0), natural.MaterialOf(2));

    scene.shift = 1;
    NColourSet shifted(false);
    shifted.Build(scene.Input());
    EXPECT_NE(shifted.MaterialOf(0).colours[NMaterial::kDiffuse],
              shifted.MaterialOf(1).colours[NMaterial::kDiffuse]);
}

TEST(NColourSet, ColourisedBonesSpreadOverTheCircleInPlacementOrder)
{
    SceneFixture scene;
    scene.Add(kMaskSkel, 0);
    scene.Add(kMaskSkel, 1);
    scene.Add(kMaskSkel, 2);
    scene.Add(kMaskSkel, 0);
    NSceneColours colours;
    const float hues[] = { 168, 48, 288, 168 };
    for (int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const NMaterial& m = colours.ObjectMaterial(scene.Input(), 1, i);
        ExpectRgb(m.colours[NMaterial::kDiffuse], HsvToRgb(hues[i], 0.48f, 0.8f));
        ExpectRgb(m.colours[NMaterial::kSpecular], 0.1f, 0.1f, 0.1f);
    }
}

TEST(NColourSet, LigamentsTakeTheEmphasisFromBones)
{
    SceneFixture scene;
    scene.Add(kMaskSkel, 0);
    scene.Add(kMaskSkel, 1);
    scene.Add(kMaskLiga, 2);
    scene.Add(kMaskLiga, 3);
    scene.Add(kMaskLiga, 4);
    NSceneColours colours;
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(colours.ObjectMaterial(scene.Input(), 1, i),
                  colours.ObjectMaterial(scene.Input(), 0, i));
    }
    ExpectRgb(colours.ObjectMaterial(scene.Input(), 1, 2).colours[NMaterial::kDiffuse],
              HsvToRgb(168, 0.48f, 0.8f));
    ExpectRgb(colours.ObjectMaterial(scene.Input(), 1, 3).colours[NMaterial::kDiffuse],
              HsvToRgb(48, 0.48f, 0.8f));
    ExpectRgb(colours.ObjectMaterial(scene.Input(), 1, 4).colours[NMaterial::kDiffuse],
              HsvToRgb(288, 0.48f, 0.8f));
    // In the natural set the ligaments keep their own band: hue 40°.
    ExpectRgb(colours.ObjectMaterial(scene.Input(), 0, 2).colours[NMaterial::kDiffuse],
              HsvToRgb(40, 0.2f, 0.75f));
}

TEST(NColourSet, CatalogMaterialsForSkinAndOrganSystems)
{
    SceneFixture scene;
    NMaterial first;
    first.SetColour(NMaterial::kDiffuse, 0.1f, 0.2f, 0.3f, 0.5f);
    NMaterial second;
    second.SetColour(NMaterial::kDiffuse, 0.4f, 0.5f, 0.6f, 1.0f);
    second.textureId = 7;
    second.textureName = u"bigboneA.jpg";
    scene.catalog = { first, second };
    scene.catalogDefault.SetColour(NMaterial::kDiffuse, 0.7f, 0.7f, 0.7f, 1.0f);
    scene.Add(2048, 0, 1);       // heart, material 1
    scene.Add(2048, 0, 9);       // heart, material beyond the list: entry 0
    scene.Add(kMaskSkin, 1, -1); // skin with no material: the list's default
    scene.Add(kMaskSkel, 2, 1);  // a bone: generated colour with material 1's texture

    NSceneColours colours;
    for (int set = 0; set < 2; ++set)
    {
        EXPECT_EQ(colours.ObjectMaterial(scene.Input(), set, 0), second);
        EXPECT_EQ(colours.ObjectMaterial(scene.Input(), set, 1), first);
        EXPECT_EQ(colours.ObjectMaterial(scene.Input(), set, 2), scene.catalogDefault);
    }
    const NMaterial& bone = colours.ObjectMaterial(scene.Input(), 0, 3);
    ExpectRgb(bone.colours[NMaterial::kDiffuse], 0.87f, 0.8265f, 0.609f);
    EXPECT_EQ(bone.textureId, 7);
    EXPECT_EQ(bone.textureName, u"bigboneA.jpg");

    // Resolving the scene again empties both sets.
    colours.Invalidate();
    EXPECT_FALSE(colours.Set(0).IsBuilt());
    EXPECT_FALSE(colours.Set(1).IsBuilt());
}

TEST(NColourSet, GroupsOfMixedSystemsNeverIndexOutsideTheColours)
{
    // Group 0 starts with a bone but also holds a cartilage object; group 1 starts with
    // a cartilage object. Cartilage counts two groups, but only group 1 begins with it.
    SceneFixture scene;
    scene.Add(kMaskSkel, 0);
    scene.Add(kMaskCart, 0);
    scene.Add(kMaskCart, 1);
    scene.Add(kMaskSkel | kMaskCart, 2); // a mask of two systems begins group 2
    NColourSet set(false);
    set.Build(scene.Input());
    for (int32_t i = 0; i < 4; ++i)
    {
        const int32_t entry = set.Index()[static_cast<size_t>(i)];
        EXPECT_LT(entry, static_cast<int32_t>(set.Colours().size()));
        EXPECT_TRUE(IsOpaque(set.MaterialOf(i))); // default or generated, never garbage
    }
}

TEST(NColourSet, SparseGroupNumbersColourLikeDenseOnes)
{
    // Catalog-wide group numbers (large, with gaps) give the scene the same colours as
    // the dense numbering, and never size anything by the largest number.
    SceneFixture dense;
    SceneFixture sparse;
    const int32_t numbers[] = { 7, 2000000000, 7, 300 };
    const int32_t denseNumbers[] = { 0, 2, 0, 1 };
    for (int i = 0; i < 4; ++i)
    {
        sparse.Add(kMaskSkel, numbers[i]);
        dense.Add(kMaskSkel, denseNumbers[i]);
    }
    NColourSet a(true);
    NColourSet b(true);
    a.Build(dense.Input());
    b.Build(sparse.Input());
    EXPECT_EQ(a.Index(), b.Index());
    EXPECT_EQ(a.Colours(), b.Colours());
}

#include "model/NMaterial.h"
#include "model/NObjectRecord.h"
#include "model/NShippedTables.h"
#include "model/NSystemTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace corvane
{
namespace
{

template<size_t N>
std::vector<uint8_t> bytesOf(const std::array<uint8_t, N>& a)
{
    return { a.begin(), a.end() };
}

std::vector<uint8_t> range(const uint8_t* p, size_t from, size_t count)
{
    return { p + from, p + from + count };
}

TEST(ObjectRecordLayout, EveryFieldSitsAtItsOffsetLittleEndian)
{
    NObjectRecord r;
    r.indexOffset = 0x04030201;
    r.indexBytes = 0x08070605;
    r.vertexOffset = 0x0C0B0A09;
    r.vertexBytes = 0x100F0E0D;
    r.texOffset = 0x14131211;
    r.texBytes = 0x18171615;
    r.contentId = 0x00000020;
    r.flags = kObjectPaired | kObjectByteIndices;
    r.reserved = 0;
    r.matId = 0x0B0A;
    r.boxMin = { 1.0f, -2.0f, 0.5f };
    r.boxMax = { 3.0f, 4.0f, 1640.0f };

    std::array<uint8_t, kObjectRecordSize> out{};
    EncodeObjectRecord(r, out.data());

    const std::vector<uint8_t> expected = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // index offset, bytes
        0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, // vertex offset, bytes
        0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, // tex offset, bytes
        0x20, 0x00, 0x00, 0x00,                         // contentId
        0x24, 0x00, 0x0A, 0x0B,                         // flags, reserved, matId
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, // boxMin
        0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0xCD, 0x44, // boxMax
    };
    EXPECT_EQ(bytesOf(out), expected);
    EXPECT_EQ(DecodeObjectRecord(out.data()), r);
}

TEST(ObjectRecordLayout, TriangleSizeFollowsTheIndexFlags)
{
    struct Case
    {
        uint8_t flags;
        uint32_t bytesPerTriangle;
    };
    for (const Case c : { Case{ 0, 6 },
                          Case{ kObjectHasTexCoords, 12 },
                          Case{ kObjectByteIndices, 3 },
                          Case{ kObjectByteIndices | kObjectHasTexCoords, 6 } })
    {
        NObjectRecord r;
        r.flags = c.flags;
        r.indexBytes = 12 * c.bytesPerTriangle;
        EXPECT_EQ(r.BytesPerTriangle(), c.bytesPerTriangle) << int(c.flags);
        EXPECT_EQ(r.TriangleCount(), 12u) << int(c.flags);
    }
}

TEST(MaterialRecordLayout, EveryFieldSitsAtItsOffset)
{
    NMaterialRecord m;
    m.ambient = { 0.25f, 0.5f, 1.0f };
    m.diffuse = { 2.0f, 0.0f, -1.0f };
    m.specular = { 0.5f, 0.5f, 0.5f };
    m.emission = { 0.0f, 0.0f, 0.125f };
    m.alpha = 0.5f;
    m.twoSided = 1;
    m.name = "bigbone1";
    m.textureName = "bigboneA.jpg";

    std::array<uint8_t, kMaterialRecordSize> out{};
    out.fill(0xEE); // every byte must be written
    EncodeMaterialRecord(m, out.data());

    const auto f32 = [](float f)
    {
        std::vector<uint8_t> b(4);
        std::memcpy(b.data(), &f, 4);
        return b;
    };
    EXPECT_EQ(range(out.data(), 0, 4), f32(0.25f));
    EXPECT_EQ(range(out.data(), 8, 4), f32(1.0f));
    EXPECT_EQ(range(out.data(), 12, 4), f32(2.0f));
    EXPECT_EQ(range(out.data(), 20, 4), f32(-1.0f));
    EXPECT_EQ(range(out.data(), 24, 4), f32(0.5f));
    EXPECT_EQ(range(out.data(), 44, 4), f32(0.125f));
    EXPECT_EQ(range(out.data(), 48, 4), f32(0.5f));
    EXPECT_EQ(out[52], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data() + 53)), "bigbone1");
    EXPECT_EQ(out[53 + 63], 0); // the name field is padded with NULs to its end
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data() + 117)), "bigboneA.jpg");
    EXPECT_EQ(out[183], 0);
    EXPECT_EQ(DecodeMaterialRecord(out.data()), m);
}

TEST(MaterialRecordLayout, OverlongTextsAreCutAndUnterminatedFieldsStayInside)
{
    NMaterialRecord m;
    m.name = std::string(100, 'n');
    m.textureName = std::string(100, 't');
    std::array<uint8_t, kMaterialRecordSize> out{};
    EncodeMaterialRecord(m, out.data());
    EXPECT_EQ(DecodeMaterialRecord(out.data()).name, std::string(63, 'n'));
    EXPECT_EQ(DecodeMaterialRecord(out.data()).textureName, std::string(66, 't'));

    // A foreign record whose texts fill their fields without a NUL.
    std::memset(out.data() + 53, 'x', 64 + 67);
    const NMaterialRecord read = DecodeMaterialRecord(out.data());
    EXPECT_EQ(read.name, std::string(64, 'x'));
    EXPECT_EQ(read.textureName, std::string(67, 'x'));
}

TEST(ShippedMaterials, BecomeCatalogMaterials)
{
    NMaterialRecord r;
    r.ambient = { 0.1f, 0.2f, 0.3f };
    r.diffuse = { 0.9f, 0.8f, 0.7f };
    r.alpha = 0.5f;
    r.name = "bigbone1";
    r.textureName = "bigboneA.jpg";
    const NMaterial m = MaterialFromRecord(r);
    EXPECT_FLOAT_EQ(m.Transparency(), 0.5f);
    EXPECT_EQ(m.colours[NMaterial::kAmbient], (std::array<float, 4>{ 0.1f, 0.2f, 0.3f, 0.5f }));
    EXPECT_EQ(m.colours[NMaterial::kDiffuse], (std::array<float, 4>{ 0.9f, 0.8f, 0.7f, 0.5f }));
    EXPECT_EQ(m.colours[NMaterial::kEmission][3], 0.5f);
    EXPECT_EQ(m.name, u"bigbone1");
    EXPECT_EQ(m.textureName, u"bigboneA.jpg");
    EXPECT_EQ(m.textureId, 0); // textures are named, never loaded

    r.alpha = 1.0f;
    EXPECT_FLOAT_EQ(MaterialFromRecord(r).Transparency(), 0.0f);
}

TEST(ShippedMaterials, SolarPanelMaterialsAreNeverTwoSided)
{
    struct Case
    {
        const char* name;
        uint8_t twoSided;
    };
    for (const Case c : { Case{ "pan_cels", 0 },
                          Case{ "PAN_CelBack", 0 },
                          Case{ "Solar_Cells", 0 },
                          Case{ "solar_cells2", 1 },
                          Case{ "ligaments", 1 } })
    {
        NMaterialRecord r;
        r.twoSided = 1;
        r.name = c.name;
        EXPECT_EQ(MaterialFromRecord(r).twoSided, c.twoSided) << c.name;
    }
}

TEST(ShippedMaterials, BlendMixesAllSixteenColourFloats)
{
    NMaterial a;
    NMaterial b;
    for (int k = 0; k < 4; ++k)
    {
        a.SetColour(k, 0.0f, 0.0f, 0.0f, 0.0f);
        b.SetColour(k, 1.0f, 0.5f, 0.25f, 1.0f);
    }
    a.Blend(b, 0.25f);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(a.colours[static_cast<size_t>(k)],
                  (std::array<float, 4>{ 0.25f, 0.125f, 0.0625f, 0.25f }));
    }
    EXPECT_FLOAT_EQ(a.Transparency(), 0.75f);
    // A colour number outside 0..3 stops the program instead of writing past the colours.
    EXPECT_DEATH(a.SetColour(4, 1, 1, 1, 1), "expected a colour 0..3, got 4");
    EXPECT_DEATH(a.SetColour(-1, 1, 1, 1, 1), "expected a colour 0..3, got -1");
}

TEST(ShippedTables, NamesRoundTripAndBrokenFilesAreRejected)
{
    const std::vector<NObjectNames> names = {
        { u"O. humerus 1", u"Humerus", u"humerus", u"Left humerus" },
        { u"O. cutis 1", u"", u"", u"Ångström" },
    };
    const auto decoded = DecodeObjectNames(EncodeObjectNames(names));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), names);

    for (const char* broken : { "a\tb\tc\n", "a\tb\tc\td\te\n", "a\tb\tc\td" })
    {
        EXPECT_FALSE(DecodeObjectNames(broken).ok()) << broken;
    }
    EXPECT_FALSE(DecodeObjectTable(std::string(55, '\0')).ok());
    std::vector<NObjectRecord> records(3);
    records[0].contentId = kSystemSkin;
    records[1].contentId = 1u << 19;
    records[2].contentId = kSystemLiga;
    EXPECT_TRUE(DecodeObjectTable(EncodeObjectTable(records)).ok());
    // A table too large, or an object without exactly one of the 20 systems.
    EXPECT_FALSE(DecodeObjectTable(std::string(56 * 10001, '\0')).ok());
    for (const uint32_t bad : { 0u, 6u, 1u << 20, 0x80000000u })
    {
        records[1].contentId = bad;
        EXPECT_FALSE(DecodeObjectTable(EncodeObjectTable(records)).ok()) << bad;
    }
    EXPECT_FALSE(DecodeMaterialTable(std::string(185, '\0')).ok());
}

} // namespace
} // namespace corvane

#include "views/NImageList.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace corvane
{
namespace
{

std::vector<uint8_t> compressBytes(const std::vector<uint8_t>& raw)
{
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), raw.size()), Z_OK);
    out.resize(size);
    return out;
}

// The inflated form: seven header words, then width x height pixels of 4 bytes.
std::vector<uint8_t> imageBytes(int32_t width,
                                int32_t height,
                                int32_t totalOverride = -1,
                                size_t extraBytes = 0)
{
    const size_t pixels = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
    std::vector<uint8_t> raw(28 + pixels + extraBytes, 0x5A);
    const int32_t total = totalOverride >= 0 ? totalOverride : int32_t(raw.size());
    const int32_t header[7] = { total, width, height, width - 1, height - 1, 32, 0 };
    std::memcpy(raw.data(), header, sizeof header);
    return raw;
}

TEST(ImageList, RegistersASoundImage)
{
    NImageList list;
    const auto data = compressBytes(imageBytes(4, 2));
    auto index = list.Register(u"Scan.png", data.data(), data.size());
    ASSERT_TRUE(index) << index.error();
    EXPECT_EQ(index.value(), 0);

    const NImage* image = list.Get(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->compressed, data);
    EXPECT_EQ(image->TextureWidth(), 4);
    EXPECT_EQ(image->TextureHeight(), 2);
    EXPECT_EQ(image->header[5], 32);
    EXPECT_EQ(image->pixels.size(), 32u);
    EXPECT_EQ(image->pixels.front(), 0x5A);
    // The source picture is 3 x 1 pixels: its shape, not the texture's, is drawn.
    EXPECT_DOUBLE_EQ(image->Aspect(), 3.0);

    // The same data registered again is another image: the renderer tells the two
    // apart by their serials.
    ASSERT_TRUE(list.Register(u"Scan.png", data.data(), data.size()));
    EXPECT_NE(list.Get(0)->serial, 0u);
    EXPECT_NE(list.Get(1)->serial, list.Get(0)->serial);
}

TEST(ImageList, RefusesBrokenImagesWithoutChangingTheList)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> data;
    };
    auto truncated = compressBytes(imageBytes(8, 8));
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        { "not zlib", { 1, 2, 3, 4, 5, 6 } },
        { "truncated stream", truncated },
        { "shorter than the header", compressBytes(std::vector<uint8_t>(20, 0)) },
        { "header length disagrees", compressBytes(imageBytes(4, 4, 100)) },
        { "pixels disagree with the size", compressBytes(imageBytes(4, 4, -1, 4)) },
        { "width not a power of two", compressBytes(imageBytes(3, 4)) },
        { "texture over 512", compressBytes(imageBytes(1024, 1)) },
        { "zero height", compressBytes(imageBytes(4, 0)) },
        // 4,000,000 bytes exactly would be allowed; one more is refused without
        // keeping a buffer of what the stream would expand to.
        { "inflates beyond the limit", compressBytes(std::vector<uint8_t>(4000001, 0)) },
        { "far beyond the limit", compressBytes(std::vector<uint8_t>(64000000, 0)) },
    };
    NImageList list;
    for (const Case& c : cases)
    {
        const auto result = list.Register(u"x", c.data.data(), c.data.size());
        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.ok() ? false : result.error().empty()) << c.what;
        EXPECT_EQ(list.Count(), 0) << c.what;
    }
    EXPECT_FALSE(list.Register(u"x", nullptr, 0));
}

TEST(ImageList, LargestTextureFitsTheLimit)
{
    NImageList list;
    const auto data = compressBytes(imageBytes(512, 512));
    EXPECT_TRUE(list.Register(u"big", data.data(), data.size()));
}

TEST(ImageList, LookupIgnoresCaseAndReturnsTheFirstMatch)
{
    NImageList list;
    const auto data = compressBytes(imageBytes(1, 1));
    list.Register(u"Skull", data.data(), data.size());
    list.Register(u"\u00C4rm", data.data(), data.size());
    list.Register(u"SKULL", data.data(), data.size());

    struct Case
    {
        std::u16string name;
        int32_t expected;
    };
    const Case cases[] = {
        { u"skull", 0 }, { u"SkUlL", 0 }, { u"\u00E4RM", 1 }, { u"skul", -1 }, { u"", -1 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(list.Find(c.name), c.expected);
    }
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
}

} // namespace
} // namespace corvane

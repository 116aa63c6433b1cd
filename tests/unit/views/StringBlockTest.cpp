#include "views/StringBlock.h"

#include <gtest/gtest.h>

#include "ViewFileTestSupport.h"

namespace corvane
{
namespace
{
using fixtures::asBytes;

TEST(StringBlock, WideBlocksSplitAtZeroUnitsAndDropAnUnterminatedTail)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        NStringArray expected;
        size_t maxStrings = SIZE_MAX;
        size_t maxUnits = SIZE_MAX;
    };
    const std::string abc("a\0b\0\0\0c\0\0\0d\0e\0f\0\0\0", 18); // "ab", "c", "def"
    const Case cases[] = {
        { "empty", "", {} },
        { "one string", std::string("a\0b\0\0\0", 6), { u"ab" } },
        { "empty strings count", std::string("\0\0\0\0", 4), { u"", u"" } },
        { "unterminated tail dropped", std::string("a\0\0\0b\0", 6), { u"a" } },
        { "odd last byte ignored", std::string("a\0\0\0\0", 5), { u"a" } },
        { "units above 0xFF", std::string("\xAC\x20\0\0", 4), { u"\u20AC" } },
        { "string limit keeps the first", abc, { u"ab", u"c" }, 2 },
        { "unit limit cuts the string reaching it", abc, { u"ab", u"c", u"d" }, SIZE_MAX, 4 },
        { "unit limit met exactly at a zero unit", abc, { u"ab", u"c" }, SIZE_MAX, 3 },
        { "unit limit inside the first string", abc, { u"a" }, SIZE_MAX, 1 },
        { "unit limit past an unterminated tail",
          std::string("a\0\0\0bbbb", 8),
          { u"a" },
          SIZE_MAX,
          3 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadWideStringBlock(asBytes(c.bytes), c.maxStrings, c.maxUnits), c.expected);
    }
}

TEST(StringBlock, NarrowBlocksAreWindows1252AndKeepAnUnterminatedTail)
{
    // 0x80 is the euro sign and 0xDF sharp s in Windows-1252.
    const std::string narrow = std::string("\x80uro\0\0Stra\xDF", 11) + "e";
    EXPECT_EQ(ReadNarrowStringBlock(asBytes(narrow)),
              (NStringArray{ u"\u20ACuro", u"", u"Stra\u00DFe" }));
    // Only the first 100000 bytes belong to the block.
    std::string big(kMaxNarrowBlockBytes - 1, 'x');
    big += "yz";
    const NStringArray read = ReadNarrowStringBlock(asBytes(big));
    ASSERT_EQ(read.size(), size_t{ 1 });
    EXPECT_EQ(read[0].size(), kMaxNarrowBlockBytes);
    EXPECT_EQ(read[0].back(), u'y');
}

TEST(StringBlock, WrittenBlocksReadBackAndLeaveOutZeroUnits)
{
    const NStringArray strings{ u"eins", u"", u"\U0001F600 zwei" };
    const std::string block = WriteWideStringBlock(strings);
    EXPECT_EQ(block.size(), WideStringBlockSize(strings));
    EXPECT_EQ(block.size(), size_t{ (5 + 1 + 8) * 2 });
    EXPECT_EQ(ReadWideStringBlock(asBytes(block)), strings);
    EXPECT_TRUE(WriteWideStringBlock({}).empty());
    // A zero unit inside a string would split it and shift every later string.
    const std::u16string withZero{ u'a', u'\0', u'b' };
    EXPECT_EQ(ReadWideStringBlock(asBytes(WriteWideStringBlock({ withZero, u"c" }))),
              (NStringArray{ u"ab", u"c" }));
}

} // namespace
} // namespace corvane

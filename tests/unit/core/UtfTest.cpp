#include "core/Utf.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

TEST(Utf, ConvertsBothWaysAndReplacesMalformedInput)
{
    EXPECT_EQ(toUtf16("Wörterbuch \xE2\x80\xA6 \xF0\x9F\xA6\xB4"), u"Wörterbuch … 🦴");
    EXPECT_EQ(toUtf8(u"Wörterbuch … 🦴"), "Wörterbuch \xE2\x80\xA6 \xF0\x9F\xA6\xB4");
    EXPECT_EQ(toUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(toUtf16("trunc\xE2\x80"), u"trunc\uFFFD");
    EXPECT_EQ(fromWindows1252("caf\xE9 \x85 \x80 \x81"), u"café … € \u0081");
}

TEST(Utf, FieldsOfTabSeparatedLinesKeepTheirLineWhole)
{
    EXPECT_EQ(toUtf8Field(u"M. biceps\tbrachii\r\nCaput longum"), "M. biceps brachii  Caput longum");
    EXPECT_EQ(toUtf8Field(u"Os hyoideum \u00e9"), "Os hyoideum \xc3\xa9");
}

TEST(Utf, StrictDecodingRefusesWhatIsNotWellFormed)
{
    EXPECT_EQ(toUtf16Strict("Wörterbuch \xF0\x9F\xA6\xB4"), u"Wörterbuch 🦴");
    const char* malformed[] = {
        "a\xFF",             // not a lead byte
        "\x80",              // stray continuation byte
        "trunc\xE2\x80",     // truncated sequence
        "\xC0\xAF",          // overlong "/"
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
    };
    for (const char* bytes : malformed)
    {
        EXPECT_FALSE(toUtf16Strict(bytes).has_value()) << bytes;
    }
}

} // namespace
} // namespace corvane

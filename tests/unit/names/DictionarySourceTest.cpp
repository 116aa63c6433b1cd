#include "names/DictionarySource.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane
{
namespace
{

const std::string kHeader = "system\tlatin\ten\tde\tes\tpt\tfr\n";

TEST(DictionarySource, ReadsRowsAndSkipsCommentsAndBlankLines)
{
    const std::string text = "\xEF\xBB\xBF# a comment\n" + kHeader +
                             "\n"
                             "SKEL\thumerus\tHumerus\tOberarmknochen\tH\xC3\xBAmero\t\xC3\x9Amero\t"
                             "Hum\xC3\xA9rus\r\n"
                             "# another\n"
                             "CART\tdiscus_intervertebralis_lumborum\tintervertebral_disc\t\t\t\t\n"
                             "EARS\tmalleus\tMalleus\tHammer\tMartillo\tMartelo\tMarteau";
    const auto rows = ParseDictionarySource(text);
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), 3u);

    const DictSourceRow& humerus = rows.value()[0];
    EXPECT_EQ(humerus.line, 4);
    EXPECT_EQ(humerus.systemMask, 2u);
    EXPECT_EQ(humerus.latinKey, u"humerus");
    EXPECT_EQ(humerus.names[1], u"Oberarmknochen");
    EXPECT_EQ(humerus.names[2], u"H\u00FAmero");
    EXPECT_EQ(humerus.names[4], u"Hum\u00E9rus"); // the CR of the line end is not kept

    const DictSourceRow& disc = rows.value()[1];
    EXPECT_EQ(disc.systemMask, 8u);
    EXPECT_EQ(disc.names[0], u"intervertebral_disc");
    EXPECT_TRUE(disc.names[3].empty());
    EXPECT_EQ(rows.value()[2].systemMask, 524288u); // last line without a line break
}

// Each bad line must be rejected with a message that names its line, whatever else the
// file holds; the good rows around it do not hide it.
TEST(DictionarySource, RejectsMalformedRowsNamingTheLine)
{
    const struct
    {
        const char* what;
        std::string row;
        const char* message;
    } cases[] = {
        { "six columns",
          "SKEL\tulna\tUlna\tElle\tC\xC3\xBA"
          "bito\tUlna",
          "expected 7" },
        { "eight columns", "SKEL\tulna\tUlna\tElle\tC\tU\tU\textra", "expected 7" },
        { "unknown system", "BONE\tulna\tUlna\tElle\tC\tU\tU", "unknown system code \"BONE\"" },
        { "lower-case system", "skel\tulna\tUlna\tElle\tC\tU\tU", "unknown system code" },
        { "empty key", "SKEL\t\tUlna\tElle\tC\tU\tU", "Latin key is empty" },
        { "key with side digit", "SKEL\tulna 1\tUlna\tElle\tC\tU\tU", "ends in a digit" },
        { "key ending in _", "SKEL\tulna_\tUlna\tElle\tC\tU\tU", "ends in a digit" },
        { "leading blank", "SKEL\t ulna\tUlna\tElle\tC\tU\tU", "begins or ends with a blank" },
        { "trailing blank in a name", "SKEL\tulna\tUlna \tElle\tC\tU\tU", "English column" },
        { "control character", "SKEL\tulna\tUl\x01na\tElle\tC\tU\tU", "control character" },
        { "broken UTF-8",
          "SKEL\tulna\tUlna\tElle\tC\xC3\tU\tU",
          "Spanish column is not valid UTF-8" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string text =
          kHeader + "SKEL\thumerus\tHumerus\tOberarmknochen\tH\tU\tH\n" + c.row + "\n";
        const auto rows = ParseDictionarySource(text);
        ASSERT_FALSE(rows.ok());
        EXPECT_NE(rows.error().find("line 3: "), std::string::npos) << rows.error();
        EXPECT_NE(rows.error().find(c.message), std::string::npos) << rows.error();
    }
}

// The pair (system, key with "_" read as a blank, ASCII case folded) is unique.
TEST(DictionarySource, RejectsDuplicatePairsButNotTheSameKeyInAnotherSystem)
{
    const std::string text = kHeader + "SKEL\ttibia\tTibia\tSchienbein\t\t\t\n" // 2
                             + "LIGA\ttibia\tTibia\t\t\t\t\n"                   // 3
                             + "SKEL\tTIBIA\tTibia\tSchienbein\t\t\t\n"         // 4
                             + "CART\tdiscus intervertebralis\tDisc\t\t\t\t\n"  // 5
                             + "CART\tDiscus_Intervertebralis\tDisc\t\t\t\t\n"  // 6
                             + "EYES\tl\xC3\xA9ns\tLens\t\t\t\t\n"              // 7
                             + "EYES\tL\xC3\x89NS\tLens\t\t\t\t\n";             // 8
    const auto rows = ParseDictionarySource(text);
    ASSERT_FALSE(rows.ok());
    const std::string& error = rows.error();
    EXPECT_NE(error.find("line 4: duplicate of line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("line 6: duplicate of line 5"), std::string::npos) << error;
    EXPECT_EQ(error.find("line 3:"), std::string::npos) << error;
    // Only ASCII letters fold: an accented capital is another character.
    EXPECT_EQ(error.find("line 8:"), std::string::npos) << error;
}

TEST(DictionarySource, RequiresTheHeader)
{
    EXPECT_FALSE(ParseDictionarySource("").ok());
    EXPECT_FALSE(ParseDictionarySource("# only a comment\n").ok());
    const auto reordered = ParseDictionarySource("system\tlatin\tde\ten\tes\tpt\tfr\n");
    ASSERT_FALSE(reordered.ok());
    EXPECT_NE(reordered.error().find("line 1: the header"), std::string::npos);
    EXPECT_TRUE(ParseDictionarySource(kHeader).ok());
}

TEST(DictionarySource, SystemCodesAndMasks)
{
    EXPECT_EQ(DictSystemMask("SKIN"), 1u);
    EXPECT_EQ(DictSystemMask("LIGA"), 32u);
    EXPECT_EQ(DictSystemMask("EARS"), 524288u);
    EXPECT_EQ(DictSystemMask("liga"), 0u);
    for (uint32_t k = 0; k < 20; ++k)
    {
        EXPECT_EQ(DictSystemMask(DictSystemCode(1u << k)), 1u << k);
    }
    EXPECT_TRUE(DictSystemCode(3).empty());
    EXPECT_TRUE(DictSystemCode(0).empty());
    EXPECT_EQ(DictSystemCode(1u << 20), "");
}

} // namespace
} // namespace corvane

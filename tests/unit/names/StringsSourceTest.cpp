// The reader of the authored string tables: what the build accepts and what it rejects.
#include "names/StringTableSource.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane
{
namespace
{

const std::string kHeader = "id\ten\tde\tes\tpt\tfr\tit\tnote\n";

// One row with the same text in all six languages.
std::string row(const std::string& id, const std::string& text)
{
    return id + "\t" + text + "\t" + text + "\t" + text + "\t" + text + "\t" + text + "\t" + text +
           "\t\n";
}

// One row with an English text and one German translation (the others English).
std::string rowDe(const std::string& id, const std::string& en, const std::string& de)
{
    return id + "\t" + en + "\t" + de + "\t" + en + "\t" + en + "\t" + en + "\t" + en + "\tnote\n";
}

TEST(StringsSource, ReadsEscapesCommentsAndLineEndings)
{
    const std::string crlfRow =
        "1\tA\\nB %d\tA\\nB %d\tA\\nB %d\tA\\nB %d\tA\\nB %d\tA\\nB %d\t\r\n";
    const std::string source = "\xEF\xBB\xBF# a comment\n\n" + kHeader + crlfRow +
                               rowDe("0", "Show ", "Zeige ") + row("2", "100%% back\\\\slash") +
                               rowDe("3", "Save As\xE2\x80\xA6", "Speichern unter\xE2\x80\xA6");
    const auto table = ParseStringTableSource(source, 4);
    ASSERT_TRUE(table.ok()) << table.errors.front();
    EXPECT_EQ(table.texts[0][0], u"Show ");
    EXPECT_EQ(table.texts[1][0], u"Zeige ");
    EXPECT_EQ(table.texts[5][1], u"A\nB %d");
    EXPECT_EQ(table.texts[0][2], u"100%% back\\slash");
    EXPECT_EQ(table.texts[1][3], u"Speichern unter\u2026");
}

TEST(StringsSource, RejectsEveryFaultWithItsLine)
{
    const struct
    {
        const char* name;
        std::string rows; // after the header, for ids 0 and 1
        const char* expected;
    } cases[] = {
        {"missing id", row("0", "A"), "id 1 is missing"},
        {"id outside the table", row("0", "A") + row("1", "B") + row("2", "C"),
         "id \"2\" is not a number"},
        {"repeated id", row("0", "A") + row("1", "B") + row("1", "C"), "id 1 repeated"},
        {"id not a number", row("0", "A") + row("1x", "B"), "id \"1x\""},
        {"comma", row("0", "A") + row("1", "B, C"), "comma"},
        {"placeholder kind", row("0", "A") + rowDe("1", "%d items", "%s Dinge"),
         "de placeholders and line breaks differ"},
        {"placeholder order", row("0", "A") + rowDe("1", "%d of %s", "%s von %d"),
         "expected %d|%s|, got %s|%d|"},
        {"placeholder lost", row("0", "A") + rowDe("1", "%d items", "Dinge"), "got none"},
        {"line break lost", row("0", "A") + rowDe("1", "A.\\nB?", "A. B?"), "expected \\n|"},
        {"line break added", row("0", "A") + rowDe("1", "A. B?", "A.\\nB?"), "differ"},
        {"line break moved after placeholder",
         row("0", "A") + rowDe("1", "%d\\nweiter", "\\n%d weiter"), "differ"},
        {"trailing blank lost", row("0", "A") + rowDe("1", "Show ", "Zeige"), "trailing blank"},
        {"trailing blank added", row("0", "A") + rowDe("1", "Show", "Zeige "), "trailing blank"},
        {"empty text", row("0", "A") + rowDe("1", "Show", ""), "de empty text"},
        {"unknown escape", row("0", "A") + row("1", "a\\tb"), "unknown escape"},
        {"malformed UTF-8", row("0", "A") + row("1", "\xC3("), "malformed UTF-8"},
        {"overlong UTF-8", row("0", "A") + row("1", "\xC0\xAF"), "malformed UTF-8"},
        {"control character", row("0", "A") + row("1", "a\x01"), "control character"},
        {"lone percent", row("0", "A") + row("1", "50%!"), "malformed placeholder"},
        {"writing placeholder", row("0", "A") + row("1", "%n"), "malformed placeholder"},
        {"too few columns", row("0", "A") + "1\tB\tB\n", "expected 8 tab-separated columns"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto table = ParseStringTableSource(kHeader + c.rows, 2);
        ASSERT_FALSE(table.ok());
        bool found = false;
        for (const auto& error : table.errors)
        {
            found = found || error.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << "first error: " << table.errors.front();
        EXPECT_EQ(table.errors.front().rfind("line ", 0), 0u);
    }
}

TEST(StringsSource, NeedsTheHeaderFirst)
{
    EXPECT_FALSE(ParseStringTableSource(row("0", "A"), 1).ok());
    EXPECT_FALSE(ParseStringTableSource("# only a comment\n", 1).ok());
    EXPECT_FALSE(ParseStringTableSource("id\ten\tde\n" + row("0", "A"), 1).ok());
}

TEST(StringsSource, FormatSignatureListsPlaceholdersAndBreaksInOrder)
{
    EXPECT_EQ(FormatSignature(u"%d bookmarks of %d bookmarks"), "%d|%d|");
    EXPECT_EQ(FormatSignature(u"Cannot load.\n\nYou can"), "\n|\n|");
    EXPECT_EQ(FormatSignature(u"%5.1f%% at %-3s\n"), "%5.1f|%-3s|\n|");
    EXPECT_EQ(FormatSignature(u"plain"), "");
}

} // namespace
} // namespace corvane

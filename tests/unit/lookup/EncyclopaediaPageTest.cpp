// Sorting an encyclopaedia article's lines and finding its other language editions, on
// pages of the older and of today's markup.
#include "lookup/EncyclopaediaPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace corvane
{
namespace
{

// Read in binary so that carriage returns reach the sorter unchanged. CORVANE_SOURCE_DIR is a
// build-time definition. A missing fixture reads as an empty string, which the tests check with
// ASSERT_FALSE.
std::string readFixture(const std::string& name)
{
    std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/tests/fixtures/lookup/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A substring search over every line, used because fixture lines carry more markup than the
// checked fragment.
bool anyContains(const std::vector<std::string>& lines, std::string_view text)
{
    return std::ranges::any_of(
      lines, [text](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Both markups must sort alike: interwiki lines go to languageLinks only, article text goes to
// body, and tool-box lines go to neither.
TEST(EncyclopaediaPageTest, SortsLinesOfBothMarkups)
{
    for (const char* page : { "humerus-old.htm", "humerus-new.htm" })
    {
        SCOPED_TRACE(page);
        const std::string answer = readFixture(page);
        ASSERT_FALSE(answer.empty());
        const EncyclopaediaLines lines = SortEncyclopaediaLines(answer);
        EXPECT_TRUE(anyContains(lines.languageLinks, "interwiki-de"));
        EXPECT_FALSE(anyContains(lines.body, "interwiki-"));
        EXPECT_TRUE(anyContains(lines.body, "is a long bone"));
        // Tool-box lines go nowhere.
        for (const char* tool : { "t-whatlinkshere", "t-upload", "t-permalink", "t-cite" })
        {
            EXPECT_FALSE(anyContains(lines.body, tool)) << tool;
            EXPECT_FALSE(anyContains(lines.languageLinks, tool)) << tool;
        }
        // The input has one more line than it has newline characters. The sorted lines must number
        // fewer, which proves that some lines were dropped.
        const size_t total = static_cast<size_t>(std::ranges::count(answer, '\n')) + 1;
        EXPECT_LT(lines.body.size() + lines.languageLinks.size(), total);
    }
}

// Lines split at "\n" with any "\r" removed. The "In other languages" heading is kept among the
// language links, the Toolbox heading is dropped, and empty input gives an empty body.
TEST(EncyclopaediaPageTest, SortsHeadingAndCarriageReturns)
{
    const EncyclopaediaLines lines =
      SortEncyclopaediaLines("a\r\n<h5>In other languages</h5>\r\n<h5>Toolbox</h5>\nb");
    EXPECT_EQ(lines.body, (std::vector<std::string>{ "a", "b" }));
    EXPECT_EQ(lines.languageLinks, (std::vector<std::string>{ "<h5>In other languages</h5>" }));
    EXPECT_TRUE(SortEncyclopaediaLines("").body.empty());
}

// Titles come back still percent-escaped. The Portuguese case requires that the "pt" item is not
// matched inside "pt-br". A missing edition or an empty language code gives an empty title.
TEST(EncyclopaediaPageTest, FindsLanguageTitles)
{
    const EncyclopaediaLines oldPage = SortEncyclopaediaLines(readFixture("humerus-old.htm"));
    const EncyclopaediaLines newPage = SortEncyclopaediaLines(readFixture("humerus-new.htm"));
    const struct
    {
        const char* name;
        const EncyclopaediaLines& page;
        const char* language;
        const char* title;
    } cases[] = {
        { "old markup German", oldPage, "de", "Oberarmknochen" },
        { "old markup French, escaped", oldPage, "fr", "Hum%C3%A9rus" },
        { "old markup has no Italian", oldPage, "it", "" },
        { "new markup German, full address", newPage, "de", "Oberarmknochen" },
        { "new markup Spanish, protocol-relative", newPage, "es", "H%C3%BAmero" },
        { "new markup Italian, more classes", newPage, "it", "Omero_(anatomia)" },
        { "new markup Portuguese after pt-br", newPage, "pt", "%C3%9Amero" },
        { "new markup has no French", newPage, "fr", "" },
        { "no language code", newPage, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLanguageTitle(c.page.languageLinks, c.language), c.title);
    }
}

// A title is taken only from a link inside that edition's own item, on a host that begins with the
// language code, and under /wiki/. A linkless item must not borrow the next item's link. "&amp;"
// in the address is unescaped to "&".
TEST(EncyclopaediaPageTest, TakesOnlyTheEditionsOwnArticleLink)
{
    const struct
    {
        const char* name;
        const char* line;
        const char* title;
    } cases[] = {
        { "link of another host",
          R"(<li class="interwiki-de"><a href="https://evil.org/wiki/X">)",
          "" },
        { "link outside the articles",
          R"(<li class="interwiki-de"><a href="//de.x.org/w/X">)",
          "" },
        { "no link in the item", R"(<li class="interwiki-de">Deutsch</li>)", "" },
        { "next edition's link not taken",
          R"(<li class="interwiki-de">x</li><li class="interwiki-es"><a href="//es.x.org/wiki/Y">)",
          "" },
        { "several items on one line",
          R"(<li class="interwiki-da"><a href="//da.x.org/wiki/A"></a></li><li class="interwiki-de"><a href="//de.x.org/wiki/B&amp;C"></a></li>)",
          "B&C" },
        { "unclosed address", R"(<li class="interwiki-de"><a href="//de.x.org/wiki/X)", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindLanguageTitle({ c.line }, "de"), c.title);
    }
}

} // namespace
} // namespace corvane

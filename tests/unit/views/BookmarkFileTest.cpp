#include "views/BookmarkFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace corvane;

namespace
{

NLink makeLink(std::u16string name, std::u16string location, std::u16string related = {})
{
    NLink link;
    link.identifier = 7;
    link.related = std::move(related);
    link.texts[1] = std::move(name);
    link.texts[2] = std::move(location);
    link.texts[3] = u"tag";
    link.texts[5] = u"line one\nline two";
    return link;
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BookmarkFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("corvane-bookmarks-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "Corvane.bm").string();
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    std::string m_path;
};

TEST_F(BookmarkFileTest, ListsRoundTripThroughTheFile)
{
    EXPECT_TRUE(ReadBookmarks(m_path).links.IsEmpty()) << "a missing file is an empty list";

    NLinkList links;
    links.Add(makeLink(u"Femur", u"https://en.wikipedia.org/wiki/Femur", u"Bones"));
    links.Add(makeLink(u"Herz \u2665", u"http://example.org/heart"));
    ASSERT_TRUE(WriteBookmarks(m_path, links).ok());
    EXPECT_EQ(links[1].related, NLink::kDefaultRelated);
    EXPECT_EQ(links[1].identifier, -1);

    const BookmarkLoad load = ReadBookmarks(m_path);
    EXPECT_TRUE(load.movedAsidePath.empty());
    EXPECT_EQ(load.links, links);

    NLinkList none;
    ASSERT_TRUE(WriteBookmarks(m_path, none).ok());
    EXPECT_TRUE(ReadBookmarks(m_path).links.IsEmpty());
}

TEST_F(BookmarkFileTest, ADamagedFileIsMovedAsideNeverEmptied)
{
    NLinkList links;
    links.Add(makeLink(u"Femur", u"https://en.wikipedia.org/wiki/Femur"));
    ASSERT_TRUE(WriteBookmarks(m_path, links).ok());
    // A chunk of a tag no version knows: length 4, tag 0x7777, two pad bytes, payload.
    const std::string unknownChunk("\x04\x00\x00\x00\x77\x77\x00\x00"
                                    "abcd",
                                    12);
    const struct
    {
        const char* what;
        std::string content;
        int32_t linksKept;
    } cases[] = {
        { "unknown version", std::string("\x01\x02\x03\x04garbage", 11), 0 },
        { "too short", std::string("\x20", 1), 0 },
        { "unknown chunk", readAll(m_path) + unknownChunk, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::ofstream(m_path, std::ios::binary) << c.content;
        const BookmarkLoad load = ReadBookmarks(m_path);
        EXPECT_EQ(load.links.Count(), c.linksKept) << "what could be read is kept";
        EXPECT_EQ(load.movedAsidePath, m_path + ".damaged");
        EXPECT_FALSE(load.damagedInPlace);
        EXPECT_EQ(readAll(load.movedAsidePath), c.content) << "the damaged bytes are kept";
        EXPECT_FALSE(fs::exists(m_path));

        // A second damaged file does not replace the first one kept aside.
        std::ofstream(m_path, std::ios::binary) << c.content;
        const BookmarkLoad again = ReadBookmarks(m_path);
        EXPECT_NE(again.movedAsidePath, load.movedAsidePath);
        EXPECT_NE(again.movedAsidePath.find(".damaged-"), std::string::npos);
        EXPECT_EQ(readAll(load.movedAsidePath), c.content);
    }
}

TEST_F(BookmarkFileTest, OnlyWebAddressesAreOpened)
{
    const struct
    {
        std::u16string address;
        bool openable;
    } cases[] = {
        { u"https://en.wikipedia.org/wiki/Heart", true },
        { u"HTTP://example.org", true },
        { u"http://example.org:8080/a?b#c", true },
        { u"file:///etc/passwd", false },
        { u"javascript:alert(1)", false },
        { u"/usr/bin/xterm", false },
        { u"ftp://example.org", false },
        { u"http://", false },
        { u"https:///path", false },
        { u"http://exa mple.org", false },
        { u"http://example.org/\nx", false },
        { u"", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.address.size()));
        EXPECT_EQ(IsOpenableBookmarkAddress(c.address), c.openable);
    }
}

TEST_F(BookmarkFileTest, LocationsAreClassifiedBySite)
{
    EXPECT_EQ(BookmarkSiteOf(u"https://de.Wikipedia.org/wiki/Herz"), BookmarkSite::kEncyclopaedia);
    EXPECT_EQ(BookmarkSiteOf(u"https://www.youtube.com/watch?v=x"), BookmarkSite::kVideo);
    EXPECT_EQ(BookmarkSiteOf(u"https://www.google.com/search?q=femur"), BookmarkSite::kSearch);
    EXPECT_EQ(BookmarkSiteOf(u"https://www.ncbi.nlm.nih.gov/mesh/?term=Femur"), BookmarkSite::kMeshEntry);
    EXPECT_EQ(BookmarkSiteOf(u"https://example.org"), BookmarkSite::kOther);

    NLinkList links;
    links.Add(makeLink(u"Femur", u"https://a"));
    links.Add(makeLink(u"Tibia", u"https://b"));
    EXPECT_EQ(BookmarkInventory(links), u"Femur\thttps://a\nTibia\thttps://b\n");
}

} // namespace

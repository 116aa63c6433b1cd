// Which addresses the browser may show, and the site kind of an address.
#include "lookup/AddressPolicy.h"

#include "lookup/SiteKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace corvane
{
namespace
{

namespace fs = std::filesystem;

// A program folder with a help page, a file beside the folder, and two symbolic links
// in the folder: one to the outside file, one to the help page.
class AddressPolicyTest : public ::testing::Test
{
  protected:
    // The folder name joins gtest's random seed and the test name so that tests do not share a
    // tree. remove_all first clears anything left by an earlier run that stopped before TearDown.
    void SetUp() override
    {
        m_root = fs::temp_directory_path() /
                 ("corvane-address-policy-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program" / "htm");
        std::ofstream(m_root / "program" / "htm" / "cv2helpen.htm") << "<html></html>";
        std::ofstream(m_root / "secret.txt") << "not for the browser";
        // out.htm lies inside htm but resolves to secret.txt outside the program folder.
        fs::create_symlink(m_root / "secret.txt", m_root / "program" / "htm" / "out.htm");
        fs::create_symlink(m_root / "program" / "htm" / "cv2helpen.htm",
                           m_root / "program" / "in.htm");
        // A directory link back to the root, so "program/up/secret.txt" stays under program/ as
        // text but resolves outside it.
        fs::create_directory_symlink(m_root, m_root / "program" / "up");
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
    }
    std::string program() const
    {
        // Returned with a trailing slash, as the second argument of IsNavigableAddress is given
        // throughout these tests.
        return (m_root / "program").string() + "/";
    }
    std::string root() const
    {
        return m_root.string();
    }

    fs::path m_root;
};

TEST_F(AddressPolicyTest, AllowsWebAndProgramPagesOnly)
{
    const std::string p = program();
    // The cases show that the policy follows the resolved target rather than the text. A missing
    // page inside is allowed, and a link to a page inside is allowed. Links, "..", escaped ".."
    // and backslash ".." that end outside are refused, and so is "programme", although "program"
    // is its string prefix. Schemes match in any case, surrounding blanks are ignored, and web
    // addresses need a host after "//". File addresses accept an empty host or localhost but no
    // other host.
    const struct
    {
        const char* name;
        std::string address;
        bool navigable;
    } cases[] = {
        { "https page", "https://en.wikipedia.org/wiki/Humerus", true },
        { "http page", "http://127.0.0.1:8080/wiki/Humerus", true },
        { "scheme in capitals", "HTTPS://example.org/", true },
        { "blanks around", "  https://example.org/  ", true },
        { "web without host", "https:///path", false },
        { "web without slashes", "http:example.org", false },
        { "help page path", p + "htm/cv2helpen.htm", true },
        { "help page file address", "file://" + p + "htm/cv2helpen.htm", true },
        { "file address with localhost", "file://localhost" + p + "htm/cv2helpen.htm", true },
        { "file address with fragment", "file://" + p + "htm/cv2helpen.htm#top", true },
        { "backslashes", "file:" + p + "htm\\cv2helpen.htm", true },
        { "missing page inside", p + "htm/cv2helpxx.htm", true },
        { "link to a page inside", p + "in.htm", true },
        { "escape by ..", p + "htm/../../secret.txt", false },
        { "escape by escaped ..", "file://" + p + "htm/%2e%2e/%2E%2E/secret.txt", false },
        { "escape by backslashes", p + "htm\\..\\..\\secret.txt", false },
        { "link out of the folder", p + "htm/out.htm", false },
        { "folder link out of the folder", p + "up/secret.txt", false },
        { "the folder itself", p, false },
        { "file beside the folder", root() + "/secret.txt", false },
        { "folder name as prefix", root() + "/programme/x.htm", false },
        { "system file", "file:///etc/passwd", false },
        { "file on another host", "file://server" + p + "htm/cv2helpen.htm", false },
        { "escaped NUL", "file://" + p + "htm/cv2helpen.htm%00.txt", false },
        { "bad escape", "file://" + p + "htm/%zz.htm", false },
        { "relative path", "htm/cv2helpen.htm", false },
        { "javascript", "javascript:alert(1)", false },
        { "javascript with a tab", "java\tscript:alert(1)", false },
        { "data", "data:text/html,<b>x</b>", false },
        { "ftp", "ftp://example.org/file", false },
        { "about", "about:blank", false },
        { "empty", "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The address is streamed after the check so that a failure shows the full built path.
        EXPECT_EQ(IsNavigableAddress(c.address, p), c.navigable) << c.address;
    }
}

// An empty or relative program folder refuses every local file, while web addresses are still
// judged on their own.
TEST_F(AddressPolicyTest, RefusesLocalFilesWithoutAProgramFolder)
{
    EXPECT_FALSE(IsNavigableAddress(program() + "htm/cv2helpen.htm", ""));
    EXPECT_FALSE(IsNavigableAddress(program() + "htm/cv2helpen.htm", "relative/"));
    EXPECT_TRUE(IsNavigableAddress("https://example.org/", ""));
}

// The file scheme is dropped in any case, the query and fragment are cut, and %20 is decoded to a
// blank. A plain absolute path passes through unchanged. A web address, or a file address that
// holds only a host, yields no value.
TEST(LocalPathOfAddressTest, DecodesFileAddresses)
{
    EXPECT_EQ(LocalPathOfAddress("file:///opt/c/my%20page.htm?x=1#a"), "/opt/c/my page.htm");
    EXPECT_EQ(LocalPathOfAddress("/opt/c/page.htm"), "/opt/c/page.htm");
    EXPECT_EQ(LocalPathOfAddress("FILE:/opt/c/page.htm"), "/opt/c/page.htm");
    EXPECT_FALSE(LocalPathOfAddress("https://example.org/a.htm"));
    EXPECT_FALSE(LocalPathOfAddress("file://host"));
}

// Domains match regardless of case. When an address names several, the kinds take precedence in
// this order: encyclopaedia, then video, then search. The two ncbi addresses differ only in path,
// so the path also decides between kMesh and kOther.
TEST(SiteKindTest, ClassifiesByDomain)
{
    const struct
    {
        const char* address;
        int kind;
    } cases[] = {
        { "https://de.wikipedia.org/wiki/Oberarmknochen", sitekind::kEncyclopaedia },
        { "HTTP://EN.WIKIPEDIA.ORG/wiki/Humerus", sitekind::kEncyclopaedia },
        { "https://www.youtube.com/results?search_query=Humerus", sitekind::kVideo },
        { "https://www.google.de/images?q=Humerus", sitekind::kSearch },
        { "https://www.ncbi.nlm.nih.gov/mesh?term=Humerus", sitekind::kMesh },
        { "https://www.ncbi.nlm.nih.gov/pubmed?term=Humerus", sitekind::kOther },
        // The encyclopaedia wins over the others, the video site over the search engine.
        { "https://www.google.com/search?q=wikipedia.org", sitekind::kEncyclopaedia },
        { "https://www.youtube.com/watch?v=google.", sitekind::kVideo },
        { "file:///opt/corvane/htm/cv2helpen.htm", sitekind::kOther },
        { "", sitekind::kOther },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(SiteKindOf(c.address), c.kind);
    }
}

} // namespace
} // namespace corvane

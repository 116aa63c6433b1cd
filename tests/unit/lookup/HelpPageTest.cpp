// Which help page the help page shows for each language.
#include "lookup/HelpPage.h"

#include "core/NFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane
{
namespace
{

namespace fs = std::filesystem;

// The fixed temp folder is cleared at the start and at the end. All three NFolders paths derive
// from it.
TEST(HelpPageTest, FallsBackToEnglishThenToNothing)
{
    const fs::path program = fs::temp_directory_path() / "corvane-help-page-test";
    fs::remove_all(program);
    fs::create_directories(program / "htm");
    const std::string folder = program.string() + "/";
    const NFolders folders(PlatformFolders{ folder, folder + "data/", folder + "data/" });

    // Nothing installed.
    EXPECT_FALSE(HelpPageToShow(folders, 1));
    // With no page present, both language 1 and language 0 yield no value rather than a path to a
    // missing file.
    EXPECT_FALSE(HelpPageToShow(folders, 0));

    std::ofstream(program / "htm" / "cv2helpen.htm") << "<title>Help</title>";
    std::ofstream(program / "htm" / "cv2helpde.htm") << "<title>Hilfe</title>";
    // A folder where a page should be is no page.
    fs::create_directory(program / "htm" / "cv2helpfr.htm");
    // Language 0 and 1 get their own pages (en and de), and the other numbers shown fall back to
    // the English page.
    const struct
    {
        int language;
        const char* page;
    } cases[] = {
        { 0, "htm/cv2helpen.htm" }, { 1, "htm/cv2helpde.htm" }, { 5, "htm/cv2helpen.htm" },
        { 4, "htm/cv2helpen.htm" }, { 9, "htm/cv2helpen.htm" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(HelpPageToShow(folders, c.language), folder + c.page);
    }
    fs::remove_all(program);
}

} // namespace
} // namespace corvane

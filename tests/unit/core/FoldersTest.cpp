#include "core/MemoryConfigStore.h"
#include "core/NFolders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

NFolders testFolders()
{
    return NFolders({"/opt/corvane", "/home/u/.xdg-data", "/home/u/.local/share"});
}

TEST(NFolders, NamesEveryFileInItsFolder)
{
    const NFolders folders = testFolders();
    EXPECT_EQ(folders.ProgramFolder(), "/opt/corvane/");
    EXPECT_EQ(folders.UserDataFolder(), "/home/u/.xdg-data/Ardentis/Corvane 2/");
    EXPECT_EQ(folders.UserDataFolder(true), "/home/u/.local/share/Ardentis/Corvane 2/");
    EXPECT_EQ(folders.LocalViewsFolder(1), "/home/u/.xdg-data/Ardentis/Corvane 2/views/");
    EXPECT_EQ(folders.LastViewPath(), "/home/u/.xdg-data/Ardentis/Corvane 2/default.set");
    EXPECT_EQ(folders.BookmarksPath(), "/home/u/.xdg-data/Ardentis/Corvane 2/Corvane 2.bm");
    EXPECT_EQ(folders.ExclusionViewPath(), "/opt/corvane/f1018.set");
    EXPECT_EQ(folders.HelpFilePath(), "/opt/corvane/HelpTopics.chm");
}

TEST(ResolveProgramFolder, PrefersTheExecutablesFolderThenTheInstalledDataFolder)
{
    struct Case
    {
        const char* name;
        const char* executableFolder;
        std::set<std::string> withDataSet;
        const char* expected;
    };
    const Case cases[] = {
        {"build folder", "/src/build/bin", {"/src/build/bin/"}, "/src/build/bin/"},
        {"installed under /usr", "/usr/bin", {"/usr/share/corvane/"}, "/usr/share/corvane/"},
        {"installed under another prefix", "/opt/cv/bin/", {"/opt/cv/share/corvane/"},
         "/opt/cv/share/corvane/"},
        {"both: the executable's folder wins", "/opt/cv/bin",
         {"/opt/cv/bin/", "/opt/cv/share/corvane/"}, "/opt/cv/bin/"},
        {"neither: reported at the executable", "/usr/bin", {}, "/usr/bin/"},
        {"another prefix's data is not taken", "/usr/local/bin", {"/usr/share/corvane/"},
         "/usr/local/bin/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        const auto holds = [&](const std::string& folder) {
            asked.push_back(folder);
            return c.withDataSet.count(folder) != 0;
        };
        EXPECT_EQ(ResolveProgramFolder(c.executableFolder, "../share/corvane", holds), c.expected);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), std::string(c.executableFolder).back() == '/'
                                     ? std::string(c.executableFolder)
                                     : std::string(c.executableFolder) + "/");
    }
}

TEST(ResolveProgramFolder, TheBuildPointsTheInstalledTreeAtShareCorvane)
{
    EXPECT_EQ(InstalledDataFolderFromBin(), "../share/corvane");
}

TEST(SubstituteLanguage, ReplacesEveryMarkerWithTheLanguageCode)
{
    const struct
    {
        const char* text;
        int language;
        const char* expected;
    } cases[] = {
        {"htm/cv2help$L.htm", 0, "htm/cv2helpen.htm"},
        {"htm/cv2help$L.htm", 1, "htm/cv2helpde.htm"},
        {"$L/$L", 5, "it/it"},
        {"$L", 6, "en"},
        {"$L", -1, "en"},
        {"no marker $", 2, "no marker $"},
        {"$l stays", 3, "$l stays"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SubstituteLanguage(c.text, c.language), c.expected);
    }
    EXPECT_EQ(testFolders().HelpPagePath(1), "/opt/corvane/htm/cv2helpde.htm");
}

TEST(ViewFolders, LoadStopsAtTheFirstEmptyPath)
{
    MemoryConfigStore config;
    config.WriteText("network", "path1", u"/srv/anatomy");
    config.WriteText("network", "pathname1", u"Course");
    config.WriteText("network", "path3", u"/never/read"); // after an empty path2
    config.WriteText("network", "pathname3", u"Never");

    const ViewFolderList list = LoadViewFolders(config, testFolders(), 0, u"Local Views");
    ASSERT_EQ(list.paths.size(), 2u);
    ASSERT_EQ(list.names.size(), 2u);
    EXPECT_EQ(list.paths[0], "/home/u/.xdg-data/Ardentis/Corvane 2/views/");
    EXPECT_EQ(list.names[0], u"Local Views");
    EXPECT_EQ(list.paths[1], "/srv/anatomy");
    EXPECT_EQ(list.names[1], u"Course");
}

TEST(ViewFolders, SaveClearsOldNumbersThenWritesInListOrder)
{
    MemoryConfigStore config;
    for (int n = 1; n <= 3; ++n)
    {
        config.WriteText("network", "path" + std::to_string(n), u"/old" + std::u16string(1, u'0' + n));
        config.WriteText("network", "pathname" + std::to_string(n), u"old");
    }
    ViewFolderList list;
    list.paths = {"/local/views/", "/b", "/a"};
    list.names = {u"Local Views", u"B", u"A"};
    SaveViewFolders(config, list);

    EXPECT_EQ(config.GetText("network", "path1", u"?"), u"/b");
    EXPECT_EQ(config.GetText("network", "pathname1", u"?"), u"B");
    EXPECT_EQ(config.GetText("network", "path2", u"?"), u"/a");
    EXPECT_EQ(config.GetText("network", "pathname2", u"?"), u"A");
    EXPECT_EQ(config.GetText("network", "path3", u"?"), u"");
    EXPECT_EQ(config.GetText("network", "pathname3", u"?"), u"");

    const ViewFolderList reloaded = LoadViewFolders(config, testFolders(), 0, u"Local Views");
    EXPECT_EQ(reloaded.paths.size(), 3u);
    EXPECT_EQ(reloaded.names[2], u"A");
}

TEST(ViewFolders, ClearStopsAtTheFirstEmptyPath)
{
    MemoryConfigStore config;
    config.WriteText("network", "path1", u"/a");
    config.WriteText("network", "pathname1", u"A");
    config.WriteText("network", "path3", u"/c");
    ClearViewFolders(config);
    EXPECT_EQ(config.GetText("network", "path1", u"?"), u"");
    EXPECT_EQ(config.GetText("network", "pathname1", u"?"), u"");
    EXPECT_EQ(config.GetText("network", "path3", u"?"), u"/c");
    EXPECT_FALSE(config.contains("network", "path2"));
}

} // namespace
} // namespace corvane

#include "names/StringIds.h"
#include "views/LibraryFolders.h"
#include "views/LibraryOperations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace corvane;

namespace
{

class LibraryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("corvane-library-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "views");
        m_root = LibraryRoot{ (m_dir / "views").string() + "/", u"Local", false };
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }
    void touch(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    fs::path views() const
    {
        return m_dir / "views";
    }
    static std::vector<std::string> names(const std::vector<FolderNode>& nodes)
    {
        std::vector<std::string> out;
        for (const auto& node : nodes)
        {
            out.push_back(node.name);
        }
        return out;
    }

    fs::path m_dir;
    LibraryRoot m_root;
};

TEST_F(LibraryTest, TreeListsVisibleFoldersCaseInsensitivelyAndStaysInsideTheRoot)
{
    fs::create_directories(views() / "beta" / "inner");
    fs::create_directories(views() / "Alpha");
    fs::create_directories(views() / "gamma");
    fs::create_directories(views() / ".hidden");
    touch(views() / "file.set");
    fs::create_directory_symlink("/", views() / "escape");
    fs::create_directory_symlink(views(), views() / "beta" / "loop");
    fs::create_directory_symlink(views() / "gamma", views() / "Delta");

    const auto tree = ListFolderTree(m_root);
    EXPECT_EQ(names(tree), (std::vector<std::string>{ "Alpha", "beta", "Delta", "gamma" }));
    ASSERT_EQ(tree[1].name, "beta");
    EXPECT_EQ(names(tree[1].children), std::vector<std::string>{ "inner" });
}

TEST_F(LibraryTest, ViewsAreSetFilesWithoutExtensionInOrder)
{
    touch(views() / "b.set");
    touch(views() / "A view.SET");
    touch(views() / "notes.txt");
    touch(views() / ".hidden.set");
    fs::create_directories(views() / "folder.set");
    EXPECT_EQ(ListViews(m_root, ""), (std::vector<std::string>{ "A view", "b" }));
    EXPECT_TRUE(ListViews(m_root, "../").empty());
}

TEST_F(LibraryTest, RelativeFoldersNeverResolveOutsideTheRoot)
{
    fs::create_directories(views() / "a" / "b");
    fs::create_directory_symlink("/", views() / "escape");
    const struct
    {
        const char* folder;
        bool inside;
    } cases[] = {
        { "", true },         { "a/", true },           { "a/b/", true },   { "a/b", true },
        { "../", false },     { "a/../../", false },    { "./a/", false },  { "/etc/", false },
        { "escape/", false }, { "escape/tmp/", false }, { "a\\b/", false }, { "missing/", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(ResolveLibraryFolder(m_root, c.folder).has_value(), c.inside);
    }
}

TEST_F(LibraryTest, FolderNamesFollowTheRules)
{
    const struct
    {
        std::u16string name;
        bool illegal;
    } cases[] = {
        { u"With space", false },
        { u"Muscles", false },
        { u"a.b", true },
        { u"a/b", true },
        { u"a\\b", true },
        { u"../x", true },
        { u"tab\there", true },
        { u"bell\x07", true },
        { u"", true },
        { u"   ", true },
        { std::u16string(300, u'x'), true },
        { std::u16string(255, u'x'), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.name.size()));
        EXPECT_EQ(IsIllegalFolderName(c.name), c.illegal);
    }
}

TEST_F(LibraryTest, ViewNamesReplaceSeparatorsAndFitTheFileSystem)
{
    EXPECT_EQ(ViewFileNameFor(u"a/b.c\\d"), "a_b_c_d");
    EXPECT_EQ(ViewFileNameFor(u"../x"), "___x");
    EXPECT_EQ(ViewFileNameFor(u"  Heart  "), "Heart");
    EXPECT_EQ(ViewFileNameFor(u"line\nbreak"), "line_break");
    EXPECT_FALSE(ViewFileNameFor(u"   ").has_value());
    const auto longName = ViewFileNameFor(std::u16string(300, u'\u00e9'));
    ASSERT_TRUE(longName.has_value());
    EXPECT_LE(longName->size() + kViewFileExtension.size(), kMaxFileNameBytes);
    EXPECT_EQ(longName->size() % 2, 0u) << "a two-byte character was cut in half";
}

TEST_F(LibraryTest, NewFolderNumbersTakenNames)
{
    const auto first = NewFolder(m_root, "", u"Heart");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.Result(), "Heart/");
    const auto second = NewFolder(m_root, "", u"Heart");
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.Result(), "Heart (2)/");
    EXPECT_EQ(NewFolder(m_root, "", u"Heart").Result(), "Heart (3)/");
    // A number in the entered name counts on from there.
    ASSERT_TRUE(NewFolder(m_root, "Heart/", u"Part (4)").ok());
    EXPECT_EQ(NewFolder(m_root, "Heart/", u"Part (4)").Result(), "Heart/Part (4) (5)/");
    EXPECT_TRUE(fs::is_directory(views() / "Heart" / "Part (4) (5)"));
}

TEST_F(LibraryTest, HostileFolderOperationsAreRefusedAndChangeNothing)
{
    fs::create_directory_symlink("/", views() / "escape");
    fs::create_directories(views() / "keep");
    const struct
    {
        const char* what;
        LibraryStatus status;
        int message;
    } cases[] = {
        { "dot-dot name", NewFolder(m_root, "", u"../x"), strings::kNameIsIllegal },
        { "slash name", NewFolder(m_root, "", u"a/b"), strings::kNameIsIllegal },
        { "long name", NewFolder(m_root, "", std::u16string(300, u'x')), strings::kNameIsIllegal },
        { "control name", NewFolder(m_root, "", u"a\x01"), strings::kNameIsIllegal },
        { "parent outside", NewFolder(m_root, "../", u"x"), strings::kNameIsIllegal },
        { "through link", NewFolder(m_root, "escape/tmp/", u"x"), strings::kNameIsIllegal },
        { "rename to dot-dot", RenameFolder(m_root, "keep/", u".."), strings::kErrorOnRenaming },
        { "rename link", RenameFolder(m_root, "escape/", u"y"), strings::kErrorOnRenaming },
        { "rename root", RenameFolder(m_root, "", u"y"), strings::kErrorOnRenaming },
        { "delete link", DeleteFolder(m_root, "escape/"), strings::kFolderNotEmpty },
        { "delete outside", DeleteFolder(m_root, "../views/keep/"), strings::kFolderNotEmpty },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.status.ok());
        EXPECT_EQ(c.status.MessageId(), c.message);
    }
    EXPECT_TRUE(fs::is_symlink(views() / "escape"));
    EXPECT_TRUE(fs::is_directory(views() / "keep"));
    EXPECT_FALSE(fs::exists(m_dir / "x"));
    EXPECT_EQ(ListFolderTree(m_root).size(), 1u);
}

TEST_F(LibraryTest, RenameAndDeleteFolders)
{
    fs::create_directories(views() / "old");
    fs::create_directories(views() / "taken");
    const auto renamed = RenameFolder(m_root, "old/", u"New name");
    ASSERT_TRUE(renamed.ok());
    EXPECT_EQ(renamed.Result(), "New name/");
    EXPECT_EQ(RenameFolder(m_root, "New name/", u"taken").MessageId(), strings::kErrorOnRenaming);

    touch(views() / "taken" / "view.set");
    EXPECT_EQ(DeleteFolder(m_root, "taken/").MessageId(), strings::kFolderNotEmpty);
    EXPECT_TRUE(fs::exists(views() / "taken" / "view.set"));
    EXPECT_TRUE(DeleteFolder(m_root, "New name/").ok());
    EXPECT_FALSE(fs::exists(views() / "New name"));
}

TEST_F(LibraryTest, ViewFilesAreRenamedMovedAndDeletedInsideTheLibrary)
{
    touch(views() / "a" / "Heart.set");
    touch(views() / "a" / "Lung.set");
    fs::create_directories(views() / "b");
    fs::create_directories(m_dir / "shared");
    const LibraryRoot shared{ (m_dir / "shared").string() + "/", u"", false };

    const auto renamed = RenameViewFile(m_root, "a/", "Heart", u"Cor.cordis/front");
    ASSERT_TRUE(renamed.ok());
    EXPECT_TRUE(fs::exists(views() / "a" / "Cor_cordis_front.set"));
    EXPECT_EQ(RenameViewFile(m_root, "a/", "Lung", u"Cor_cordis_front").MessageId(),
              strings::kErrorOnRenaming)
      << "renaming never replaces another view";
    EXPECT_EQ(RenameViewFile(m_root, "a/", "Lung", u"  ").MessageId(), strings::kErrorOnRenaming);

    EXPECT_EQ(MoveViewFile(m_root, "a/", "Lung", m_root, "missing/").MessageId(),
              strings::kCopyFailure);
    EXPECT_TRUE(MoveViewFile(m_root, "a/", "Lung", m_root, "a/").ok());
    EXPECT_TRUE(fs::exists(views() / "a" / "Lung.set"));
    ASSERT_TRUE(MoveViewFile(m_root, "a/", "Lung", shared, "").ok());
    EXPECT_TRUE(fs::exists(m_dir / "shared" / "Lung.set"));
    EXPECT_FALSE(fs::exists(views() / "a" / "Lung.set"));
    touch(views() / "b" / "Lung.set");
    EXPECT_EQ(MoveViewFile(shared, "", "Lung", m_root, "b/").MessageId(), strings::kCopyFailure);
    EXPECT_TRUE(fs::exists(m_dir / "shared" / "Lung.set"));
    EXPECT_EQ(MoveViewFile(shared, "", "../views/b/Lung", m_root, "a/").MessageId(),
              strings::kCopyFailure);

    EXPECT_TRUE(DeleteViewFile(m_root, "b/", "Lung").ok());
    EXPECT_FALSE(fs::exists(views() / "b" / "Lung.set"));
    EXPECT_EQ(DeleteViewFile(m_root, "b/", "Lung").MessageId(), strings::kCannotDeleteView);
    EXPECT_EQ(DeleteViewFile(m_root, "../", "views/a/Cor_cordis_front").MessageId(),
              strings::kCannotDeleteView);
}

TEST_F(LibraryTest, AReadOnlyRootIsNeverWritten)
{
    fs::create_directories(m_dir / "program" / "library" / "Skeleton");
    touch(m_dir / "program" / "library" / "Skeleton" / "Skull.set");
    ViewFolderList list;
    list.paths = { views().string() };
    list.names = { u"Local Views" };
    const auto roots = LibraryRootsFrom(list, (m_dir / "program").string() + "/", u"Starter");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_FALSE(roots[0].readOnly);
    const LibraryRoot& shipped = roots[1];
    EXPECT_TRUE(shipped.readOnly);
    EXPECT_EQ(shipped.DisplayName(), u"Starter");
    EXPECT_EQ(LibraryRoot{}.DisplayName(), u"???");

    EXPECT_EQ(NewFolder(shipped, "", u"x").MessageId(), strings::kLibraryReadOnly);
    EXPECT_EQ(DeleteFolder(shipped, "Skeleton/").MessageId(), strings::kLibraryReadOnly);
    EXPECT_FALSE(RenameFolder(shipped, "Skeleton/", u"y").ok());
    EXPECT_FALSE(DeleteViewFile(shipped, "Skeleton/", "Skull").ok());
    EXPECT_FALSE(RenameViewFile(shipped, "Skeleton/", "Skull", u"z").ok());
    EXPECT_FALSE(MoveViewFile(shipped, "Skeleton/", "Skull", roots[0], "").ok());
    EXPECT_TRUE(fs::exists(m_dir / "program" / "library" / "Skeleton" / "Skull.set"));

    const std::string skull = (m_dir / "program" / "library" / "Skeleton" / "Skull.set").string();
    const auto place = FindLibraryPlace(roots, skull);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->root, 1);
    EXPECT_EQ(place->relativeFolder, "Skeleton/");
    EXPECT_TRUE(IsInReadOnlyRoot(roots, skull));
    EXPECT_FALSE(IsInReadOnlyRoot(roots, (views() / "x.set").string()));
}

} // namespace

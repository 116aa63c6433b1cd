#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane
{
namespace
{
namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t entryCount(const fs::path& folder)
{
    return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class AtomicFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir =
          fs::temp_directory_path() /
          ("corvane-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

TEST_F(AtomicFileTest, CreatesMissingFoldersAndReplacesTheTarget)
{
    const fs::path target = m_dir / "Ardentis" / "Corvane 2" / "default.set";
    ASSERT_TRUE(writeFileAtomically(target.string(), "first").ok());
    ASSERT_TRUE(writeFileAtomically(target.string(), "second").ok());
    EXPECT_EQ(readAll(target), "second");
    EXPECT_EQ(entryCount(target.parent_path()), 1u); // no temporary file left behind
}

TEST_F(AtomicFileTest, AnAbandonedWriteLeavesTheOldFileUntouched)
{
    const fs::path target = m_dir / "view.set";
    ASSERT_TRUE(writeFileAtomically(target.string(), "old view").ok());
    {
        AtomicFileWriter writer(target.string());
        ASSERT_TRUE(writer.open().ok());
        writer.write("half a new vi");
        // Destroyed without commit, as after a failed chunk.
    }
    EXPECT_EQ(readAll(target), "old view");
    EXPECT_EQ(entryCount(m_dir), 1u);
}

TEST_F(AtomicFileTest, AFolderThatCannotBeCreatedReportsFailure)
{
    // A regular file where a folder should be: nothing can be created below it.
    ASSERT_TRUE(writeFileAtomically((m_dir / "file").string(), "x").ok());
    const Status blocked = writeFileAtomically((m_dir / "file" / "sub" / "view.set").string(), "x");
    EXPECT_FALSE(blocked.ok());
    EXPECT_FALSE(blocked.error().empty());
    EXPECT_EQ(readAll(m_dir / "file"), "x");

    // A caller that wants an existing folder gets a failure instead of a new folder.
    const fs::path missing = m_dir / "missing" / "image.png";
    EXPECT_FALSE(writeFileAtomically(missing.string(), "x", FolderCreation::MustExist).ok());
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(AtomicFileTest, ReplacingKeepsThePermissionsOfTheOldFile)
{
    const fs::path target = m_dir / "view.set";
    ASSERT_TRUE(writeFileAtomically(target.string(), "old").ok());
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileAtomically(target.string(), "new").ok());
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, TheTemporaryNameCarriesTheWritersProcessId)
{
    AtomicFileWriter writer((m_dir / "a2150001.000").string());
    ASSERT_TRUE(writer.open().ok());
    const fs::path temporary = writer.temporaryPath();
    EXPECT_EQ(temporary.parent_path(), m_dir);
    const auto parsed = parseTemporaryFileName(temporary.filename().string());
    ASSERT_TRUE(parsed.has_value()) << temporary;
    EXPECT_EQ(parsed->target, "a2150001.000");
    EXPECT_EQ(parsed->writerProcess, static_cast<long>(::getpid()));
}

TEST_F(AtomicFileTest, ANameAsLongAsTheFileSystemAllowsIsStillWritten)
{
    const fs::path target = m_dir / std::string(255, 'v');
    ASSERT_TRUE(writeFileAtomically(target.string(), "long").ok());
    EXPECT_EQ(readAll(target), "long");
    EXPECT_EQ(entryCount(m_dir), 1u);
}

// Each maker puts something that is not a regular file at the path, or returns false
// when this machine does not let the test make it.
struct SpecialTarget
{
    const char* name;
    std::function<bool(const fs::path&)> make;
};

void PrintTo(const SpecialTarget& target, std::ostream* out)
{
    *out << target.name;
}

bool makeFifo(const fs::path& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool makeSocket(const fs::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof(address.sun_path))
    {
        return false;
    }
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
      fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
    {
        ::close(fd); // the socket file stays
    }
    return bound;
}

bool makeFolder(const fs::path& path)
{
    return fs::create_directory(path);
}

// A device node with the numbers of the null device, made here, never the real one.
bool makeCharacterDevice(const fs::path& path)
{
    return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

const SpecialTarget kSpecialTargets[] = {
    { "Fifo", makeFifo },
    { "Socket", makeSocket },
    { "Folder", makeFolder },
    { "CharacterDevice", makeCharacterDevice },
};

class SpecialTargetTest
  : public AtomicFileTest
  , public ::testing::WithParamInterface<SpecialTarget>
{
};

mode_t fileType(const fs::path& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST_P(SpecialTargetTest, IsRefusedAndLeftAsItWas)
{
    const fs::path target = m_dir / "out";
    if (!GetParam().make(target))
    {
        GTEST_SKIP() << "this machine does not allow making a " << GetParam().name;
    }
    const mode_t type = fileType(target);

    const Status written = writeFileAtomically(target.string(), "image bytes");
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.error(), target.string() + " is not a regular file");
    EXPECT_EQ(fileType(target), type);
    EXPECT_EQ(entryCount(m_dir), 1u); // no temporary file left behind

    // Reached through a symbolic link, it is refused the same way.
    const fs::path link = m_dir / "link";
    fs::create_symlink(target, link);
    EXPECT_FALSE(writeFileAtomically(link.string(), "image bytes").ok());
    EXPECT_EQ(fileType(target), type);
    EXPECT_EQ(fileType(link), static_cast<mode_t>(S_IFLNK));
}

INSTANTIATE_TEST_SUITE_P(AtomicFile,
                         SpecialTargetTest,
                         ::testing::ValuesIn(kSpecialTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, SomethingThatTakesTheTargetsPlaceMidWriteIsNotReplaced)
{
    const fs::path target = m_dir / "view.set";
    AtomicFileWriter writer(target.string());
    ASSERT_TRUE(writer.open().ok());
    writer.write("view");
    ASSERT_TRUE(makeFifo(target));
    EXPECT_FALSE(writer.commit().ok());
    EXPECT_EQ(fileType(target), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(entryCount(m_dir), 1u);
}

TEST_F(AtomicFileTest, ASymbolicLinkIsFollowedAndKept)
{
    // A relative link into another folder, as a user's synchronised folder might be.
    fs::create_directories(m_dir / "synced");
    fs::create_directories(m_dir / "data");
    const fs::path real = m_dir / "synced" / "default.set";
    ASSERT_TRUE(writeFileAtomically(real.string(), "old view").ok());
    const fs::path link = m_dir / "data" / "default.set";
    fs::create_symlink(fs::path("..") / "synced" / "default.set", link);

    AtomicFileWriter writer(link.string());
    ASSERT_TRUE(writer.open().ok());
    EXPECT_EQ(fs::canonical(fs::path(writer.temporaryPath()).parent_path()),
              fs::canonical(m_dir / "synced"));
    writer.write("new view");
    ASSERT_TRUE(writer.commit().ok());

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("..") / "synced" / "default.set");
    EXPECT_EQ(readAll(real), "new view");
    EXPECT_EQ(entryCount(m_dir / "synced"), 1u);
    EXPECT_EQ(entryCount(m_dir / "data"), 1u);
}

TEST_F(AtomicFileTest, ASymbolicLinkToNothingIsRefused)
{
    // Nothing says where such a file belongs: it is not created at the link's end.
    const fs::path link = m_dir / "default.set";
    fs::create_symlink(m_dir / "gone" / "default.set", link);
    const Status written = writeFileAtomically(link.string(), "view");
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.error(), link.string() + " is a symbolic link to a missing file");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(m_dir / "gone"));
    EXPECT_EQ(entryCount(m_dir), 1u);
}

} // namespace
} // namespace corvane

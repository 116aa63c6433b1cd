#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("corvane-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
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
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
              1); // no temporary file left behind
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
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFolderThatCannotBeCreatedReportsFailure)
{
    // /dev/null is a file, so nothing can be created below it.
    const Status blocked = writeFileAtomically("/dev/null/sub/file", "x");
    EXPECT_FALSE(blocked.ok());
    EXPECT_FALSE(blocked.error().empty());
}

} // namespace
} // namespace corvane

#include "core/StaleTemporaryFiles.h"

#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(TemporaryFileNameTest, RecognisesOnlyTheWritersOwnNames)
{
    struct Case
    {
        const char* name;
        bool recognised;
        const char* target;
        long process; // 0: no process id in the name
    };
    const Case cases[] = {
        { "default.set.tmp-4711-a1B2c3", true, "default.set", 4711 },
        { "a2150001.000.tmp-1-ZZZZZZ", true, "a2150001.000", 1 },
        { "my.tmp-view.set.tmp-22-abcdef", true, "my.tmp-view.set", 22 },
        { "default.set.tmp-Ab12Cd", true, "default.set", 0 }, // before the process id
        { "default.set", false, "", 0 },
        { ".tmp-4711-a1B2c3", false, "", 0 },             // no target name
        { "default.set.tmp-4711-a1B2c", false, "", 0 },   // five random characters
        { "default.set.tmp-4711-a1B2c3d", false, "", 0 }, // seven
        { "default.set.tmp-4711-a1B2_3", false, "", 0 },  // not mkstemp's alphabet
        { "default.set.tmp-47x1-a1B2c3", false, "", 0 },  // not a number
        { "default.set.tmp--4711-a1B2c3", false, "", 0 }, // negative
        { "default.set.tmp-0-a1B2c3", false, "", 0 },     // no process has id 0
        { "default.set.tmp-12345678901-a1B2c3", false, "", 0 },
        { "default.set.tmp-4711-a1B2c3.bak", false, "", 0 }, // a copy the user made
        { "notes.tmp-1", false, "", 0 },
        { "default.set.TMP-4711-a1B2c3", false, "", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto parsed = parseTemporaryFileName(c.name);
        ASSERT_EQ(parsed.has_value(), c.recognised);
        if (parsed)
        {
            EXPECT_EQ(parsed->target, c.target);
            EXPECT_EQ(parsed->writerProcess.value_or(0), c.process);
        }
    }
}

class StaleTemporaryFilesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("corvane-stale-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data" / "views" / "course");
        fs::create_directories(m_dir / "elsewhere");
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }
    void makeFile(const fs::path& path, std::chrono::minutes age = 0min)
    {
        std::ofstream(path) << "bytes";
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    }
    fs::path m_dir;
};

constexpr long kRunning = 1111;
constexpr long kGone = 2222;

StaleFileRules rulesWhereOnly1111Runs()
{
    StaleFileRules rules;
    rules.processRuns = [](long process) { return process == kRunning; };
    rules.staleAge = 1h;
    return rules;
}

TEST_F(StaleTemporaryFilesTest, RemovesOnlyTheWritersOwnStaleFiles)
{
    enum Kind
    {
        File,
        Folder,
        LinkToFile,
    };
    struct Case
    {
        const char* path; // below the data folder
        Kind kind;
        std::chrono::minutes age;
        bool removed;
    };
    const Case cases[] = {
        { "default.set.tmp-2222-a1B2c3", File, 0min, true },        // killed save
        { "views/course/v.set.tmp-2222-Qq0aZ9", File, 0min, true }, // in a library folder
        { "a2150001.000.tmp-1111-Zz9yY8", File, 0min, false },      // being unpacked now
        { "a2150001.000.tmp-1111-Yy8xX7", File, 120min, true },     // id reused since
        { "default.set.tmp-Ab12Cd", File, 0min, false },            // older name, fresh
        { "default.set.tmp-Cd34Ef", File, 120min, true },           // older name, stale
        { "default.set", File, 120min, false },
        { "notes.tmp-1", File, 120min, false },
        { "default.set.tmp-2222-a1B2c3.bak", File, 120min, false },
        { "views/old.set.tmp-2222-abcdef", Folder, 120min, false },
        { "views/linked.set.tmp-2222-abcdef", LinkToFile, 120min, false },
    };
    const fs::path data = m_dir / "data";
    const fs::path outside = m_dir / "elsewhere" / "precious.set.tmp-2222-abcdef";
    makeFile(outside, 120min);
    for (const Case& c : cases)
    {
        const fs::path path = data / c.path;
        switch (c.kind)
        {
            case File:
                makeFile(path, c.age);
                break;
            case Folder:
                fs::create_directory(path);
                makeFile(path / "inside.set");
                break;
            case LinkToFile:
                fs::create_symlink(outside, path);
                break;
        }
    }
    // A linked folder is not entered.
    fs::create_directory_symlink(m_dir / "elsewhere", data / "views" / "shortcut");

    EXPECT_EQ(removeStaleTemporaryFiles(data.string(), rulesWhereOnly1111Runs()), 4u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fs::exists(fs::symlink_status(data / c.path)), !c.removed);
    }
    EXPECT_TRUE(fs::exists(data / "views" / "old.set.tmp-2222-abcdef" / "inside.set"));
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(StaleTemporaryFilesTest, AMissingFolderIsNothingToClean)
{
    EXPECT_EQ(removeStaleTemporaryFiles((m_dir / "never-made").string(), rulesWhereOnly1111Runs()),
              0u);
}

TEST(LocalStaleFileRulesTest, TellsARunningProcessFromAFinishedOne)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const StaleFileRules rules = localStaleFileRules();
    EXPECT_TRUE(rules.processRuns(::getpid()));
    EXPECT_TRUE(rules.processRuns(1)); // someone else's process still runs
    EXPECT_FALSE(rules.processRuns(child));
}

} // namespace
} // namespace corvane

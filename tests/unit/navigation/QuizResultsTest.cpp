/*
 * Tests how quiz rounds are saved to and loaded from a results file. Each test works in a fresh
 * temporary directory. Saved rounds must read back equal, and only the newest kMaxQuizRounds are
 * kept. A file that fails to load is moved aside to the path plus ".damaged" with its bytes
 * unchanged. The load then returns no rounds, and the next save starts a new file.
 */
#include "navigation/QuizResults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace corvane
{
namespace
{

class QuizResultsFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The random seed and the test name keep directories of parallel runs and of separate
        // tests apart. Removing first clears leftovers of an earlier interrupted run.
        m_dir =
          std::filesystem::temp_directory_path() /
          ("corvane-quiz-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_path = (m_dir / kQuizResultsFile).string();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_dir);
    }
    void writeRaw(const std::string& bytes) const
    {
        // The temporary stream is flushed and closed at the end of the statement, so the bytes are
        // on disk before the next load.
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    std::string readRaw(const std::string& path) const
    {
        std::ifstream file(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(QuizResultsFile, RoundTripsTheRoundsAndKeepsTheLatest)
{
    EXPECT_TRUE(LoadQuizResults(m_path).rounds.empty()) << "no file yet";
    std::vector<QuizRoundRecord> rounds{
        { "2026-12-13 09:40", u"Knochen", 12, 9, { u"Oberarmknochen", u"Côte" } },
        { "2026-12-13 10:02", u"Current view", 3, 3, {} },
    };
    ASSERT_TRUE(SaveQuizResults(m_path, rounds));
    const QuizResultsLoad load = LoadQuizResults(m_path);
    EXPECT_EQ(load.rounds, rounds);
    EXPECT_TRUE(load.movedAside.empty());

    // A tab in a name cannot split its line.
    rounds.push_back({ "2026-12-14 08:00", u"a\tb", 1, 0, { u"x\ny" } });
    ASSERT_TRUE(SaveQuizResults(m_path, rounds));
    EXPECT_EQ(LoadQuizResults(m_path).rounds.back().set, u"a b");

    // The round count is five past the cap, and the last round is marked with asked = 7, so the
    // check can see that the newest rounds are the ones kept.
    std::vector<QuizRoundRecord> many(kMaxQuizRounds + 5, rounds[1]);
    many.back().asked = 7;
    ASSERT_TRUE(SaveQuizResults(m_path, many));
    const QuizResultsLoad kept = LoadQuizResults(m_path);
    ASSERT_EQ(kept.rounds.size(), kMaxQuizRounds);
    EXPECT_EQ(kept.rounds.back().asked, 7);
}

TEST_F(QuizResultsFile, ADamagedFileIsMovedAsideAndTheQuizStartsClean)
{
    const std::string header = "corvane quiz results 1\n";
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "another first line", "quiz\n2026-12-13\tBones\t3\t2\n" },
        { "empty file", "" },
        { "missing field", header + "2026-12-13\tBones\t3\n" },
        { "count no number", header + "2026-12-13\tBones\tthree\t2\n" },
        { "negative count", header + "2026-12-13\tBones\t-3\t2\n" },
        { "more right than asked", header + "2026-12-13\tBones\t3\t4\n" },
        { "not UTF-8", header + "2026-12-13\tB\xff\t3\t2\n" },
        { "too large", header + std::string(2 << 20, 'x') },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeRaw(c.bytes);
        const QuizResultsLoad load = LoadQuizResults(m_path);
        EXPECT_TRUE(load.rounds.empty());
        EXPECT_EQ(load.movedAside, m_path + ".damaged");
        EXPECT_FALSE(std::filesystem::exists(m_path));
        EXPECT_EQ(readRaw(load.movedAside), c.bytes) << "nothing lost";
        // The next save starts a fresh file that reads back.
        ASSERT_TRUE(SaveQuizResults(m_path, { { "2026-12-13", u"Bones", 1, 1, {} } }));
        EXPECT_EQ(LoadQuizResults(m_path).rounds.size(), 1u);
    }
}

} // namespace
} // namespace corvane

#include "core/SettingsFileCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane
{
namespace
{
namespace fs = std::filesystem;

const std::string kValid = "[layout]\nsplit=50000\n[network]\npathname1=Kurs \xc3\x9c"
                           "bungen\n";

// Valid settings text padded with a comment line to exactly `size` bytes.
std::string validTextOfSize(size_t size)
{
    std::string text = kValid + ";";
    text.append(size - text.size() - 1, 'x');
    return text + "\n";
}

class SettingsFileCheckTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("corvane-settings-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }
    fs::path write(const std::string& bytes)
    {
        const fs::path path = m_dir / "Corvane 2.ini";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path m_dir;
};

TEST_F(SettingsFileCheckTest, TellsTextSettingsFromJunk)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* problem; // nullptr: the file may be read
    };
    const Case cases[] = {
        { "empty", "", nullptr },
        { "small valid text", kValid, nullptr },
        { "exactly 1 MB of text", validTextOfSize(kMaxSettingsFileBytes), nullptr },
        { "1 MB and one byte of text",
          validTextOfSize(kMaxSettingsFileBytes + 1),
          "it is larger than 1 MB" },
        { "binary junk",
          std::string("\x7f"
                      "ELF\x02\x01\x01\0\0\0\0",
                      11) +
            "\xff\xfe\x01",
          "it holds binary data" },
        { "one NUL in text", kValid + std::string(1, '\0') + "lang=1\n", "it holds binary data" },
        { "Latin-1 text",
          "[network]\npathname1=\xdc"
          "bungen\n",
          "it is not UTF-8 text" },
        { "cut in a character", kValid + "\xc3", "it is not UTF-8 text" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto problem = checkSettingsFile(write(c.bytes).string());
        if (c.problem == nullptr)
        {
            EXPECT_FALSE(problem.has_value()) << *problem;
        }
        else
        {
            EXPECT_EQ(problem.value_or("none"), c.problem);
        }
    }
}

TEST_F(SettingsFileCheckTest, OnlyARegularFileOrALinkToOneIsRead)
{
    EXPECT_FALSE(checkSettingsFile((m_dir / "missing.ini").string()).has_value());

    const fs::path real = write(kValid);
    fs::create_symlink(real, m_dir / "link.ini");
    EXPECT_FALSE(checkSettingsFile((m_dir / "link.ini").string()).has_value());

    EXPECT_EQ(checkSettingsFile(m_dir.string()).value_or("none"), "it is not a regular file");
    const fs::path fifo = m_dir / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Returns at once although no one writes into the FIFO.
    EXPECT_EQ(checkSettingsFile(fifo.string()).value_or("none"), "it is not a regular file");
}

} // namespace
} // namespace corvane

#pragma once

// Builds tiny data sets on disk for the catalog tests: the three table files, an
// unpacked copy and gzip files, in a temporary folder removed after each test.

#include "model/NShippedTables.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::test
{

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void writeGzip(const fs::path& path, const std::string& bytes)
{
    gzFile out = gzopen(path.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    if (!bytes.empty())
    {
        ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }
    gzclose(out);
}

// Appends little-endian values to a byte string, the way the model data is laid out.
struct Bytes
{
    std::string data;
    void f32(float f)
    {
        char b[4];
        std::memcpy(b, &f, 4); // the tests run on little-endian hosts
        data.append(b, 4);
    }
    void u16(uint16_t v)
    {
        data.push_back(static_cast<char>(v & 0xFF));
        data.push_back(static_cast<char>(v >> 8));
    }
    void u8(uint8_t v)
    {
        data.push_back(static_cast<char>(v));
    }
};

class TempFolder : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                (std::string("corvane-model-") + info->test_suite_name() + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir, ignored);
    }
    std::string folder() const
    {
        return m_dir.string() + "/";
    }
    fs::path m_dir;
};

// A default-named set of four names for object i.
inline NObjectNames namesOf(const std::u16string& objectName)
{
    return { objectName, u"wiki", u"latin", u"original" };
}

inline std::shared_ptr<const NShippedTables> tablesOf(std::vector<NObjectRecord> records,
                                                      std::vector<std::u16string> objectNames)
{
    auto tables = std::make_shared<NShippedTables>();
    tables->records = std::move(records);
    for (const auto& name : objectNames)
    {
        tables->names.push_back(namesOf(name));
    }
    tables->names.resize(tables->records.size(), namesOf(u""));
    for (int i = 0; i < 16; ++i)
    {
        NMaterialRecord m;
        m.name = "material" + std::to_string(i);
        tables->materials.push_back(m);
    }
    return tables;
}

} // namespace corvane::test

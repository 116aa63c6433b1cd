#pragma once

// The data set the build made from the real source meshes, loaded once per test suite
// as the program loads it at start-up. Tests of a fixture derived from ShippedModelTest
// are skipped when the build was configured without the data set.

#include "model/NModel.h"
#include "model/NShippedTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace corvane::testing
{

class ShippedModelTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        namespace fs = std::filesystem;
        const std::string program = ProgramFolder();
        if (!fs::exists(program + kObjectTableFile))
        {
            return;
        }
        auto tables = ReadShippedTables(program);
        ASSERT_TRUE(tables.ok()) << tables.error();
        s_tables = tables.value();
        // CTest runs each test in its own process, in parallel: one folder per process.
        s_unpackFolder =
          (fs::temp_directory_path() / ("corvane-shipped-" + std::to_string(getpid())) / "")
            .string();
        fs::remove_all(s_unpackFolder);
        s_model = new NModel;
        s_model->LoadModel(s_tables, program, s_unpackFolder, "");
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        s_model = nullptr;
        s_tables.reset();
        if (!s_unpackFolder.empty())
        {
            std::filesystem::remove_all(s_unpackFolder);
            s_unpackFolder.clear();
        }
    }
    // Fixtures that override it call it first and return when IsSkipped().
    void SetUp() override
    {
        if (s_model == nullptr)
        {
            GTEST_SKIP() << "the data set was not built (CORVANE_BUILD_DATA=OFF)";
        }
    }

    // The folder of the built program, with the data set's files, ending in '/'.
    static std::string ProgramFolder()
    {
        return CORVANE_PROGRAM_DIR;
    }

    static inline std::shared_ptr<const NShippedTables> s_tables;
    static inline NModel* s_model = nullptr;
    static inline std::string s_unpackFolder;
};

} // namespace corvane::testing

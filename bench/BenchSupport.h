#pragma once

// What the benchmarks share: timing, the program folder whose data set they measure,
// its shipped tables, and a temporary folder for the unpacked model.

#include "model/NShippedTables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvane::bench
{

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median time of `runs` calls of f, in milliseconds.
template<typename F>
double median(int runs, F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = Clock::now();
        f();
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The folder given as the first argument, else the program folder of this build; with a
// trailing '/'.
inline std::string programFolder(int argc, char** argv)
{
    return argc > 1 ? std::string(argv[1]) + "/" : std::string(CORVANE_PROGRAM_DIR);
}

// The shipped tables of `program`, or null after telling why on standard error.
inline std::shared_ptr<const NShippedTables> readTables(const char* bench,
                                                        const std::string& program)
{
    auto tables = ReadShippedTables(program);
    if (!tables)
    {
        std::fprintf(
          stderr, "%s: %s (build with CORVANE_BUILD_DATA=ON)\n", bench, tables.error().c_str());
        return nullptr;
    }
    return tables.value();
}

// A new empty folder under the temporary folder, with a trailing '/', or an empty string
// after telling why on standard error. The caller removes it.
inline std::string makeTemporaryFolder(const char* bench)
{
    std::string pattern =
      (std::filesystem::temp_directory_path() / ("corvane-" + std::string(bench) + "-XXXXXX"))
        .string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror(bench);
        return {};
    }
    return pattern + "/";
}

} // namespace corvane::bench

#include "core/StaleTemporaryFiles.h"

#include "core/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <filesystem>

namespace corvane
{
namespace
{
namespace fs = std::filesystem;

bool isStale(const fs::directory_entry& entry, const StaleFileRules& rules)
{
    const auto name = parseTemporaryFileName(entry.path().filename().string());
    if (!name)
    {
        return false;
    }
    std::error_code error;
    const auto written = entry.last_write_time(error);
    if (!error && fs::file_time_type::clock::now() - written > rules.staleAge)
    {
        return true;
    }
    return name->writerProcess && rules.processRuns && !rules.processRuns(*name->writerProcess);
}
} // namespace

StaleFileRules localStaleFileRules()
{
    StaleFileRules rules;
    rules.processRuns = [](long process)
    { return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM; };
    return rules;
}

size_t removeStaleTemporaryFiles(const std::string& folder, const StaleFileRules& rules)
{
    std::error_code error;
    // Neither the walk nor the checks follow symbolic links: a link to a folder is not
    // entered and a link with a temporary name is not a regular file here.
    fs::recursive_directory_iterator it(
      folder, fs::directory_options::skip_permission_denied, error);
    size_t removed = 0;
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        const fs::directory_entry& entry = *it;
        std::error_code kindError;
        if (!entry.is_regular_file(kindError) || entry.is_symlink(kindError))
        {
            continue;
        }
        std::error_code removeError;
        if (isStale(entry, rules) && fs::remove(entry.path(), removeError))
        {
            ++removed;
        }
    }
    return removed;
}

} // namespace corvane

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace corvane
{

// How to tell a temporary file left by a killed writer from one still being written.
struct StaleFileRules
{
    // Whether a process with this id runs on this machine now.
    std::function<bool(long)> processRuns;
    // A temporary file not written to for this long is stale whatever its name says:
    // its process id may have been given to another program since, and names written
    // before the id was added carry none.
    std::chrono::seconds staleAge{ std::chrono::hours(1) };
};

// The rules of this machine: a process runs when it can be signalled (or exists but
// belongs to someone else).
StaleFileRules localStaleFileRules();

// Removes the temporary files that AtomicFileWriter leaves when its process is killed
// mid-write (an interrupted save of the last view, an interrupted unpacking of the
// model data), in the folder and the folders below it. Only regular files whose names
// AtomicFileWriter makes are touched, symbolic links are neither removed nor followed,
// and a file whose writer still runs is kept unless it is stale by age, so a second
// copy of the program that is saving at this moment keeps its file. Returns how many
// files were removed; a folder that cannot be read is skipped.
size_t removeStaleTemporaryFiles(const std::string& folder,
                                 const StaleFileRules& rules = localStaleFileRules());

} // namespace corvane

#pragma once

#include "core/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane
{

// Writes a file so that a failure (full disk, crash, killed process) never leaves a
// half-written file under the final name: bytes go to a temporary file in the same
// folder, which replaces the target only after everything is written and synced.
// The target's folder is created (with its parents) when it does not exist yet.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(std::string targetPath);
    ~AtomicFileWriter(); // discards the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the folder and the temporary file.
    Status open();
    // Appends bytes; the first failure is kept and reported by commit().
    bool write(const void* data, size_t size);
    bool write(std::string_view bytes)
    {
        return write(bytes.data(), bytes.size());
    }
    // Flushes, syncs and renames over the target. On failure the target is untouched.
    Status commit();

    const std::string& temporaryPath() const
    {
        return m_tempPath;
    }

private:
    void discard();

    std::string m_target;
    std::string m_tempPath;
    std::string m_error;
    int m_fd = -1;
    bool m_committed = false;
};

// Writes the whole file atomically.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace corvane

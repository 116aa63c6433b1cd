#pragma once

#include "core/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane
{

// Whether AtomicFileWriter creates a missing folder for its target.
enum class FolderCreation
{
    CreateMissing,
    MustExist,
};

// Writes a file so that a failure (full disk, crash, killed process) never leaves a
// half-written file under the final name: bytes go to a temporary file in the same
// folder, which replaces the target only after everything is written and synced.
// The target's folder is created (with its parents) when it does not exist yet, unless
// the caller asks for an existing folder (a command line's output, where a missing
// folder is more likely a mistyped path).
//
// Only regular files are written. A symbolic link is followed: the link stays and the
// file it points to is replaced, with the temporary file made in that file's folder so
// the rename never crosses file systems. A link to nothing is refused (nothing says
// where such a file belongs), and so is a target that exists and is not a regular
// file (a device, a FIFO, a socket, a folder): renaming over it would destroy it.
//
// The temporary file is named "<target>.tmp-<process id>-XXXXXX", so a later start can
// tell a file left by a killed writer from one that a running program is still writing
// (see StaleTemporaryFiles.h).
class AtomicFileWriter
{
  public:
    explicit AtomicFileWriter(std::string targetPath,
                              FolderCreation folders = FolderCreation::CreateMissing);
    ~AtomicFileWriter(); // discards the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Checks the target, creates the folder and the temporary file.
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

    std::string m_target;    // the path the caller gave
    std::string m_finalPath; // the file replaced: the target, or where its link leads
    std::string m_tempPath;
    std::string m_error;
    FolderCreation m_folders;
    int m_fd = -1;
    bool m_committed = false;
};

// Writes the whole file atomically.
Status writeFileAtomically(const std::string& path,
                           std::string_view bytes,
                           FolderCreation folders = FolderCreation::CreateMissing);

// What the name of a temporary file of AtomicFileWriter says about it.
struct TemporaryFileName
{
    std::string target;                // the file name it was to replace
    std::optional<long> writerProcess; // absent in names written before the id was added
};

// Recognises the temporary names AtomicFileWriter makes ("<target>.tmp-<pid>-XXXXXX"),
// and the older "<target>.tmp-XXXXXX" without the process id; nothing for other names.
std::optional<TemporaryFileName> parseTemporaryFileName(std::string_view fileName);

} // namespace corvane

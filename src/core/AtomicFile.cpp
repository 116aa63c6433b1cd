#include "core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvane
{
namespace
{
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kRandomPart = "XXXXXX"; // what mkstemp fills in
constexpr size_t kMaxFileNameBytes = 255;          // NAME_MAX of the usual file systems
constexpr size_t kMaxProcessIdDigits = 10;

std::string describe(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}

Error notARegularFile(const std::string& path)
{
    return Error{ path + " is not a regular file" };
}

// The file a write to a target lands in, and the permissions of what it replaces.
struct Destination
{
    std::string path;
    bool exists = false;
    mode_t mode = 0;
};

// Follows a symbolic link at the target and refuses whatever is not a regular file.
Result<Destination> resolveDestination(const std::string& target)
{
    if (std::filesystem::path(target).filename().empty())
    {
        return notARegularFile(target); // "folder/" names no file
    }
    struct stat info
    {
    };
    if (::lstat(target.c_str(), &info) != 0)
    {
        if (errno == ENOENT)
        {
            return Destination{ target, false, 0 };
        }
        return Error{ describe("Cannot examine", target, errno) };
    }
    std::string path = target;
    if (S_ISLNK(info.st_mode))
    {
        std::error_code error;
        const std::filesystem::path resolved = std::filesystem::canonical(target, error);
        if (error == std::errc::no_such_file_or_directory)
        {
            return Error{ target + " is a symbolic link to a missing file" };
        }
        if (error)
        {
            return Error{ "Cannot follow the symbolic link " + target + ": " + error.message() };
        }
        path = resolved.string();
        if (::stat(path.c_str(), &info) != 0)
        {
            return Error{ describe("Cannot examine", path, errno) };
        }
    }
    if (!S_ISREG(info.st_mode))
    {
        return notARegularFile(target);
    }
    return Destination{ path, true, info.st_mode };
}

// "<folder>/<name>.tmp-<pid>-XXXXXX", with the name shortened when the whole would be
// longer than a file system allows.
std::string temporaryPattern(const std::string& finalPath)
{
    const std::filesystem::path final(finalPath);
    const std::string suffix =
      std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" + std::string(kRandomPart);
    std::string name = final.filename().string();
    name.resize(std::min(name.size(), kMaxFileNameBytes - suffix.size()));
    const std::filesystem::path folder = final.parent_path();
    return (folder.empty() ? name : (folder / name).string()) + suffix;
}

bool isRandomCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetPath, FolderCreation folders)
  : m_target(std::move(targetPath))
  , m_folders(folders)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!m_committed)
    {
        discard();
    }
}

Status AtomicFileWriter::open()
{
    Result<Destination> destination = resolveDestination(m_target);
    if (!destination)
    {
        return Error{ destination.error() };
    }
    m_finalPath = destination.value().path;
    const auto folder = std::filesystem::path(m_finalPath).parent_path();
    std::error_code error;
    if (!destination.value().exists && !folder.empty() &&
        m_folders == FolderCreation::CreateMissing)
    {
        std::filesystem::create_directories(folder, error);
        if (error)
        {
            return Error{ "Cannot create folder " + folder.string() + ": " + error.message() };
        }
    }
    const std::string pattern = temporaryPattern(m_finalPath);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = mkstemp(name.data());
    if (m_fd < 0)
    {
        return Error{ describe("Cannot create a temporary file for", m_target, errno) };
    }
    m_tempPath = name.data();
    // mkstemp creates 0600: keep the permissions of the file being replaced, or give a
    // new file the usual permissions of a user's document.
    mode_t mode = destination.value().mode & 0777;
    if (!destination.value().exists)
    {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(m_fd, mode);
    return Status::success();
}

bool AtomicFileWriter::write(const void* data, size_t size)
{
    if (m_fd < 0 || !m_error.empty())
    {
        if (m_error.empty())
        {
            m_error = "File " + m_target + " is not open for writing";
        }
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(m_fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            m_error = describe("Cannot write", m_tempPath, errno);
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

Status AtomicFileWriter::commit()
{
    if (m_fd < 0)
    {
        return Error{ m_error.empty() ? "File " + m_target + " is not open for writing" : m_error };
    }
    if (m_error.empty() && fsync(m_fd) != 0)
    {
        m_error = describe("Cannot sync", m_tempPath, errno);
    }
    if (::close(m_fd) != 0 && m_error.empty())
    {
        m_error = describe("Cannot close", m_tempPath, errno);
    }
    m_fd = -1;
    // Something may have taken the target's place while the file was written.
    struct stat info
    {
    };
    if (m_error.empty() && ::lstat(m_finalPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        m_error = notARegularFile(m_target).message;
    }
    if (!m_error.empty())
    {
        discard();
        return Error{ m_error };
    }
    if (std::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0)
    {
        const std::string message = describe("Cannot replace", m_target, errno);
        discard();
        return Error{ message };
    }
    m_committed = true;
    return Status::success();
}

void AtomicFileWriter::discard()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty())
    {
        std::remove(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

Status writeFileAtomically(const std::string& path, std::string_view bytes, FolderCreation folders)
{
    AtomicFileWriter writer(path, folders);
    if (Status opened = writer.open(); !opened)
    {
        return opened;
    }
    writer.write(bytes);
    return writer.commit();
}

std::optional<TemporaryFileName> parseTemporaryFileName(std::string_view fileName)
{
    const size_t marker = fileName.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0)
    {
        return std::nullopt;
    }
    std::string_view rest = fileName.substr(marker + kTemporaryMarker.size());
    if (rest.size() < kRandomPart.size() ||
        !std::all_of(rest.end() - kRandomPart.size(), rest.end(), isRandomCharacter))
    {
        return std::nullopt;
    }
    rest.remove_suffix(kRandomPart.size());
    TemporaryFileName parsed{ std::string(fileName.substr(0, marker)), std::nullopt };
    if (rest.empty())
    {
        return parsed; // "<target>.tmp-XXXXXX", written before the process id was added
    }
    if (rest.back() != '-')
    {
        return std::nullopt;
    }
    rest.remove_suffix(1);
    long process = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), process);
    if (rest.empty() || rest.size() > kMaxProcessIdDigits || error != std::errc() ||
        end != rest.data() + rest.size() || process <= 0)
    {
        return std::nullopt;
    }
    parsed.writerProcess = process;
    return parsed;
}

} // namespace corvane

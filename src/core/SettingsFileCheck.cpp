#include "core/SettingsFileCheck.h"

#include "core/Utf.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane
{
namespace
{
// Closes the file however the check ends.
class FileDescriptor
{
  public:
    explicit FileDescriptor(int fd)
      : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const
    {
        return m_fd;
    }

  private:
    int m_fd;
};
} // namespace

std::optional<std::string> checkSettingsFile(const std::string& path)
{
    // Non-blocking, so that opening a FIFO returns at once; the type is checked next.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
    {
        return std::nullopt;
    }
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
    {
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
    {
        return "it is not a regular file";
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsFileBytes)
    {
        return "it is larger than 1 MB";
    }
    // The size may change while it is read: never read more than the limit allows.
    std::string bytes(static_cast<size_t>(kMaxSettingsFileBytes) + 1, '\0');
    size_t got = 0;
    while (got < bytes.size())
    {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got > kMaxSettingsFileBytes)
    {
        return "it is larger than 1 MB";
    }
    bytes.resize(got);
    if (bytes.find('\0') != std::string::npos)
    {
        return "it holds binary data";
    }
    if (!toUtf16Strict(bytes))
    {
        return "it is not UTF-8 text";
    }
    return std::nullopt;
}

} // namespace corvane

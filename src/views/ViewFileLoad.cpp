#include "views/ViewFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Reading a view file from disk: only a regular file, never more than the reader's
// limit, the version checked before anything is allocated for the rest. What the bytes
// then mean is the reader's business (ViewFileReader.cpp, with its damage policy).
namespace corvane
{
namespace
{
// Closes a file descriptor when it goes out of scope.
class Descriptor
{
  public:
    explicit Descriptor(int fd)
      : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const
    {
        return m_fd;
    }

  private:
    int m_fd;
};

// Uninitialised room for a whole file, so that each byte is touched once, by the read.
// A large one asks for huge pages: most of what reading a big file costs is otherwise
// the page faults of the fresh memory, one per 4 KB.
class FileBuffer
{
  public:
    explicit FileBuffer(size_t size)
      : m_size(std::max<size_t>(size, 1))
    {
        if (m_size < kHugePage)
        {
            m_data = static_cast<uint8_t*>(::operator new(m_size));
            return;
        }
        m_size = (m_size + kHugePage - 1) / kHugePage * kHugePage;
        m_data = static_cast<uint8_t*>(::operator new (m_size, std::align_val_t{ kHugePage }));
        ::madvise(m_data, m_size, MADV_HUGEPAGE); // a hint; without it reading is slower
    }
    ~FileBuffer()
    {
        if (m_size < kHugePage)
        {
            ::operator delete(m_data);
        }
        else
        {
            ::operator delete (m_data, std::align_val_t{ kHugePage });
        }
    }
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    uint8_t* get() const
    {
        return m_data;
    }

  private:
    static constexpr size_t kHugePage = size_t{ 2 } << 20;
    size_t m_size;
    uint8_t* m_data = nullptr;
};

// Reads from fd into data until size bytes are there or the file ends; returns how
// many were read, or -1 on a read error.
ssize_t readFully(int fd, uint8_t* data, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            return -1;
        }
        if (got == 0)
        {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

Result<int32_t> LoadView(NViewState& view, const std::string& path, const ViewReadOptions& options)
{
    // Opening without blocking: a pipe would otherwise wait for a writer forever. Only a
    // regular file is read; for one, the flag changes nothing.
    // Anything but a regular file is refused before it is even opened (opening some
    // devices does something), and checked again once open, in case it was swapped.
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        return Error{ "Cannot open " + path + ": not a regular file" };
    }
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
    {
        return Error{ "Cannot open " + path + ": " + std::strerror(errno) };
    }
    if (::fstat(file.get(), &info) != 0)
    {
        return Error{ "Cannot read " + path + ": " + std::strerror(errno) };
    }
    if (!S_ISREG(info.st_mode))
    {
        return Error{ "Cannot open " + path + ": not a regular file" };
    }
    // The file is read as large as it was when opened (up to the limit): bytes a writer
    // appends meanwhile are not part of it. The buffer is left uninitialised, so that
    // each byte is touched once, by the read.
    const auto stated = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
    const auto size = static_cast<size_t>(std::min<uint64_t>(stated, kMaxViewFileBytes));
    // The version word first: a file that is no view is refused before anything is
    // allocated for the rest of it (possibly gigabytes of zeros).
    std::array<uint8_t, sizeof(int32_t)> word{};
    const ssize_t head = readFully(file.get(), word.data(), std::min(size, word.size()));
    if (head < 0)
    {
        return Error{ "Cannot read " + path + ": " + std::strerror(errno) };
    }
    if (head == static_cast<ssize_t>(word.size()))
    {
        int32_t version = 0;
        std::memcpy(&version, word.data(), sizeof(version));
        if (!IsKnownViewVersion(version))
        {
            return Error{ path + ": " + UnknownViewVersionMessage(version) };
        }
    }
    const FileBuffer buffer(size);
    std::memcpy(buffer.get(), word.data(), static_cast<size_t>(head));
    const ssize_t tail = head < static_cast<ssize_t>(word.size())
                           ? 0
                           : readFully(file.get(), buffer.get() + head, size - head);
    if (tail < 0)
    {
        return Error{ "Cannot read " + path + ": " + std::strerror(errno) };
    }
    const std::span<const uint8_t> bytes(buffer.get(), static_cast<size_t>(head + tail));
    Result<int32_t> result = ReadView(view, bytes, options);
    if (!result)
    {
        return Error{ path + ": " + result.error() };
    }
    view.path = path;
    return result;
}

} // namespace corvane

#include "core/AtomicFile.h"

#include <cerrno>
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
std::string describe(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ": " + std::strerror(error);
}
} // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : m_target(std::move(targetPath))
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
    const std::filesystem::path target(m_target);
    const auto folder = target.parent_path();
    std::error_code error;
    if (!folder.empty())
    {
        std::filesystem::create_directories(folder, error);
        if (error)
        {
            return Error{"Cannot create folder " + folder.string() + ": " + error.message()};
        }
    }
    std::string pattern = m_target + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = mkstemp(name.data());
    if (m_fd < 0)
    {
        return Error{describe("Cannot create a temporary file for", m_target, errno)};
    }
    m_tempPath = name.data();
    // mkstemp creates 0600; give the file the usual permissions of a user's document.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(m_fd, 0666 & ~mask);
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
        return Error{m_error.empty() ? "File " + m_target + " is not open for writing" : m_error};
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
    if (!m_error.empty())
    {
        discard();
        return Error{m_error};
    }
    if (std::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
    {
        const std::string message = describe("Cannot replace", m_target, errno);
        discard();
        return Error{message};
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

Status writeFileAtomically(const std::string& path, std::string_view bytes)
{
    AtomicFileWriter writer(path);
    if (Status opened = writer.open(); !opened)
    {
        return opened;
    }
    writer.write(bytes);
    return writer.commit();
}

} // namespace corvane

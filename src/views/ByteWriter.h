#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace corvane
{

// Appends little-endian values to a byte buffer; the view file writer builds each
// chunk with it before handing the chunk to the file.
class ByteWriter
{
  public:
    template<typename T>
    void write(T value)
    {
        static_assert(std::is_arithmetic_v<T>, "ByteWriter writes numbers only");
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.append(bytes, sizeof(T));
    }
    void writeBytes(const void* data, size_t size)
    {
        m_bytes.append(static_cast<const char*>(data), size);
    }
    void writeBytes(const std::string& bytes)
    {
        m_bytes.append(bytes);
    }
    void writeZeros(size_t count)
    {
        m_bytes.append(count, '\0');
    }
    // Overwrites a value written earlier (a length known only at the end).
    template<typename T>
    void patch(size_t offset, T value)
    {
        static_assert(std::is_arithmetic_v<T>, "ByteWriter writes numbers only");
        assert(offset + sizeof(T) <= m_bytes.size() &&
               "ByteWriter::patch(): expected an offset inside the written bytes");
        std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
    }

    size_t size() const
    {
        return m_bytes.size();
    }
    const std::string& bytes() const
    {
        return m_bytes;
    }
    std::string take()
    {
        return std::move(m_bytes);
    }

  private:
    std::string m_bytes;
};

} // namespace corvane

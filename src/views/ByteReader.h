#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace corvane
{

// Reads little-endian values from a byte range without ever reading past its end.
// Every read checks what remains first: a failed read returns false, leaves the
// position where it was and the output untouched, so a caller can stop at the first
// short field and keep what it has.
class ByteReader
{
  public:
    explicit ByteReader(std::span<const uint8_t> bytes)
      : m_bytes(bytes)
    {
    }

    size_t position() const
    {
        return m_position;
    }
    size_t remaining() const
    {
        return m_bytes.size() - m_position;
    }
    size_t size() const
    {
        return m_bytes.size();
    }
    bool atEnd() const
    {
        return m_position >= m_bytes.size();
    }

    template<typename T>
    bool read(T& value)
    {
        static_assert(std::is_arithmetic_v<T>, "ByteReader reads numbers only");
        if (remaining() < sizeof(T))
        {
            return false;
        }
        // The file and this machine are both little-endian; memcpy keeps unaligned
        // reads and float bit patterns well defined.
        std::memcpy(&value, m_bytes.data() + m_position, sizeof(T));
        m_position += sizeof(T);
        return true;
    }

    // The next n bytes as a view into the source (no copy, no allocation), or an empty
    // optional-like failure: returns false when fewer than n bytes remain.
    bool take(size_t n, std::span<const uint8_t>& out)
    {
        if (remaining() < n)
        {
            return false;
        }
        out = m_bytes.subspan(m_position, n);
        m_position += n;
        return true;
    }

    bool skip(size_t n)
    {
        if (remaining() < n)
        {
            return false;
        }
        m_position += n;
        return true;
    }

    // Everything from the current position to the end, without consuming it.
    std::span<const uint8_t> peekRest() const
    {
        return m_bytes.subspan(m_position);
    }

    // Everything from the current position to the end.
    std::span<const uint8_t> rest()
    {
        std::span<const uint8_t> out = m_bytes.subspan(m_position);
        m_position = m_bytes.size();
        return out;
    }

    // A value at a fixed offset of the whole range (for fixed-layout records); false
    // when the field does not lie entirely inside the range.
    template<typename T>
    bool peekAt(size_t offset, T& value) const
    {
        static_assert(std::is_arithmetic_v<T>, "ByteReader reads numbers only");
        if (offset > m_bytes.size() || m_bytes.size() - offset < sizeof(T))
        {
            return false;
        }
        std::memcpy(&value, m_bytes.data() + offset, sizeof(T));
        return true;
    }

  private:
    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
};

static_assert(std::endian::native == std::endian::little,
              "view files are little-endian; this build assumes a little-endian machine");

} // namespace corvane

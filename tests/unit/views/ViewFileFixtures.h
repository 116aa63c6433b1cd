#pragma once

// Byte-level builders for view file fixtures, shared by the view file tests and the
// fuzzer's seed generator. Each builder lays out the bytes explicitly so a reader of a
// test sees exactly what the file holds.

#include "views/ByteWriter.h"
#include "views/StringBlock.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace corvane::fixtures
{

// A zero-filled record of fixed size with fields put at explicit offsets.
class Record
{
  public:
    explicit Record(size_t size)
      : m_bytes(size, '\0')
    {
    }
    template<typename T>
    Record& at(size_t offset, T value)
    {
        static_assert(std::is_arithmetic_v<T>);
        if (offset + sizeof(T) > m_bytes.size())
        {
            m_bytes.resize(offset + sizeof(T), '\0');
        }
        std::memcpy(m_bytes.data() + offset, &value, sizeof(T));
        return *this;
    }
    Record& point(size_t offset, float x, float y, float z)
    {
        return at(offset, x).at(offset + 4, y).at(offset + 8, z);
    }
    Record& append(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    const std::string& bytes() const
    {
        return m_bytes;
    }
    operator std::string() const
    {
        return m_bytes;
    }

  private:
    std::string m_bytes;
};

template<typename T>
inline std::string le(T value)
{
    ByteWriter out;
    out.write(value);
    return out.take();
}

inline std::string wide(const NStringArray& strings)
{
    return WriteWideStringBlock(strings);
}

// One chunk of the chunked format; the length may be given to build damaged chunks.
inline constexpr int64_t kPayloadLength = INT64_MIN;

inline std::string chunk(int16_t tag, const std::string& payload, int64_t length = kPayloadLength)
{
    ByteWriter out;
    out.write(static_cast<int32_t>(length == kPayloadLength ? static_cast<int64_t>(payload.size())
                                                            : length));
    out.write(tag);
    out.writeZeros(2);
    out.writeBytes(payload);
    return out.take();
}

inline std::string chunkedFile(std::initializer_list<std::string> chunks)
{
    std::string file = le<int32_t>(2336);
    for (const std::string& c : chunks)
    {
        file += c;
    }
    return file;
}

// The header of the memory-image versions: 336 bytes for 2038 and 2138, 584 for 2238
// and 2239, with the camera at position (1, 2, 3), scale 2.5, rotation (0, 0.6, 0, 0.8).
struct OldHeader
{
    int32_t version = 2138;
    int32_t objectCount = 16;
    uint32_t storedFlags = 0;
    int32_t checksum = 0;
    int32_t commentLength = 0; // 2239 only

    std::string bytes() const
    {
        const bool wideHeader = version == 2238 || version == 2239;
        Record header(wideHeader ? 584 : 336);
        header.at(0, version).at(4, objectCount);
        header.at(8, 1.0).at(16, 2.0).at(24, 3.0);
        header.at(32, 2.5).at(40, 2.5).at(48, 2.5);
        header.at(56, 0.0f).at(60, 0.6f).at(64, 0.0f).at(68, 0.8f);
        if (wideHeader)
        {
            header.at(568, storedFlags).at(572, checksum).at(576, commentLength);
        }
        else
        {
            header.at(320, storedFlags).at(324, checksum);
        }
        return header;
    }
};

inline std::string objectList(std::initializer_list<int16_t> numbers)
{
    std::string out = le<int32_t>(static_cast<int32_t>(numbers.size()));
    for (int16_t n : numbers)
    {
        out += le(n);
    }
    return out;
}

// A label record in format A (60-byte header): anchor (1, 2, 3), label point (4, 5, 6),
// fill 0x11, text 0x22, line 0x33 at 40, border 0x44 at 44, the given flags, object 7,
// width 150, size preset 2, then the text block.
inline std::string labelA(const NStringArray& text, uint32_t flags = 0x220)
{
    const std::string block = wide(text);
    Record r(60);
    r.at(0, static_cast<uint16_t>(60 + block.size())).at(4, int32_t{ 56 });
    r.point(8, 1, 2, 3).point(20, 4, 5, 6);
    r.at(32, 0x11u).at(36, 0x22u).at(40, 0x33u).at(44, 0x44u).at(48, flags);
    r.at(52, int16_t{ 7 }).at(54, int16_t{ 150 }).at(56, uint8_t{ 2 });
    return r.append(block);
}

// Format B (84-byte header): anchor (0, 0, 0), label point (1, 0, 0), rim (0, 2, 0),
// line end (0, 1, 0), fill 0x11, text 0x22, border 0x44 at 64, line 0x33 at 68.
inline std::string labelB(const NStringArray& text, uint32_t flags)
{
    const std::string block = wide(text);
    Record r(84);
    r.at(0, static_cast<uint16_t>(84 + block.size())).at(4, int32_t{ 80 });
    r.point(8, 0, 0, 0).point(20, 1, 0, 0).point(32, 0, 2, 0).point(44, 0, 1, 0);
    r.at(56, 0x11u).at(60, 0x22u).at(64, 0x44u).at(68, 0x33u).at(72, flags);
    r.at(76, int16_t{ 9 }).at(78, int16_t{ 130 }).at(80, uint8_t{ 1 });
    return r.append(block);
}

// Format C (96-byte header) as the writer lays it out, with normal (0, 0, -1).
inline std::string labelC(const NStringArray& text, uint32_t flags)
{
    const std::string block = wide(text);
    Record r(96);
    r.at(0, static_cast<uint16_t>(96 + block.size())).at(4, int32_t{ 92 });
    r.point(8, 0, 0, 0).point(20, 1, 0, 0).point(32, 0, 2, 0).point(44, 0, 1, 0);
    r.point(56, 0, 0, -1);
    r.at(68, 0x11u).at(72, 0x22u).at(76, 0x44u).at(80, 0x33u).at(84, flags);
    r.at(88, int16_t{ -1 }).at(90, int16_t{ 120 }).at(92, uint8_t{ 0 });
    return r.append(block);
}

inline std::string bookmarkRecord(int32_t identifier, const NStringArray& strings)
{
    const std::string block = wide(strings);
    Record r(12);
    r.at(0, static_cast<uint16_t>(12 + block.size())).at(4, int32_t{ 8 }).at(8, identifier);
    return r.append(block);
}

inline std::string cutPlanesRecord(float thickness, uint8_t mode, uint8_t cutMode)
{
    Record r(36);
    r.at(0, uint16_t{ 36 }).point(4, 0, 0, 0.25f).point(16, 0, 0, 1).at(28, thickness);
    r.at(32, mode).at(33, cutMode);
    return r;
}

} // namespace corvane::fixtures

#pragma once

#include <cstdint>
#include <cstring>

// Little-endian reading and writing of fixed-layout records, independent of the host.
namespace corvane::le
{

inline void putU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
inline void putF32(uint8_t* p, float f)
{
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    putU32(p, v);
}
inline uint16_t getU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t getU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline float getF32(const uint8_t* p)
{
    const uint32_t v = getU32(p);
    float f = 0.0f;
    std::memcpy(&f, &v, 4);
    return f;
}

} // namespace corvane::le

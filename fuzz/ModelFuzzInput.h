#pragma once

// The layout of the model fuzzers' inputs, shared by the fuzzers and the seed maker.
//
// Shipped tables: two little-endian 32-bit lengths, then that many bytes of the object
// table, that many bytes of the object names, and the material table in the rest.
// Mesh reader: one 56-byte object record, then the bytes of the unpacked model data the
// record points into.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace corvane::fuzz
{

struct TableParts
{
    std::string objects;
    std::string names;
    std::string materials;
};

inline uint32_t readLength(const uint8_t* p)
{
    return uint32_t{ p[0] } | (uint32_t{ p[1] } << 8) | (uint32_t{ p[2] } << 16) |
           (uint32_t{ p[3] } << 24);
}

// Splits an input into the three tables; lengths beyond the input are cut to it.
inline TableParts splitTables(const uint8_t* data, size_t size)
{
    TableParts parts;
    if (size < 8)
    {
        return parts;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 8, size - 8);
    const size_t objects = std::min<size_t>(readLength(data), rest.size());
    const size_t names = std::min<size_t>(readLength(data + 4), rest.size() - objects);
    parts.objects = rest.substr(0, objects);
    parts.names = rest.substr(objects, names);
    parts.materials = rest.substr(objects + names);
    return parts;
}

inline std::string joinTables(const TableParts& parts)
{
    std::string out;
    for (const size_t length : { parts.objects.size(), parts.names.size() })
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            out.push_back(static_cast<char>((length >> shift) & 0xFF));
        }
    }
    return out + parts.objects + parts.names + parts.materials;
}

} // namespace corvane::fuzz

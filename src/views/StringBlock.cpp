#include "views/StringBlock.h"

#include "core/Utf.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace corvane
{

NStringArray ReadWideStringBlock(std::span<const uint8_t> bytes, size_t maxStrings, size_t maxUnits)
{
    NStringArray strings;
    const size_t units = bytes.size() / 2;
    const auto unitAt = [bytes](size_t i)
    { return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    size_t start = 0;
    size_t kept = 0;
    while (strings.size() < maxStrings)
    {
        // The string ends at its zero unit, or where the units left to keep run out.
        const size_t stop = start + std::min(units - start, maxUnits - kept);
        size_t end = start;
        while (end < stop && unitAt(end) != 0)
        {
            ++end;
        }
        if (end == units)
        {
            break; // no zero unit follows: an unterminated string is dropped
        }
        const bool cut = end == stop; // the limit came before the string's zero unit
        // Built at its final size in one go: a long string never grows piece by piece.
        std::u16string& s = strings.emplace_back(end - start, u'\0');
        for (size_t i = start; i < end; ++i)
        {
            s[i - start] = unitAt(i);
        }
        kept += end - start;
        if (cut)
        {
            break;
        }
        start = end + 1;
    }
    return strings;
}

size_t WideStringBlockSize(const NStringArray& strings)
{
    size_t size = 0;
    for (const std::u16string& s : strings)
    {
        size += (static_cast<size_t>(
                   std::count_if(s.begin(), s.end(), [](char16_t c) { return c != 0; })) +
                 1) *
                2;
    }
    return size;
}

std::string WriteWideStringBlock(const NStringArray& strings)
{
    std::string block;
    block.reserve(WideStringBlockSize(strings));
    const auto append = [&block](char16_t unit)
    {
        block.push_back(static_cast<char>(unit & 0xFF));
        block.push_back(static_cast<char>(unit >> 8));
    };
    for (const std::u16string& s : strings)
    {
        for (char16_t unit : s)
        {
            if (unit != 0)
            {
                append(unit);
            }
        }
        append(0);
    }
    return block;
}

NStringArray ReadNarrowStringBlock(std::span<const uint8_t> bytes)
{
    const size_t size = std::min(bytes.size(), kMaxNarrowBlockBytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), size);
    NStringArray strings;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\0', start);
        if (end == std::string_view::npos)
        {
            strings.push_back(fromWindows1252(text.substr(start)));
            break;
        }
        strings.push_back(fromWindows1252(text.substr(start, end - start)));
        start = end + 1;
    }
    return strings;
}

} // namespace corvane

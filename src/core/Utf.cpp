#include "core/Utf.h"

#include <array>
#include <cstdint>
#include <optional>

namespace corvane
{
namespace
{
constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp >= 0x10000)
    {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
    else
    {
        out.push_back(static_cast<char16_t>(cp));
    }
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes the code point starting at byte i. False for anything that is not
// well-formed UTF-8: a stray continuation byte, a truncated sequence, an overlong
// form, a surrogate or a value above U+10FFFF.
bool decodeCodePoint(std::string_view bytes, size_t i, char32_t& cp, size_t& length)
{
    const auto b0 = static_cast<uint8_t>(bytes[i]);
    char32_t minimum = 0;
    if (b0 < 0x80)
    {
        cp = b0;
        length = 1;
        return true;
    }
    if ((b0 & 0xE0) == 0xC0)
    {
        cp = b0 & 0x1F;
        length = 2;
        minimum = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        cp = b0 & 0x0F;
        length = 3;
        minimum = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        cp = b0 & 0x07;
        length = 4;
        minimum = 0x10000;
    }
    else
    {
        return false;
    }
    if (i + length > bytes.size())
    {
        return false;
    }
    for (size_t k = 1; k < length; ++k)
    {
        const auto b = static_cast<uint8_t>(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
        {
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Code points of the bytes 0x80..0x9F in Windows-1252; 0 marks the five unassigned
// bytes, which are kept as the C1 control of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

std::u16string toUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size())
    {
        char32_t cp = 0;
        size_t length = 0;
        if (decodeCodePoint(utf8, i, cp, length))
        {
            appendCodePoint(out, cp);
            i += length;
        }
        else
        {
            // One replacement for the lead byte and the continuation bytes after it.
            out.push_back(kReplacement);
            ++i;
            for (int k = 0; k < 3 && i < utf8.size() && (static_cast<uint8_t>(utf8[i]) & 0xC0) == 0x80;
                 ++k)
            {
                ++i;
            }
        }
    }
    return out;
}

std::optional<std::u16string> toUtf16Strict(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size())
    {
        char32_t cp = 0;
        size_t length = 0;
        if (!decodeCodePoint(utf8, i, cp, length))
        {
            return std::nullopt;
        }
        appendCodePoint(out, cp);
        i += length;
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i)
    {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF)
        {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        else if (cp >= 0xD800 && cp <= 0xDFFF)
        {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::string toUtf8Field(std::u16string_view utf16)
{
    std::string out = toUtf8(utf16);
    for (char& c : out)
    {
        if (c == '\t' || c == '\n' || c == '\r')
        {
            c = ' ';
        }
    }
    return out;
}

std::u16string fromWindows1252(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes)
    {
        const auto b = static_cast<uint8_t>(c);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
        {
            out.push_back(kCp1252High[b - 0x80]);
        }
        else
        {
            out.push_back(static_cast<char16_t>(b));
        }
    }
    return out;
}

} // namespace corvane

#include "views/NTextMeasure.h"

#include <algorithm>

namespace corvane
{
namespace
{

constexpr int kMargin = 6;
constexpr size_t kMinimumKept = 3;

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// The first n units of line, one less when that would split a surrogate pair.
size_t wholeCharacters(std::u16string_view line, size_t n)
{
    n = std::min(n, line.size());
    if (n > 0 && n < line.size() && isHighSurrogate(line[n - 1]))
    {
        --n;
    }
    return n;
}

std::u16string cut(std::u16string_view line, size_t n)
{
    std::u16string s(line.substr(0, n));
    s += u"...";
    return s;
}

} // namespace

std::u16string ShortenLine(std::u16string_view line, int width, const NTextMeasure& measure)
{
    const int available = width - kMargin;
    const int full = measure.TextWidth(line);
    if (full <= available)
    {
        return std::u16string(line);
    }
    // Start from the share of the line that the width allows, then step one character
    // at a time until the line with "..." just fits.
    size_t n = 0;
    if (full > 0 && available > 0)
    {
        n = static_cast<size_t>(static_cast<long long>(line.size()) * available / full);
    }
    n = wholeCharacters(line, n);
    while (n > 0 && measure.TextWidth(cut(line, n)) > available)
    {
        n = wholeCharacters(line, n - 1);
    }
    while (n < line.size())
    {
        size_t next = n + 1;
        if (next < line.size() && isHighSurrogate(line[next - 1]))
        {
            ++next;
        }
        if (measure.TextWidth(cut(line, next)) > available)
        {
            break;
        }
        n = next;
    }
    if (n < kMinimumKept)
    {
        return {};
    }
    return cut(line, n);
}

} // namespace corvane

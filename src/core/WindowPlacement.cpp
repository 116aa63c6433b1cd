#include "core/WindowPlacement.h"

#include "core/Utf.h"

#include <array>
#include <charconv>
#include <cmath>

namespace corvane
{
namespace
{
template <typename T>
bool parseNumber(std::string_view text, T& out)
{
    if (text.empty())
    {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

std::optional<WindowPlacement> ParseWindowPlacement(std::u16string_view text)
{
    const std::string utf8 = toUtf8(text);
    std::array<std::string_view, 10> fields;
    size_t count = 0;
    size_t start = 0;
    std::string_view all(utf8);
    while (true)
    {
        const size_t comma = all.find(',', start);
        if (count == fields.size())
        {
            return std::nullopt; // more than ten fields
        }
        fields[count++] = all.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                              : comma - start);
        if (comma == std::string_view::npos)
        {
            break;
        }
        start = comma + 1;
    }
    if (count != fields.size())
    {
        return std::nullopt;
    }
    WindowPlacement p;
    std::array<int32_t*, 8> signedFields = {&p.minimisedX, &p.minimisedY, &p.maximisedX,
                                            &p.maximisedY, &p.left,       &p.top,
                                            &p.right,      &p.bottom};
    if (!parseNumber(fields[0], p.flags) || !parseNumber(fields[1], p.showState))
    {
        return std::nullopt;
    }
    for (size_t i = 0; i < signedFields.size(); ++i)
    {
        if (!parseNumber(fields[i + 2], *signedFields[i]))
        {
            return std::nullopt;
        }
    }
    if (p.right <= p.left || p.bottom <= p.top)
    {
        return std::nullopt;
    }
    return p;
}

std::u16string FormatWindowPlacement(const WindowPlacement& p)
{
    std::string text = std::to_string(p.flags);
    text.push_back(',');
    text.append(std::to_string(p.showState));
    for (int32_t v : {p.minimisedX, p.minimisedY, p.maximisedX, p.maximisedY, p.left, p.top,
                      p.right, p.bottom})
    {
        text.push_back(',');
        text.append(std::to_string(v));
    }
    return toUtf16(text);
}

double SplitFraction(uint32_t stored)
{
    const double fraction = stored / 100000.0;
    return fraction > 0.99 ? 0.8 : fraction;
}

uint32_t StoredSplit(double fraction)
{
    if (!(fraction > 0.0))
    {
        return 0;
    }
    return static_cast<uint32_t>(std::lround(fraction * 100000.0));
}

} // namespace corvane

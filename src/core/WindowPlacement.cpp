#include "core/WindowPlacement.h"

#include "core/Utf.h"

#include <algorithm>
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
int64_t overlapArea(const ScreenRect& a, const ScreenRect& b)
{
    const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
    const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Start of a span of the given length placed inside [low, high): moved as little as
// possible, or centred.
int64_t placeInside(int64_t start, int64_t length, int64_t low, int64_t high, bool centre)
{
    if (centre)
    {
        return low + (high - low - length) / 2;
    }
    return std::clamp(start, low, high - length);
}

ScreenRect centredOn(const ScreenRect& screen, int64_t width, int64_t height)
{
    const auto left = static_cast<int32_t>(placeInside(0, width, screen.left, screen.right, true));
    const auto top = static_cast<int32_t>(placeInside(0, height, screen.top, screen.bottom, true));
    return { left, top, static_cast<int32_t>(left + width), static_cast<int32_t>(top + height) };
}
} // namespace

ScreenRect FitWindowOnScreens(const ScreenRect& wanted, std::span<const ScreenRect> screens)
{
    const ScreenRect* best = nullptr;
    const ScreenRect* primary = nullptr;
    int64_t bestOverlap = 0;
    for (const ScreenRect& screen : screens)
    {
        if (screen.width() <= 0 || screen.height() <= 0)
        {
            continue; // a screen with no area takes no window
        }
        if (primary == nullptr)
        {
            primary = &screen;
        }
        const int64_t overlap = overlapArea(wanted, screen);
        if (overlap > bestOverlap)
        {
            bestOverlap = overlap;
            best = &screen;
        }
    }
    const bool offEveryScreen = best == nullptr;
    const ScreenRect& screen =
      best != nullptr ? *best : (primary != nullptr ? *primary : kNominalScreen);
    const int64_t width = std::clamp<int64_t>(wanted.width(), 1, screen.width());
    const int64_t height = std::clamp<int64_t>(wanted.height(), 1, screen.height());
    const int64_t left = placeInside(wanted.left, width, screen.left, screen.right, offEveryScreen);
    const int64_t top = placeInside(wanted.top, height, screen.top, screen.bottom, offEveryScreen);
    return { static_cast<int32_t>(left),
             static_cast<int32_t>(top),
             static_cast<int32_t>(left + width),
             static_cast<int32_t>(top + height) };
}

ScreenRect RestoredWindowRect(std::u16string_view storedText, std::span<const ScreenRect> screens)
{
    if (const std::optional<WindowPlacement> p = ParseWindowPlacement(storedText))
    {
        return FitWindowOnScreens({ p->left, p->top, p->right, p->bottom }, screens);
    }
    const auto usable =
      std::find_if(screens.begin(),
                   screens.end(),
                   [](const ScreenRect& s) { return s.width() > 0 && s.height() > 0; });
    const ScreenRect& primary = usable != screens.end() ? *usable : kNominalScreen;
    return centredOn(primary,
                     std::min<int64_t>(kDefaultWindowWidth, primary.width()),
                     std::min<int64_t>(kDefaultWindowHeight, primary.height()));
}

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

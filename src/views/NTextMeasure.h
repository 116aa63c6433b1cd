#pragma once

#include <string>
#include <string_view>

namespace corvane
{

// Measures text in the label font; the renderer implements it with its glyph advances,
// tests with a fixed width per character.
class NTextMeasure
{
  public:
    virtual ~NTextMeasure() = default;
    // Width of text in pixels.
    virtual int TextWidth(std::u16string_view text) const = 0;
};

// The line as it fits in width pixels less a 6-pixel margin: unchanged when it fits,
// otherwise cut and followed by "...", as long as still fits; empty when fewer than 3
// characters of the line would remain.
std::u16string ShortenLine(std::u16string_view line, int width, const NTextMeasure& measure);

} // namespace corvane

#pragma once

#include <cstdint>
#include <vector>

namespace corvane
{

// One character as a one-bit bitmap for bitmap text: rows from the bottom up, each
// (width + 7) / 8 bytes with the leftmost pixel in the highest bit; the origin is the
// pen position measured from the bitmap's lower-left corner.
struct NGlyphBitmap
{
    int width = 0;
    int height = 0;
    float originX = 0.0f;
    float originY = 0.0f;
    float advance = 0.0f; // pixels the pen moves on
    std::vector<uint8_t> rows;
};

// Turns character codes into bitmaps in the label font. The toolkit implements it; the
// renderer builds its glyph lists from it.
class NGlyphRasteriser
{
  public:
    virtual ~NGlyphRasteriser() = default;
    // False when the font has nothing for this code (the glyph then draws nothing).
    virtual bool Rasterise(char16_t code, NGlyphBitmap& glyph) = 0;
};

} // namespace corvane

#include "views/StatusTexts.h"

#include "core/Utf.h"

namespace corvane
{

std::u16string StatusSizeText(int32_t width, int32_t height)
{
    return toUtf16(std::to_string(width) + " x " + std::to_string(height));
}

std::u16string StatusPositionText(int side, int32_t position)
{
    const auto value = static_cast<uint32_t>(position);
    const uint32_t index = value & 0xFFFFu;
    const uint32_t count = value >> 16;
    std::string text = side == 0 ? "L: " : "R: ";
    text += std::to_string(index);
    if (count != 0 && count != index)
    {
        text += " of " + std::to_string(count);
    }
    return toUtf16(text);
}

int StatusPaneOfSide(int side)
{
    return side == 0 ? kStatusPaneLeft : kStatusPaneRight;
}

} // namespace corvane

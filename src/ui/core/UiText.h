#pragma once

#include "names/UiStrings.h"

#include <QString>

#include <string_view>

namespace corvane::ui
{

// The core keeps its texts as UTF-16; Qt gets them here, at its boundary.
inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The interface text of a string id in the current language; a negative id (a command
// without a text) gives an empty text.
inline QString uiText(int id)
{
    return id < 0 ? QString() : toQString(LString(id));
}

} // namespace corvane::ui

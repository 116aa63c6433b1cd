#pragma once

#include <string_view>

namespace corvane
{

// Where the core sends texts a person must read: the program shows them in modal
// message boxes, the command line prints them to standard error, tests record them.
class NMessageSink
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Error
    };

    virtual ~NMessageSink() = default;
    virtual void ShowMessage(std::u16string_view text, Kind kind) = 0;
};

} // namespace corvane

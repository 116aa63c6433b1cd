#pragma once

#include "core/NMessageSink.h"
#include "core/NStringArray.h"
#include "views/ViewFile.h"

#include <cstdint>
#include <span>
#include <string>

namespace corvane::fixtures
{

class RecordingSink : public NMessageSink
{
  public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        messages.emplace_back(text);
    }
    NStringArray messages;
};

inline std::span<const uint8_t> asBytes(const std::string& bytes)
{
    return { reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() };
}

inline Result<int32_t> readBytes(NViewState& view,
                                 const std::string& bytes,
                                 const ViewReadOptions& options = {})
{
    return ReadView(view, asBytes(bytes), options);
}

} // namespace corvane::fixtures

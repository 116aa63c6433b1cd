#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane
{

// The per-user configuration store: sections of named 32-bit unsigned integers and
// texts. Reading an absent value (or one of the other type, or one that cannot be
// read) returns the caller's default; writing creates the section and the value.
// Nothing is cached here: every read goes to the store.
class NConfigStore
{
public:
    virtual ~NConfigStore() = default;

    virtual uint32_t GetInt(std::string_view section, std::string_view key,
                            uint32_t defaultValue) const = 0;
    virtual void WriteInt(std::string_view section, std::string_view key, uint32_t value) = 0;
    virtual std::u16string GetText(std::string_view section, std::string_view key,
                                   std::u16string_view defaultValue) const = 0;
    virtual void WriteText(std::string_view section, std::string_view key,
                           std::u16string_view text) = 0;
};

} // namespace corvane

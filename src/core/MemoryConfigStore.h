#pragma once

#include "core/NConfigStore.h"

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace corvane
{

// A configuration store held in memory: the store of tests and of the command-line
// modes, which must never touch the user's settings.
class MemoryConfigStore : public NConfigStore
{
public:
    uint32_t GetInt(std::string_view section, std::string_view key,
                    uint32_t defaultValue) const override;
    void WriteInt(std::string_view section, std::string_view key, uint32_t value) override;
    std::u16string GetText(std::string_view section, std::string_view key,
                           std::u16string_view defaultValue) const override;
    void WriteText(std::string_view section, std::string_view key,
                   std::u16string_view text) override;

    bool contains(std::string_view section, std::string_view key) const;
    size_t size() const
    {
        return m_values.size();
    }

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::variant<uint32_t, std::u16string>> m_values;
};

} // namespace corvane

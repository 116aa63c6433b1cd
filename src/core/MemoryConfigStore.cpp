#include "core/MemoryConfigStore.h"

namespace corvane
{

uint32_t MemoryConfigStore::GetInt(std::string_view section, std::string_view key,
                                   uint32_t defaultValue) const
{
    const auto it = m_values.find({std::string(section), std::string(key)});
    if (it == m_values.end() || !std::holds_alternative<uint32_t>(it->second))
    {
        return defaultValue;
    }
    return std::get<uint32_t>(it->second);
}

void MemoryConfigStore::WriteInt(std::string_view section, std::string_view key, uint32_t value)
{
    m_values[{std::string(section), std::string(key)}] = value;
}

std::u16string MemoryConfigStore::GetText(std::string_view section, std::string_view key,
                                          std::u16string_view defaultValue) const
{
    const auto it = m_values.find({std::string(section), std::string(key)});
    if (it == m_values.end() || !std::holds_alternative<std::u16string>(it->second))
    {
        return std::u16string(defaultValue);
    }
    return std::get<std::u16string>(it->second);
}

void MemoryConfigStore::WriteText(std::string_view section, std::string_view key,
                                  std::u16string_view text)
{
    m_values[{std::string(section), std::string(key)}] = std::u16string(text);
}

bool MemoryConfigStore::contains(std::string_view section, std::string_view key) const
{
    return m_values.count({std::string(section), std::string(key)}) != 0;
}

} // namespace corvane

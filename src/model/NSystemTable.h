#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

// The 20 body systems. System k has the system mask 1 << k.
constexpr int kSystemCount = 20;

constexpr uint32_t kSystemSkin = 1u << 0;
constexpr uint32_t kSystemSkel = 1u << 1;
constexpr uint32_t kSystemTeeth = 1u << 2;
constexpr uint32_t kSystemCart = 1u << 3;
constexpr uint32_t kSystemMusc = 1u << 4;
constexpr uint32_t kSystemLiga = 1u << 5;

struct NSystemInfo
{
    const char* code;            // "SKIN", "SKEL", ...
    int displayStringId;         // interface string with the display name
    const char16_t* englishName; // the display name before the language's table is known
    const char16_t* prefix;      // Latin name prefix, e.g. u"M. "; empty for most
};

// The fixed part of the system table, in system order.
const NSystemInfo& SystemInfo(int index);

// The position of the highest set bit of the mask; 0 for masks 0 and 1.
int SystemIndex(uint32_t mask);
// 1 << k for the first system whose code equals code exactly; 1 (SKIN) when none does.
uint32_t MaskOfCode(std::string_view code);

// The system table of a catalog: three parallel lists of 20 texts. Display names
// start as the English names; the main window sets them in the current language.
class NSystemTable
{
  public:
    NSystemTable();

    // names must hold 20 texts (anything else is a programming error).
    void SetDisplayNames(std::vector<std::u16string> names);

    // The entries of the system of the mask's highest bit; empty texts for a bit
    // above the 20 systems.
    const std::u16string& Code(uint32_t mask) const
    {
        return Entry(m_codes, mask);
    }
    const std::u16string& Prefix(uint32_t mask) const
    {
        return Entry(m_prefixes, mask);
    }
    // index 0 .. 19; anything else is a programming error.
    const std::u16string& DisplayName(int index) const;

  private:
    static const std::u16string& Entry(const std::vector<std::u16string>& list, uint32_t mask);

    std::vector<std::u16string> m_displayNames;
    std::vector<std::u16string> m_codes;
    std::vector<std::u16string> m_prefixes;
};

} // namespace corvane

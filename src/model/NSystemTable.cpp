#include "model/NSystemTable.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace corvane
{

namespace
{

// Code, display string id, English display name, Latin name prefix.
constexpr std::array<NSystemInfo, kSystemCount> kSystems{ {
  { "SKIN", 325, u"Skin", u"" },        { "SKEL", 329, u"Bones", u"" },
  { "TEETH", 331, u"Teeth", u"" },      { "CART", 332, u"Cartilage", u"" },
  { "MUSC", 335, u"Muscles", u"M. " },  { "LIGA", 337, u"Ligaments", u"L. " },
  { "ARTE", 353, u"Artery", u"A. " },   { "VENE", 354, u"Vein", u"V. " },
  { "NERV", 340, u"Nerves", u"N. " },   { "BRAI", 343, u"Brain", u"" },
  { "LYMP", 341, u"Lymph", u"" },       { "CARD", 344, u"Heart", u"" },
  { "MAMM", 345, u"Mammary", u"" },     { "DIGE", 346, u"Digestive", u"" },
  { "KIDN", 347, u"Kidney", u"" },      { "LIVE", 348, u"Liver", u"" },
  { "RESP", 349, u"Respiratory", u"" }, { "REPR", 350, u"Reproductive", u"" },
  { "EYES", 351, u"Eye", u"" },         { "EARS", 352, u"Ear", u"" },
} };

[[noreturn]] void badSystem(const char* fn, long long got)
{
    std::fprintf(stderr, "%s: expected a system index 0..19, got %lld\n", fn, got);
    std::abort();
}

} // namespace

const NSystemInfo& SystemInfo(int index)
{
    if (index < 0 || index >= kSystemCount)
    {
        badSystem("SystemInfo()", index);
    }
    return kSystems[static_cast<size_t>(index)];
}

int SystemIndex(uint32_t mask)
{
    int index = 0;
    while (mask > 1)
    {
        mask >>= 1;
        ++index;
    }
    return index;
}

uint32_t MaskOfCode(std::string_view code)
{
    for (int k = 0; k < kSystemCount; ++k)
    {
        if (code == kSystems[static_cast<size_t>(k)].code)
        {
            return 1u << k;
        }
    }
    return kSystemSkin;
}

NSystemTable::NSystemTable()
{
    for (const NSystemInfo& info : kSystems)
    {
        m_displayNames.emplace_back(info.englishName);
        m_codes.emplace_back(info.code, info.code + std::char_traits<char>::length(info.code));
        m_prefixes.emplace_back(info.prefix);
    }
}

void NSystemTable::SetDisplayNames(std::vector<std::u16string> names)
{
    if (names.size() != static_cast<size_t>(kSystemCount))
    {
        std::fprintf(
          stderr, "NSystemTable::SetDisplayNames(): expected 20 names, got %zu\n", names.size());
        std::abort();
    }
    m_displayNames = std::move(names);
}

const std::u16string& NSystemTable::Entry(const std::vector<std::u16string>& list, uint32_t mask)
{
    static const std::u16string none;
    const auto index = static_cast<size_t>(SystemIndex(mask));
    return index < list.size() ? list[index] : none;
}

const std::u16string& NSystemTable::DisplayName(int index) const
{
    if (index < 0 || index >= kSystemCount)
    {
        badSystem("NSystemTable::DisplayName()", index);
    }
    return m_displayNames[static_cast<size_t>(index)];
}

} // namespace corvane

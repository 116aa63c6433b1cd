#include "model/NGroups.h"

namespace corvane
{

namespace
{

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

} // namespace

bool GroupNamesMatch(std::u16string_view a, std::u16string_view b)
{
    if (a.empty())
    {
        return true;
    }
    size_t p = 0;
    size_t q = 0;
    for (;;)
    {
        if (q >= b.size())
        {
            return true;
        }
        while (p < a.size() && isDigit(a[p]))
        {
            ++p;
        }
        while (q < b.size() && isDigit(b[q]))
        {
            ++q;
        }
        const bool endA = p >= a.size();
        const bool endB = q >= b.size();
        if (endA || endB)
        {
            return endA && endB;
        }
        if (a[p] != b[q])
        {
            return false;
        }
        ++p;
        ++q;
        if (p >= a.size())
        {
            return true;
        }
    }
}

std::vector<int32_t> ComputeGroupNumbers(const std::vector<std::u16string>& names)
{
    const size_t count = names.size();
    std::vector<int32_t> groups(count, -1);
    int32_t next = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (groups[i] != -1)
        {
            continue;
        }
        groups[i] = next;
        if (!names[i].empty())
        {
            for (size_t j = i + 1; j < count; ++j)
            {
                if (GroupNamesMatch(names[i], names[j]))
                {
                    groups[j] = next;
                }
            }
        }
        ++next;
    }
    return groups;
}

std::u16string GroupBaseNameOf(std::u16string_view name)
{
    if (name.size() > 1 && name[1] == u'_')
    {
        name.remove_prefix(2);
    }
    if (name.size() > 2 && name[1] == u'.')
    {
        name.remove_prefix(3);
    }
    while (name.size() > 1)
    {
        const char16_t last = name.back();
        if (!isDigit(last) && !isBlank(last) && last != u'_')
        {
            break;
        }
        name.remove_suffix(1);
    }
    std::u16string base(name);
    for (char16_t& c : base)
    {
        if (c == u'_')
        {
            c = u' ';
        }
    }
    return base;
}

} // namespace corvane

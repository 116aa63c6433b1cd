#include "views/NLinkList.h"

#include <cassert>

namespace corvane
{

NLink& NLinkList::operator[](int32_t i)
{
    assert(i >= 0 && i < Count() && "NLinkList::operator[](): expected an index inside the list");
    return m_links[static_cast<size_t>(i)];
}

const NLink& NLinkList::operator[](int32_t i) const
{
    assert(i >= 0 && i < Count() && "NLinkList::operator[](): expected an index inside the list");
    return m_links[static_cast<size_t>(i)];
}

NLink* NLinkList::Add(const NLink& link)
{
    if (IsFull())
    {
        return nullptr;
    }
    m_links.push_back(link);
    return &m_links.back();
}

void NLinkList::RemoveAt(int32_t i)
{
    assert(i >= 0 && i < Count() && "NLinkList::RemoveAt(): expected an index inside the list");
    m_links.erase(m_links.begin() + i);
}

int32_t NLinkList::FindSameContent(const NLink& link) const
{
    for (int32_t i = 0; i < Count(); ++i)
    {
        if (m_links[static_cast<size_t>(i)].SameContent(link))
        {
            return i;
        }
    }
    return -1;
}

int32_t NLinkList::ApplySaveDefaults()
{
    int32_t changed = 0;
    for (NLink& link : m_links)
    {
        changed += link.ApplySaveDefaults() ? 1 : 0;
    }
    return changed;
}

} // namespace corvane

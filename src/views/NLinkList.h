#pragma once

#include "views/NLink.h"

#include <cstdint>
#include <vector>

namespace corvane
{

// The ordered bookmarks of a view, at most kCapacity of them.
class NLinkList
{
  public:
    static constexpr int32_t kCapacity = 1000;

    int32_t Count() const
    {
        return static_cast<int32_t>(m_links.size());
    }
    bool IsEmpty() const
    {
        return m_links.empty();
    }
    bool IsFull() const
    {
        return Count() >= kCapacity;
    }
    NLink& operator[](int32_t i);
    const NLink& operator[](int32_t i) const;
    std::vector<NLink>::iterator begin()
    {
        return m_links.begin();
    }
    std::vector<NLink>::iterator end()
    {
        return m_links.end();
    }
    std::vector<NLink>::const_iterator begin() const
    {
        return m_links.begin();
    }
    std::vector<NLink>::const_iterator end() const
    {
        return m_links.end();
    }

    // Appends a copy and returns it; a full list adds nothing and returns nullptr.
    NLink* Add(const NLink& link);
    // Removes the bookmark at i; later ones move down.
    void RemoveAt(int32_t i);
    void Clear()
    {
        m_links.clear();
    }
    // Index of the first bookmark equal in content to link, -1 when none.
    int32_t FindSameContent(const NLink& link) const;
    // ApplySaveDefaults on every bookmark; returns how many changed.
    int32_t ApplySaveDefaults();

    bool operator==(const NLinkList& other) const = default;

  private:
    std::vector<NLink> m_links;
};

} // namespace corvane

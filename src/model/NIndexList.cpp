#include "model/NIndexList.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace corvane
{

namespace
{

void checkPosition(const char* fn, int32_t i, int32_t count)
{
    if (i < 0 || i >= count)
    {
        std::fprintf(
          stderr, "NIndexList::%s(): expected a position 0..%d, got %d\n", fn, count - 1, i);
        std::abort();
    }
}

} // namespace

void NIndexList::SetSize(int32_t n)
{
    m_items.assign(static_cast<size_t>(std::max(n, 0)), 0);
    Changed();
}

void NIndexList::FillIdentity(int32_t n)
{
    SetSize(n);
    for (int32_t i = 0; i < Count(); ++i)
    {
        m_items[static_cast<size_t>(i)] = i;
    }
}

void NIndexList::CopyFrom(const int32_t* items, int32_t n)
{
    m_items.assign(items, items + std::max(n, 0));
    Changed();
}

void NIndexList::Resize(int32_t n)
{
    m_items.resize(static_cast<size_t>(std::max(n, 0)), 0);
    Changed();
}

int32_t NIndexList::Item(int32_t i) const
{
    checkPosition("Item", i, Count());
    return m_items[static_cast<size_t>(i)];
}

void NIndexList::SetItem(int32_t i, int32_t value)
{
    checkPosition("SetItem", i, Count());
    m_items[static_cast<size_t>(i)] = value;
    Changed();
}

void NIndexList::BuildReverse() const
{
    if (m_reverseBuilt)
    {
        return;
    }
    m_reverse.clear();
    for (int32_t i = 0; i < Count(); ++i)
    {
        m_reverse[m_items[static_cast<size_t>(i)]].push_back(i);
    }
    m_reverseBuilt = true;
}

int32_t NIndexList::FirstPosition(int32_t value) const
{
    BuildReverse();
    const auto it = m_reverse.find(value);
    return it == m_reverse.end() ? Count() : it->second.front();
}

int32_t NIndexList::AllPositions(int32_t value, NStateArray& marks) const
{
    BuildReverse();
    marks.SetSize(Count());
    const auto it = m_reverse.find(value);
    if (it == m_reverse.end())
    {
        return 0;
    }
    for (const int32_t position : it->second)
    {
        marks.SetOn(position);
    }
    return static_cast<int32_t>(it->second.size());
}

int32_t NIndexList::DistinctCount() const
{
    BuildReverse();
    return static_cast<int32_t>(m_reverse.size());
}

} // namespace corvane

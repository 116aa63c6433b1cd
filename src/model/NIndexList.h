#pragma once

#include "core/NStateArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace corvane
{

// A list of 32-bit signed integers with a reverse index (value -> positions) built on
// first use and discarded whenever the list changes.
class NIndexList
{
  public:
    int32_t Count() const
    {
        return static_cast<int32_t>(m_items.size());
    }
    const std::vector<int32_t>& Items() const
    {
        return m_items;
    }

    // n items, all 0.
    void SetSize(int32_t n);
    // n items 0 .. n - 1.
    void FillIdentity(int32_t n);
    void CopyFrom(const int32_t* items, int32_t n);
    // Keeps the first min(old, n) items, new items 0.
    void Resize(int32_t n);
    // Position 0 <= i < Count(); anything else is a programming error.
    int32_t Item(int32_t i) const;
    void SetItem(int32_t i, int32_t value);

    // The first position holding value, or Count() when absent.
    int32_t FirstPosition(int32_t value) const;
    // Sets marks to Count() bytes with 1 at every position holding value; returns how many.
    int32_t AllPositions(int32_t value, NStateArray& marks) const;
    // Number of distinct values.
    int32_t DistinctCount() const;

    bool operator==(const NIndexList& other) const
    {
        return m_items == other.m_items;
    }

  private:
    void Changed()
    {
        m_reverse.clear();
        m_reverseBuilt = false;
    }
    void BuildReverse() const;

    std::vector<int32_t> m_items;
    mutable std::unordered_map<int32_t, std::vector<int32_t>> m_reverse;
    mutable bool m_reverseBuilt = false;
};

} // namespace corvane

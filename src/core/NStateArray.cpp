#include "core/NStateArray.h"

#include <algorithm>
#include <cassert>

namespace corvane
{

void NStateArray::SetSize(int32_t n)
{
    m_bytes.assign(static_cast<size_t>(std::max(n, 0)), 0);
}

void NStateArray::Resize(int32_t n)
{
    m_bytes.resize(static_cast<size_t>(std::max(n, 0)), 0);
    if (n <= 0)
    {
        m_bytes.shrink_to_fit();
    }
}

void NStateArray::Set(int32_t i, uint8_t v)
{
    if (i == -1)
    {
        std::fill(m_bytes.begin(), m_bytes.end(), v);
    }
    else if (i >= 0 && i < Count())
    {
        m_bytes[static_cast<size_t>(i)] = v;
    }
}

void NStateArray::SetRange(int32_t from, int32_t to)
{
    from = std::max(from, 0);
    to = std::min(to, Count() - 1);
    for (int32_t i = from; i <= to; ++i)
    {
        m_bytes[static_cast<size_t>(i)] = 1;
    }
}

void NStateArray::SetOnly(int32_t i, uint8_t v)
{
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
    Set(i, v);
}

void NStateArray::Invert(int32_t i)
{
    if (i < 0)
    {
        for (auto& b : m_bytes)
        {
            b = b ? 0 : 1;
        }
    }
    else if (i < Count())
    {
        auto& b = m_bytes[static_cast<size_t>(i)];
        b = b ? 0 : 1;
    }
}

int32_t NStateArray::CountNonZero() const
{
    return static_cast<int32_t>(
        std::count_if(m_bytes.begin(), m_bytes.end(), [](uint8_t b) { return b != 0; }));
}

int32_t NStateArray::FirstNonZero() const
{
    for (int32_t i = 0; i < Count(); ++i)
    {
        if (m_bytes[static_cast<size_t>(i)] != 0)
        {
            return i;
        }
    }
    return -1;
}

int32_t NStateArray::LastNonZero() const
{
    for (int32_t i = Count() - 1; i >= 0; --i)
    {
        if (m_bytes[static_cast<size_t>(i)] != 0)
        {
            return i;
        }
    }
    return -1;
}

int32_t NStateArray::OrWith(const NStateArray& other, bool grow)
{
    if (grow && other.Count() > Count())
    {
        Resize(other.Count());
    }
    const size_t common = std::min(m_bytes.size(), other.m_bytes.size());
    for (size_t i = 0; i < common; ++i)
    {
        m_bytes[i] |= other.m_bytes[i];
    }
    return CountNonZero();
}

int32_t NStateArray::AndWith(const NStateArray& other)
{
    const size_t common = std::min(m_bytes.size(), other.m_bytes.size());
    for (size_t i = 0; i < common; ++i)
    {
        m_bytes[i] = (m_bytes[i] && other.m_bytes[i]) ? 1 : 0;
    }
    return CountNonZero();
}

int32_t NStateArray::XorWith(const NStateArray& other)
{
    const size_t common = std::min(m_bytes.size(), other.m_bytes.size());
    for (size_t i = 0; i < common; ++i)
    {
        m_bytes[i] = ((m_bytes[i] != 0) != (other.m_bytes[i] != 0)) ? 1 : 0;
    }
    return CountNonZero();
}

int32_t NStateArray::AndNotWith(const NStateArray& other)
{
    const size_t common = std::min(m_bytes.size(), other.m_bytes.size());
    for (size_t i = 0; i < common; ++i)
    {
        m_bytes[i] = (m_bytes[i] && !other.m_bytes[i]) ? 1 : 0;
    }
    return CountNonZero();
}

void NStateArray::KeepWhere(const NStateArray& mask)
{
    if (mask.Count() > Count())
    {
        Resize(mask.Count());
    }
    for (size_t i = 0; i < m_bytes.size(); ++i)
    {
        if (i >= mask.m_bytes.size() || mask.m_bytes[i] == 0)
        {
            m_bytes[i] = 0;
        }
    }
}

void NStateArray::RemoveAt(int32_t i)
{
    assert(i >= 0 && i < Count() && "NStateArray::RemoveAt(): expected an index inside the array");
    m_bytes.erase(m_bytes.begin() + i);
}

void NStateArray::Combine(const NStateArray& a, const NStateArray& b)
{
    const int32_t n = std::max(a.Count(), b.Count());
    SetSize(n);
    for (int32_t i = 0; i < n; ++i)
    {
        m_bytes[static_cast<size_t>(i)] =
            static_cast<uint8_t>((a.Get(i) ? 1 : 0) | (b.Get(i) ? 2 : 0));
    }
}

} // namespace corvane

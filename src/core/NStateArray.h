#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane
{

// One byte per model object: the object states of a view, the exclusion mask of the
// catalog, per-object flags of scenes and windows.
class NStateArray
{
public:
    NStateArray() = default;
    explicit NStateArray(int32_t count)
    {
        SetSize(count);
    }

    int32_t Count() const
    {
        return static_cast<int32_t>(m_bytes.size());
    }
    // Byte i, 0 for an index outside the array.
    uint8_t Get(int32_t i) const
    {
        return (i >= 0 && i < Count()) ? m_bytes[static_cast<size_t>(i)] : 0;
    }
    uint8_t operator[](int32_t i) const
    {
        return Get(i);
    }
    const uint8_t* Data() const
    {
        return m_bytes.data();
    }
    uint8_t* Data()
    {
        return m_bytes.data();
    }
    bool operator==(const NStateArray& other) const = default;

    // Discards the contents: n bytes, all 0.
    void SetSize(int32_t n);
    // Keeps the first min(old, n) bytes, new bytes 0.
    void Resize(int32_t n);
    void Assign(const NStateArray& other)
    {
        m_bytes = other.m_bytes;
    }
    // Byte i = v when 0 <= i < count; i = -1 sets every byte.
    void Set(int32_t i, uint8_t v);
    void SetOn(int32_t i)
    {
        Set(i, 1);
    }
    void SetOff(int32_t i)
    {
        Set(i, 0);
    }
    // Bytes from..to (inclusive, clipped to the array) = 1.
    void SetRange(int32_t from, int32_t to);
    // Byte i = v, every other byte 0.
    void SetOnly(int32_t i, uint8_t v);
    // Byte i = !byte i; i < 0 inverts all.
    void Invert(int32_t i);

    int32_t CountNonZero() const;
    int32_t FirstNonZero() const;
    int32_t LastNonZero() const;

    // byte |= other; with grow the array first grows to the other's count, otherwise
    // only the common prefix takes part. Each returns the number of non-zero bytes.
    int32_t OrWith(const NStateArray& other, bool grow);
    // The three below combine the common prefix and leave any further bytes alone.
    int32_t AndWith(const NStateArray& other);
    int32_t XorWith(const NStateArray& other);
    int32_t AndNotWith(const NStateArray& other);
    // Byte i = 0 where the mask is 0 or too short; grows to the mask's count first.
    void KeepWhere(const NStateArray& mask);
    // Bytes after i move down one place; the count shrinks by one.
    void RemoveAt(int32_t i);
    // Entry i = (a[i] ? 1 : 0) | (b[i] ? 2 : 0), over the longer of the two.
    void Combine(const NStateArray& a, const NStateArray& b);

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace corvane

#include "core/NStateArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane
{
namespace
{

NStateArray make(const std::vector<uint8_t>& bytes)
{
    NStateArray a(static_cast<int32_t>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        a.Set(static_cast<int32_t>(i), bytes[i]);
    }
    return a;
}

std::vector<uint8_t> bytesOf(const NStateArray& a)
{
    return std::vector<uint8_t>(a.Data(), a.Data() + a.Count());
}

TEST(NStateArray, SizingKeepsOrDiscards)
{
    NStateArray a = make({1, 2, 3});
    a.Resize(5);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
    a.Resize(2);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{1, 2}));
    a.SetSize(3);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{0, 0, 0}));
    a.Resize(0);
    EXPECT_EQ(a.Count(), 0);
}

TEST(NStateArray, SettersFollowTheIndexRules)
{
    NStateArray a(4);
    a.Set(-1, 7);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{7, 7, 7, 7}));
    a.Set(4, 9); // past the end: ignored
    a.SetOff(1);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{7, 0, 7, 7}));
    a.SetOnly(2, 5);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{0, 0, 5, 0}));
    a.SetRange(-3, 1);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{1, 1, 5, 0}));
    a.SetRange(3, 10);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{1, 1, 5, 1}));
    a.Invert(2);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{1, 1, 0, 1}));
    a.Invert(-1);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{0, 0, 1, 0}));
    EXPECT_EQ(a.CountNonZero(), 1);
    EXPECT_EQ(a.FirstNonZero(), 2);
    EXPECT_EQ(a.LastNonZero(), 2);
    a.SetOff(-1);
    EXPECT_EQ(a.FirstNonZero(), -1);
    EXPECT_EQ(a.LastNonZero(), -1);
}

TEST(NStateArray, BitwiseCombinations)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> a, b;
        int op;
        std::vector<uint8_t> expected;
        int32_t nonZero;
    } cases[] = {
        {"or without grow", {0, 1, 0}, {3, 0, 0, 1}, 0, {3, 1, 0}, 2},
        {"or with grow", {0, 1}, {2, 0, 0, 1}, 1, {2, 1, 0, 1}, 3},
        {"and", {5, 1, 0, 1}, {1, 0, 1}, 2, {1, 0, 0, 1}, 2},
        {"xor", {5, 0, 2}, {1, 3, 0}, 3, {0, 1, 1}, 2},
        {"and-not", {5, 1, 1}, {0, 3, 0}, 4, {1, 0, 1}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NStateArray a = make(c.a);
        const NStateArray b = make(c.b);
        int32_t result = 0;
        switch (c.op)
        {
        case 0:
            result = a.OrWith(b, false);
            break;
        case 1:
            result = a.OrWith(b, true);
            break;
        case 2:
            result = a.AndWith(b);
            break;
        case 3:
            result = a.XorWith(b);
            break;
        default:
            result = a.AndNotWith(b);
            break;
        }
        EXPECT_EQ(bytesOf(a), c.expected);
        EXPECT_EQ(result, c.nonZero);
    }
}

TEST(NStateArray, KeepWhereRemoveAtAndCombine)
{
    NStateArray a = make({1, 3, 5, 7});
    a.KeepWhere(make({1, 0, 1}));
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{1, 0, 5, 0}));
    NStateArray grows = make({1});
    grows.KeepWhere(make({1, 1, 1}));
    EXPECT_EQ(bytesOf(grows), (std::vector<uint8_t>{1, 0, 0}));

    a.RemoveAt(0);
    EXPECT_EQ(bytesOf(a), (std::vector<uint8_t>{0, 5, 0}));

    NStateArray c;
    c.Combine(make({1, 0, 4}), make({0, 9, 1, 1}));
    EXPECT_EQ(bytesOf(c), (std::vector<uint8_t>{1, 2, 3, 2}));
}

} // namespace
} // namespace corvane

#include "render/NThumbnailSelection.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace
{

std::vector<uint8_t> Bits(std::initializer_list<int> bits)
{
    std::vector<uint8_t> out;
    for (int b : bits)
    {
        out.push_back(static_cast<uint8_t>(b));
    }
    return out;
}

} // namespace

TEST(ThumbnailSelection, ClicksWithAndWithoutModifiers)
{
    NThumbnailSelection s;
    s.SetCount(6);
    s.Click(1, false, false);
    EXPECT_EQ(s.Selected(), Bits({ 0, 1, 0, 0, 0, 0 }));
    s.Click(3, true, false); // Ctrl toggles and moves the anchor
    EXPECT_EQ(s.Selected(), Bits({ 0, 1, 0, 1, 0, 0 }));
    s.Click(5, false, true); // Shift: the range from the anchor replaces the selection
    EXPECT_EQ(s.Selected(), Bits({ 0, 0, 0, 1, 1, 1 }));
    s.Click(0, true, true); // Ctrl+Shift adds the range
    EXPECT_EQ(s.Selected(), Bits({ 1, 1, 1, 1, 1, 1 }));
    s.Click(3, true, false);
    EXPECT_EQ(s.Selected(), Bits({ 1, 1, 1, 0, 1, 1 }));
    s.Click(9, false, false); // outside the grid: nothing
    EXPECT_EQ(s.Selected(), Bits({ 1, 1, 1, 0, 1, 1 }));
}

TEST(ThumbnailSelection, SteppingStopsAtTheEnds)
{
    NThumbnailSelection s;
    s.SetCount(3);
    EXPECT_TRUE(s.Step(1)); // with nothing selected a step selects the first
    EXPECT_EQ(s.Current(), 0);
    EXPECT_TRUE(s.Step(1));
    EXPECT_EQ(s.Current(), 1);
    EXPECT_TRUE(s.Step(1));
    EXPECT_EQ(s.Current(), 2);
    EXPECT_FALSE(s.Step(1)); // past the last: unchanged, nothing to tell
    EXPECT_EQ(s.Selected(), Bits({ 0, 0, 1 }));
    EXPECT_TRUE(s.SelectOnly(0)); // Home
    EXPECT_FALSE(s.Step(-1));
    EXPECT_FALSE(s.SelectOnly(0));

    NThumbnailSelection empty;
    EXPECT_FALSE(empty.Step(1));
    EXPECT_EQ(empty.Current(), -1);
}

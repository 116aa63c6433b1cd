#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

TEST(WindowPlacement, WellFormedTextRoundTrips)
{
    const auto placement = ParseWindowPlacement(u"0,3,-1,-1,-8,-8,100,50,1300,850");
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->showState, kShowMaximised);
    EXPECT_EQ(placement->minimisedX, -1);
    EXPECT_EQ(placement->left, 100);
    EXPECT_EQ(placement->bottom, 850);
    EXPECT_EQ(FormatWindowPlacement(*placement), u"0,3,-1,-1,-8,-8,100,50,1300,850");
}

TEST(WindowPlacement, MalformedTextIsIgnored)
{
    const char16_t* cases[] = {
        u"",
        u"0,1,0,0,0,0,100,50,1300",          // nine fields
        u"0,1,0,0,0,0,100,50,1300,850,7",    // eleven fields
        u"0,1,0,0,0,0,100,50,1300,abc",      // not a number
        u"0,1,0,0,0,0,100,50,1300,",         // empty field
        u"0,1,0,0,0,0, 100,50,1300,850",     // blank inside
        u"-1,1,0,0,0,0,100,50,1300,850",     // negative flags
        u"0,1,0,0,0,0,100,50,100,850",       // no width
        u"0,1,0,0,0,0,100,50,1300,99999999999", // out of range
    };
    for (const char16_t* text : cases)
    {
        EXPECT_FALSE(ParseWindowPlacement(text).has_value());
    }
}

TEST(SplitFraction, AboveNinetyNinePercentFallsBackToEighty)
{
    EXPECT_DOUBLE_EQ(SplitFraction(76000), 0.76);
    EXPECT_DOUBLE_EQ(SplitFraction(99000), 0.99);
    EXPECT_DOUBLE_EQ(SplitFraction(99001), 0.8);
    EXPECT_DOUBLE_EQ(SplitFraction(0xFFFFFFFFu), 0.8);
    EXPECT_EQ(StoredSplit(0.76), 76000u);
}

} // namespace
} // namespace corvane

// The back and forward position of the look-up browser.
#include "lookup/NLookupPosition.h"

#include <gtest/gtest.h>

namespace corvane
{
namespace
{

// Position counts pages from 1. Back stops at 1 and Forward stops at Count, each returning false
// when it cannot move. Visited after going back sets Count to the new Position.
TEST(LookupPositionTest, StaysWithinThePagesShown)
{
    NLookupPosition position;
    EXPECT_FALSE(position.Back());
    EXPECT_FALSE(position.Forward());
    position.Visited();
    position.Visited();
    position.Visited();
    EXPECT_EQ(position.Position(), 3);
    EXPECT_FALSE(position.Forward());
    EXPECT_TRUE(position.Back());
    EXPECT_TRUE(position.Back());
    EXPECT_FALSE(position.Back());
    EXPECT_EQ(position.Position(), 1);
    EXPECT_TRUE(position.CanGoForward());
    EXPECT_TRUE(position.Forward());
    EXPECT_EQ(position.Position(), 2);
    // A new page after going back drops the pages ahead.
    position.Visited();
    EXPECT_EQ(position.Position(), 3);
    EXPECT_EQ(position.Count(), 3);
    EXPECT_FALSE(position.CanGoForward());
}

// Follow takes a 0-based history index and an entry count. Position becomes index+1, limited to at
// least 1 when there are entries and at most count. A count of zero or below gives 0. For example,
// index 5 of 3 gives 3, and -1 of 2 gives 1.
TEST(LookupPositionTest, FollowsTheBrowserHistory)
{
    const struct
    {
        int index;
        int count;
        int position;
    } cases[] = { { 0, 0, 0 }, { 0, 1, 1 }, { 2, 3, 3 }, { 5, 3, 3 }, { -1, 2, 1 }, { 0, -4, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        NLookupPosition position;
        position.Follow(c.index, c.count);
        EXPECT_EQ(position.Position(), c.position);
        EXPECT_GE(position.Count(), position.Position());
    }
}

} // namespace
} // namespace corvane

/*
 * Tests the text form of a window placement and how a stored placement becomes a window rectangle
 * on the screens that exist now. Ten comma-separated integers parse into a placement that formats
 * back to the identical text, and any other text parses to no value. RestoredWindowRect takes the
 * stored text and the available screen areas, primary first, and either keeps, shifts, clamps or
 * centres the window. SplitFraction and StoredSplit convert between a stored unsigned split value
 * and a fraction.
 */
#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace corvane
{
// Lets gtest print a ScreenRect in failure messages as {left, top, right, bottom}; gtest finds it
// by argument-dependent lookup, so it must stay in the same namespace as ScreenRect.
void PrintTo(const ScreenRect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace
{

TEST(WindowPlacement, WellFormedTextRoundTrips)
{
    // Field order as the assertions show it: field 1 is the show state (3 is kShowMaximised),
    // field 2 is minimisedX, and the last four are left, top, right and bottom.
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
    // Each text has a single defect and must be rejected whole. "No width" has right equal to left
    // (100 and 100), and 99999999999 does not fit a 32-bit int.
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

TEST(WindowPlacement, RestoredWindowsFitTheScreensThereAreNow)
{
    // Available areas, primary first: a 1920 x 1040 screen and a 1280 x 1024 one to its
    // right.
    const std::vector<ScreenRect> one{ { 0, 0, 1920, 1040 } };
    const std::vector<ScreenRect> two{ { 0, 0, 1920, 1040 }, { 1920, 0, 3200, 1024 } };
    const std::vector<ScreenRect> secondIsPrimary{ { 1920, 0, 3200, 1024 }, { 0, 0, 1920, 1040 } };
    const std::vector<ScreenRect> small{ { 0, 0, 800, 600 } };
    const std::vector<ScreenRect> none;
    const std::vector<ScreenRect> noArea{ { 0, 0, 0, 0 }, { 100, 100, 1380, 900 } };
    struct Case
    {
        const char* name;
        const char16_t* stored;
        // Binds to the named vectors above, which outlive the cases array.
        const std::vector<ScreenRect>& screens;
        ScreenRect expected;
    };
    // Worked numbers: the off-screen window is 900 x 740 (from -50000 to -49100 and -49260), so
    // centred on 1920 x 1040 it starts at (1920-900)/2 = 510 and (1040-740)/2 = 150. On the
    // primary at x 1920 it starts at 1920+(1280-900)/2 = 2110 and (1024-740)/2 = 142. The
    // zero-area screen is skipped, and the window is centred in the 1280 x 800 area at 100,100,
    // giving 290,130. The window partly off the right edge moves left by 480. With no screens, the
    // result matches centring 900 x 740 in 1280 x 800 at the origin.
    const Case cases[] = {
        { "on the screen", u"0,1,0,0,0,0,100,50,1000,790", one, { 100, 50, 1000, 790 } },
        { "exactly fitting", u"0,1,0,0,0,0,0,0,1920,1040", one, { 0, 0, 1920, 1040 } },
        { "bigger than the screen", u"0,1,0,0,0,0,0,0,100000,100000", one, { 0, 0, 1920, 1040 } },
        { "bigger and far off",
          u"0,1,0,0,0,0,-2147483648,-2147483648,2147483647,2147483647",
          one,
          { 0, 0, 1920, 1040 } },
        { "off every screen, centred on the primary",
          u"0,1,0,0,0,0,-50000,-50000,-49100,-49260",
          two,
          { 510, 150, 1410, 890 } },
        { "off every screen, onto a primary that is not at the origin",
          u"0,1,0,0,0,0,-50000,-50000,-49100,-49260",
          secondIsPrimary,
          { 2110, 142, 3010, 882 } },
        { "partly off the right edge, moved the least",
          u"0,1,0,0,0,0,1500,100,2400,840",
          one,
          { 1020, 100, 1920, 840 } },
        { "partly above the top", u"0,1,0,0,0,0,300,-200,1200,540", one, { 300, 0, 1200, 740 } },
        { "on the second screen", u"0,1,0,0,0,0,2000,100,2900,840", two, { 2000, 100, 2900, 840 } },
        { "across both, mostly on the second",
          u"0,1,0,0,0,0,1800,100,2700,840",
          two,
          { 1920, 100, 2820, 840 } },
        { "larger than the second screen it lies on",
          u"0,1,0,0,0,0,2000,0,5000,3000",
          two,
          { 1920, 0, 3200, 1024 } },
        { "a screen without area takes no window",
          u"0,1,0,0,0,0,-5000,-5000,-4100,-4260",
          noArea,
          { 290, 130, 1190, 870 } },
        { "malformed: the default size centred", u"0,1,0,0,x", one, { 510, 150, 1410, 890 } },
        { "malformed on a small screen: the screen", u"", small, { 0, 0, 800, 600 } },
        { "no screens reported: a nominal one", u"garbage", none, { 190, 30, 1090, 770 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The matching ScreenRect lookup goes through operator== here; PrintTo above formats any
        // mismatch.
        EXPECT_EQ(RestoredWindowRect(c.stored, c.screens), c.expected);
    }
}

// The stored value is in hundred-thousandths: 76000 gives 0.76. 99000 is the highest value taken
// as is; 99001 and the largest unsigned value fall back to 0.8.
TEST(SplitFraction, AboveNinetyNinePercentFallsBackToEighty)
{
    EXPECT_DOUBLE_EQ(SplitFraction(76000), 0.76);
    EXPECT_DOUBLE_EQ(SplitFraction(99000), 0.99);
    EXPECT_DOUBLE_EQ(SplitFraction(99001), 0.8);
    EXPECT_DOUBLE_EQ(SplitFraction(0xFFFFFFFFu), 0.8);
    // StoredSplit is the inverse: 0.76 maps back to 76000.
    EXPECT_EQ(StoredSplit(0.76), 76000u);
}

} // namespace
} // namespace corvane

#include "views/PanelLayout.h"

#include "views/StatusTexts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace corvane
{
void PrintTo(const PanelRect& r, std::ostream* out)
{
    *out << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}

namespace
{

// Splits are multiples of 1/1024 on a 1024-pixel client, so that split × W is exact and
// each case sits precisely on the side of an edge rule it names.
struct FrameCase
{
    const char* name;
    int width;
    double split;
    PanelRect left;
    PanelRect divider;
    PanelRect master;
};

const FrameCase kFrameCases[] = {
    { "default split", 1000, 0.76, { 0, 0, 238, 600 }, { 238, 0, 5, 600 }, { 243, 0, 757, 600 } },
    { "half", 1024, 0.5, { 0, 0, 510, 600 }, { 510, 0, 5, 600 }, { 515, 0, 509, 600 } },
    { "b = 7 still shows the left bar",
      1024,
      1017.0 / 1024,
      { 0, 0, 5, 600 },
      { 5, 0, 5, 600 },
      { 10, 0, 1014, 600 } },
    { "b = 6 hides the left bar",
      1024,
      1018.0 / 1024,
      { 0, 0, 0, 600 },
      { 0, 0, 5, 600 },
      { 5, 0, 1019, 600 } },
    { "far left", 1024, 1.0, { 0, 0, 0, 600 }, { 0, 0, 5, 600 }, { 5, 0, 1019, 600 } },
    { "one pixel left for the master panel",
      1024,
      4.0 / 1024,
      { 0, 0, 1018, 600 },
      { 1018, 0, 5, 600 },
      { 1023, 0, 1, 600 } },
    { "b − 2 = W − 5 hides the master panel",
      1024,
      3.0 / 1024,
      { 0, 0, 1019, 600 },
      { 1019, 0, 5, 600 },
      { 1024, 0, 0, 600 } },
    { "far right", 1024, 0.0, { 0, 0, 1019, 600 }, { 1019, 0, 5, 600 }, { 1024, 0, 0, 600 } },
    { "no client area", 0, 0.5, { 0, 0, 0, 600 }, { 0, 0, 0, 600 }, { 5, 0, 0, 600 } },
};

TEST(PanelLayout, MainFrame)
{
    for (const FrameCase& c : kFrameCases)
    {
        SCOPED_TRACE(c.name);
        const FrameLayout layout = LayoutMainFrame(c.width, 600, c.split);
        EXPECT_EQ(layout.leftBar, c.left);
        EXPECT_EQ(layout.divider, c.divider);
        EXPECT_EQ(layout.masterPanel, c.master);
    }
}

struct MainPanelCase
{
    const char* name;
    double splitM;
    bool rightBarShown;
    PanelRect view;
    PanelRect divider;
    PanelRect right;
};

const MainPanelCase kMainPanelCases[] = {
    { "default", 0.75, true, { 0, 0, 597, 400 }, { 597, 0, 5, 400 }, { 602, 0, 198, 400 } },
    { "restored after an oversized split",
      0.25,
      true,
      { 0, 0, 197, 400 },
      { 197, 0, 5, 400 },
      { 202, 0, 598, 400 } },
    { "right bar hidden", 0.75, false, { 0, 0, 800, 400 }, { 800, 0, 0, 400 }, { 800, 0, 0, 400 } },
    { "far left hides the main view",
      0.0,
      true,
      { 0, 0, 0, 400 },
      { 0, 0, 5, 400 },
      { 5, 0, 795, 400 } },
    { "b = a keeps the main view",
      0.01,
      true,
      { 0, 0, 5, 400 },
      { 5, 0, 5, 400 },
      { 10, 0, 790, 400 } },
    { "far right hides the right bar",
      1.0,
      true,
      { 0, 0, 795, 400 },
      { 795, 0, 5, 400 },
      { 800, 0, 0, 400 } },
};

TEST(PanelLayout, MainPanel)
{
    for (const MainPanelCase& c : kMainPanelCases)
    {
        SCOPED_TRACE(c.name);
        const MainPanelLayout layout = LayoutMainPanel(800, 400, c.splitM, c.rightBarShown);
        EXPECT_EQ(layout.mainView, c.view);
        EXPECT_EQ(layout.divider, c.divider);
        EXPECT_EQ(layout.rightBar, c.right);
    }
}

TEST(PanelLayout, DraggedDividersSetSplitsWithinRange)
{
    EXPECT_DOUBLE_EQ(MainSplitAt(250, 1000), 0.75);
    EXPECT_DOUBLE_EQ(MainSplitAt(-40, 1000), 1.0);  // beyond the left edge
    EXPECT_DOUBLE_EQ(MainSplitAt(1200, 1000), 0.0); // beyond the right edge
    EXPECT_DOUBLE_EQ(MainSplitAt(10, 0), 1.0);
    EXPECT_DOUBLE_EQ(MainPanelSplitAt(600, 800, true), 0.75);
    EXPECT_DOUBLE_EQ(MainPanelSplitAt(900, 800, true), 1.0);
    EXPECT_DOUBLE_EQ(MainPanelSplitAt(-5, 800, true), 0.0);
    EXPECT_DOUBLE_EQ(MainPanelSplitAt(200, 800, false), 1.0);
}

TEST(PanelLayout, StoredSplits)
{
    EXPECT_DOUBLE_EQ(RestoredMainSplit(kDefaultStoredSplit), 0.76);
    EXPECT_DOUBLE_EQ(RestoredMainSplit(99000), 0.99);
    EXPECT_DOUBLE_EQ(RestoredMainSplit(99500), 0.8);
    EXPECT_DOUBLE_EQ(RestoredMainSplit(0xFFFFFFFFu), 0.8);
    EXPECT_DOUBLE_EQ(RestoredMainPanelSplit(kDefaultStoredMainPanelSplit), 0.75);
    EXPECT_DOUBLE_EQ(RestoredMainPanelSplit(99500), 0.25);
    EXPECT_DOUBLE_EQ(RestoredMainPanelSplit(0), 0.0);
    // A value read back is written back unchanged, across many values.
    for (uint32_t stored = 0; stored <= 99000; stored += 7)
    {
        ASSERT_EQ(StoredSplitValue(RestoredMainSplit(stored)), stored);
    }
    EXPECT_EQ(StoredSplitValue(1.5), 100000u);
    EXPECT_EQ(StoredSplitValue(-0.5), 0u);
}

TEST(StatusTexts, PositionAndSize)
{
    struct Case
    {
        int side;
        uint32_t position;
        const char16_t* expected;
    };
    const Case cases[] = {
        { 0, 3u | (12u << 16), u"L: 3 of 12" },
        { 0, 5u | (5u << 16), u"L: 5" }, // both halves equal: no count
        { 1, 7u, u"R: 7" },              // no count
        { 1, 0u | (1u << 16), u"R: 0 of 1" },
        { 0, 0xFFFFFFFFu, u"L: 65535" },
        { 2, 1u | (2u << 16), u"R: 1 of 2" }, // any side but 0 is the right one
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(StatusPositionText(c.side, static_cast<int32_t>(c.position)), c.expected);
    }
    EXPECT_EQ(StatusPaneOfSide(0), kStatusPaneLeft);
    EXPECT_EQ(StatusPaneOfSide(1), kStatusPaneRight);
    EXPECT_EQ(StatusSizeText(640, 480), u"640 x 480");
}

} // namespace
} // namespace corvane

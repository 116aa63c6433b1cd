#include "model/NGroups.h"
#include "model/NIndexList.h"
#include "model/NSystemTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane
{
namespace
{

TEST(GroupBaseName, FollowsThePrefixAndTrailingRules)
{
    struct Case
    {
        std::u16string name;
        std::u16string base;
    };
    const std::vector<Case> cases = {
        { u"O. humerus 1", u"humerus" },
        { u"O. vertebrae cervicis 4", u"vertebrae cervicis" },
        { u"L. discus_intervertebralis_lumborum_5", u"discus intervertebralis lumborum" },
        { u"M. biceps brachii caput longum 2", u"biceps brachii caput longum" },
        { u"M_anconeus_L", u"anconeus L" }, // "X_" prefix dropped
        { u"O_M. teres 12", u"teres" },     // "X_" then "X. " both dropped
        { u"humerus", u"humerus" },         // no prefix
        { u"O humerus 1", u"O humerus" },   // a blank second character keeps the prefix
        { u"costa 1 _ 2\t", u"costa" },     // digits, blanks and "_" at the end go
        { u"7", u"7" },                     // the first character is always kept
        { u"O.", u"O." },                   // too short to drop "X. "
        { u"O. 12", u"1" },                 // "12" is left, and keeps its first character
        { u"", u"" },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GroupBaseNameOf(c.name), c.base) << std::string(c.name.begin(), c.name.end());
    }
}

TEST(GroupWalk, MatchesNamesEqualApartFromDigitsAndPrefixes)
{
    struct Case
    {
        std::u16string a;
        std::u16string b;
        bool match;
    };
    const std::vector<Case> cases = {
        { u"O. ulna 1", u"O. ulna 2", true },
        { u"O. ulna 1", u"O. radius 1", false },
        { u"O. vertebrae thoracis 01", u"O. vertebrae thoracis 12", true },
        { u"O. costa 1", u"O. costa 11", true },
        { u"O. costa", u"O. costa vera", true }, // a begins b
        { u"O. costa vera", u"O. costa", true }, // b begins a
        { u"O. costa 1x", u"O. costa 2y", false },
        { u"O. ulna", u"o. ulna", false }, // case-sensitive
        { u"", u"O. ulna 1", true },       // an empty leader matches
        { u"O. ulna 1", u"", true },       // an empty later name matches any leader
        { u"12", u"3", true },             // both all digits: both reach their ends
        { u"12", u"3a", false },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GroupNamesMatch(c.a, c.b), c.match)
          << std::string(c.a.begin(), c.a.end()) << " / " << std::string(c.b.begin(), c.b.end());
    }
}

TEST(GroupWalk, NumbersGroupsDenselyInOrderOfTheirLeaders)
{
    // Five deleted records first, as in the shipped table: each leads its own group.
    const std::vector<std::u16string> names = {
        u"",
        u"",
        u"",
        u"",
        u"",
        u"O. ulna 1",    // 5: group 5
        u"O. radius 1",  // 6: group 6
        u"O. ulna 2",    // 7: joins 5
        u"",             // 8: deleted, ends with the last leader before it
        u"O. radius 2",  // 9: joins 6
        u"O. humerus 1", // 10: group 7
        u"",             // 11
    };
    const std::vector<int32_t> expected = { 0, 1, 2, 3, 4, 5, 6, 5, 6, 6, 7, 7 };
    EXPECT_EQ(ComputeGroupNumbers(names), expected);
}

TEST(GroupWalk, ALaterLeaderTakesOverObjectsAnEarlierOneNumbered)
{
    // "O. ab" and "O. ac" both begin with "O. a": leader 0 numbers object 2, then the
    // later leader 1 renumbers it.
    const std::vector<std::u16string> names = { u"O. ab", u"O. ac", u"O. a" };
    EXPECT_EQ(ComputeGroupNumbers(names), (std::vector<int32_t>{ 0, 1, 1 }));

    const std::vector<std::u16string> overlap = { u"O. a", u"O. b", u"O. a 2", u"O. b 2", u"" };
    // 0 numbers 2 and 4; 1 then numbers 3 and takes over the deleted record 4.
    EXPECT_EQ(ComputeGroupNumbers(overlap), (std::vector<int32_t>{ 0, 1, 0, 1, 1 }));
}

TEST(Systems, IndexAndCodeLookups)
{
    struct MaskCase
    {
        uint32_t mask;
        int index;
    };
    for (const MaskCase c : { MaskCase{ 0, 0 },
                              MaskCase{ 1, 0 },
                              MaskCase{ 2, 1 },
                              MaskCase{ 6, 2 },
                              MaskCase{ 32, 5 },
                              MaskCase{ 524288, 19 },
                              MaskCase{ 0x80000000u, 31 } })
    {
        EXPECT_EQ(SystemIndex(c.mask), c.index) << c.mask;
    }
    EXPECT_EQ(MaskOfCode("LIGA"), 32u);
    EXPECT_EQ(MaskOfCode("liga"), 1u);
    EXPECT_EQ(MaskOfCode("XYZ"), 1u);
    EXPECT_EQ(MaskOfCode("EARS"), 524288u);
    EXPECT_EQ(MaskOfCode(""), 1u);

    NSystemTable table;
    EXPECT_EQ(table.Code(16), u"MUSC");
    EXPECT_EQ(table.Prefix(16), u"M. ");
    EXPECT_EQ(table.Prefix(2), u"");
    EXPECT_EQ(table.Code(1u << 20), u""); // no such system: nothing, not a crash
    EXPECT_EQ(table.DisplayName(4), u"Muscles");
    EXPECT_EQ(SystemInfo(4).displayStringId, 335);
    std::vector<std::u16string> german(20, u"x");
    german[1] = u"Knochen";
    table.SetDisplayNames(german);
    EXPECT_EQ(table.DisplayName(1), u"Knochen");
    EXPECT_DEATH(table.DisplayName(20), "expected a system index 0..19, got 20");
}

TEST(IndexList, ReverseIndexFollowsEveryChange)
{
    NIndexList list;
    list.FillIdentity(4);
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{ 0, 1, 2, 3 }));
    EXPECT_EQ(list.FirstPosition(2), 2);
    EXPECT_EQ(list.DistinctCount(), 4);

    list.SetItem(3, 2); // the reverse index built above must be dropped
    EXPECT_EQ(list.DistinctCount(), 3);
    NStateArray marks;
    EXPECT_EQ(list.AllPositions(2, marks), 2);
    EXPECT_EQ(marks.Count(), 4);
    EXPECT_EQ(marks[2], 1);
    EXPECT_EQ(marks[3], 1);
    EXPECT_EQ(marks.CountNonZero(), 2);
    EXPECT_EQ(list.FirstPosition(9), 4); // absent: the count
    EXPECT_EQ(list.AllPositions(9, marks), 0);

    list.Resize(6);
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{ 0, 1, 2, 2, 0, 0 }));
    EXPECT_EQ(list.FirstPosition(0), 0);
    list.Resize(2);
    EXPECT_EQ(list.FirstPosition(2), 2);
    const int32_t items[] = { -1, 7, -1 };
    list.CopyFrom(items, 3);
    EXPECT_EQ(list.FirstPosition(-1), 0);
    EXPECT_EQ(list.DistinctCount(), 2);
    list.SetSize(2);
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{ 0, 0 }));
    EXPECT_DEATH(list.Item(2), "expected a position 0..1, got 2");
}

} // namespace
} // namespace corvane

/*
 * Checks how label text becomes dictionary words and how view files are found by word.
 * SplitDictWords cuts raw text into words, and LabelIndexWords applies the label rules on top of
 * that. NDictIndex collects the distinct words and serves them by letter group. The folder tests
 * build a throwaway tree on disk for ListViewFilesDeep, and ViewFileMatches runs through a
 * counting loader so a test can see when a file is read. The last two tests cover the pixel layout
 * of the views page and the stored split ratio.
 */
#include "views/DictIndex.h"

#include "core/Utf.h"
#include "views/LibraryPageLayout.h"
#include "views/NViewState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane
{
namespace
{

using Words = std::vector<std::u16string>;

// Builds a default label with only its text lines set, which is the input these word tests vary.
NLabel LabelWithLines(NStringArray lines)
{
    NLabel label;
    label.style.textLines = std::move(lines);
    return label;
}

TEST(DictWords, SplitAtBlanksDigitsBracketsAndPunctuation)
{
    // The digit in "2x" splits the word and is dropped, leaving "x". Single letters such as "M"
    // survive here, unlike in LabelIndexWords.
    EXPECT_EQ(SplitDictWords(u"M. biceps-brachii(caput_longum)2x"),
              (Words{ u"M", u"biceps", u"brachii", u"caput", u"longum", u"x" }));
    // Every listed ASCII punctuation mark separates words, while the non-ASCII letter Ä stays a
    // word of its own.
    EXPECT_EQ(
      SplitDictWords(u"a!b@c#d$e%f^g&h*i+j=k:l\"m;n'o<p>q?r,s/t~u`v|w\\x{y}z[Ä]"),
      (Words{ u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l", u"m", u"n",
              u"o", u"p", u"q", u"r", u"s", u"t", u"u", u"v", u"w", u"x", u"y", u"z", u"Ä" }));
    // Input made only of blanks yields no words at all, not one empty word.
    EXPECT_EQ(SplitDictWords(u" \t\r\n "), Words{});
    // Accented letters count as word characters, so the word stays whole.
    EXPECT_EQ(SplitDictWords(u"Épaule"), Words{ u"Épaule" });
}

TEST(DictWords, WhatALabelAdds)
{
    struct Case
    {
        const char* name;
        NStringArray lines;
        Words expected;
    };
    // Worked rules: a final "II" is dropped, and four words spread over all lines give nothing.
    // One- and two-letter words such as "Os" and "n" never enter, while the three-letter "XII"
    // does. "XIL" stays because L is not I, V or X.
    const Case cases[] = {
        { "a trailing numeral is dropped", { u"Biceps brachii II" }, { u"Biceps", u"brachii" } },
        { "a leading numeral is kept", { u"XII costa" }, { u"XII", u"costa" } },
        { "four words are a sentence", { u"Caput longum musculi bicipitis" }, {} },
        { "words are counted over all lines", { u"Caput longum", u"musculi bicipitis" }, {} },
        { "each line's first word may be a numeral",
          { u"Os", u"VII vertebra" },
          { u"VII", u"vertebra" } },
        { "short words never enter", { u"Os ilium", u"n" }, { u"ilium" } },
        { "mixed numerals that are not only I, V and X stay",
          { u"Costa XIL" },
          { u"Costa", u"XIL" } },
        { "empty lines count nothing", { u"", u"Femur", u"" }, { u"Femur" } },
    };
    for (const Case& c : cases)
    {
        // SCOPED_TRACE names the failing case in the test output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LabelIndexWords(c.lines), c.expected);
    }
}

TEST(DictIndexBuild, DistinctWordsKeepTheFirstSpelling)
{
    NViewState first;
    first.labels.Append(LabelWithLines({ u"Humerus" }));
    first.labels.Append(LabelWithLines({ u"Caput longum musculi bicipitis" }));
    NViewState second;
    second.labels.Append(LabelWithLines({ u"humerus" }));
    second.labels.Append(LabelWithLines({ u"HUMERUS radius" }));
    // The four-word label adds nothing. "humerus" and "HUMERUS" fold onto the first spelling,
    // "Humerus", so only "radius" is new from the second view.
    NDictIndex index;
    index.AddView(first);
    index.AddView(second);
    EXPECT_EQ(index.Words(), (Words{ u"Humerus", u"radius" }));
    // Only the ASCII letters fold: accented capitals are other words.
    EXPECT_TRUE(index.Add(u"Épaule"));
    EXPECT_TRUE(index.Add(u"épaule"));
    // Its ASCII capitals fold onto the stored "épaule", so Add reports the word as already
    // present.
    EXPECT_FALSE(index.Add(u"éPAULE"));
    // Empty input is refused rather than stored.
    EXPECT_FALSE(index.Add(u""));
}

TEST(DictIndexBuild, LetterListsTheGroupInIndexOrder)
{
    NDictIndex index;
    // Words are inserted in this order, and each letter group then lists its members in that
    // insertion order, accented forms included.
    for (std::u16string_view w : { u"Épaule",
                                   u"femur",
                                   u"épaule",
                                   u"elbow",
                                   u"Ear",
                                   u"ulna",
                                   u"Ünterarm",
                                   u"Çostal",
                                   u"costa",
                                   u"zygoma" })
    {
        index.Add(w);
    }
    // Group 4 is the E group: Épaule, épaule, elbow and Ear, kept in insertion order across case
    // and accents.
    EXPECT_EQ(index.WordsOfLetter(4), (Words{ u"Épaule", u"épaule", u"elbow", u"Ear" }));
    EXPECT_EQ(index.WordsOfLetter(2), (Words{ u"Çostal", u"costa" }));
    EXPECT_EQ(index.WordsOfLetter(20), (Words{ u"ulna", u"Ünterarm" }));
    EXPECT_EQ(index.WordsOfLetter(25), Words{ u"zygoma" });
    // Group 1 (B) has no words, and 26 lies past the last group (25 holds zygoma), so both give
    // empty lists.
    EXPECT_EQ(index.WordsOfLetter(1), Words{});
    EXPECT_EQ(index.WordsOfLetter(26), Words{});
    EXPECT_EQ(DictLetterGroup(0), u"AÁáÀàÂâÅåÄäÃã");
    EXPECT_EQ(DictLetterGroup(1), u"B");
    // A negative group index gives an empty group string.
    EXPECT_EQ(DictLetterGroup(-1), u"");
}

class DictFolder : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder name joins the run's random seed and the test name, so runs and tests never
        // share a tree. remove_all first clears anything an earlier run left behind.
        m_root =
          std::filesystem::temp_directory_path() /
          ("corvane-dict-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "b-sub" / "deeper");
        std::filesystem::create_directories(m_root / "a-sub");
        std::filesystem::create_directories(m_root / ".hidden");
        // The tree mixes extension case and includes a file of another type and a file inside a
        // dot folder, to show what the walk skips.
        for (const char* name : { "z.set",
                                  "a.SET",
                                  "notes.txt",
                                  "b-sub/deeper/d.set",
                                  "b-sub/c.set",
                                  "a-sub/b.Set",
                                  ".hidden/h.set" })
        {
            // The temporary stream writes one byte and closes at the end of the statement.
            std::ofstream(m_root / name) << "x";
        }
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_root);
    }
    std::string relative(const std::string& path) const
    {
        // generic_string gives forward slashes on every platform, so the expected paths can be
        // written one way.
        return std::filesystem::relative(path, m_root).generic_string();
    }
    std::filesystem::path m_root;
};

TEST_F(DictFolder, WalksSubFoldersFirstThenOwnFiles)
{
    std::vector<std::string> names;
    for (const std::string& path : ListViewFilesDeep(m_root.string()))
    {
        names.push_back(relative(path));
    }
    // Sub-folders come first and in name order, each walked fully (b-sub/deeper before
    // b-sub/c.set), then the folder's own files. ".SET" and ".Set" count, while notes.txt and the
    // .hidden folder do not.
    EXPECT_EQ(names,
              (std::vector<std::string>{
                "a-sub/b.Set", "b-sub/deeper/d.set", "b-sub/c.set", "a.SET", "z.set" }));
    // A folder that does not exist yields an empty list, not an error.
    EXPECT_TRUE(ListViewFilesDeep((m_root / "missing").string()).empty());
    // A link back up the tree is no cycle.
    std::error_code error;
    // The error_code overload lets the check be skipped where symlinks cannot be made. An equal
    // count shows the link led to no second pass over the tree.
    std::filesystem::create_directory_symlink(m_root, m_root / "a-sub" / "loop", error);
    if (!error)
    {
        EXPECT_EQ(ListViewFilesDeep(m_root.string()).size(), names.size());
    }
}

TEST_F(DictFolder, AFileMatchesByNameOrByLabelText)
{
    // Counts loader calls, so a test can tell whether a file was read.
    int loads = 0;
    const auto loader = [&loads](const std::string& path, NViewState& view)
    {
        ++loads;
        // A file ending in broken.set stands for a load that fails.
        if (path.ends_with("broken.set"))
        {
            return false;
        }
        view.labels.Append(LabelWithLines({ u"Fossa", u"Caput Humeri" }));
        return true;
    };
    const Words humerus{ u"Humerus", u"humeri" };
    // "HUMERUS" in the file name folds to "Humerus", so the name alone decides.
    EXPECT_TRUE(ViewFileMatches("/v/Arm HUMERUS front.set", humerus, loader));
    EXPECT_EQ(loads, 0) << "a name that matches needs no reading";
    // The name does not match, so the file is loaded and its line "Caput Humeri" supplies
    // "humeri".
    EXPECT_TRUE(ViewFileMatches("/v/arm.set", humerus, loader));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(ViewFileMatches("/v/arm.set", Words{ u"femur" }, loader));
    // A failed load counts as no match.
    EXPECT_FALSE(ViewFileMatches("/v/broken.set", Words{ u"femur" }, loader));
    // An empty word list never matches, even though the file loads.
    EXPECT_FALSE(ViewFileMatches("/v/arm.set", Words{}, loader));
    // The loaded labels hold no "épaule", so the name "ÉPAULE" matches by itself: name matching
    // treats É and é as one letter, unlike NDictIndex::Add.
    EXPECT_TRUE(ViewFileMatches("/v/ÉPAULE.set", Words{ u"épaule" }, loader));
}

TEST(LibraryPageLayout, ViewsPageTreeAndGrid)
{
    struct Case
    {
        const char* name;
        int height;
        double ratio;
        ViewsPageLayout expected;
    };
    // In every case gridTop plus gridHeight equals the height, for example 100 + 401 = 501 and 173
    // + 27 = 200. A hidden tree leaves the whole height to the grid, and ratio 0.95 of 200 still
    // leaves the grid 27 pixels.
    const Case cases[] = {
        { "a fifth for the tree", 501, 0.2, { true, 98, 100, 401 } },
        { "the grid keeps 27 pixels", 200, 0.95, { true, 169, 173, 27 } },
        { "exactly 31 pixels left", 200, 0.85, { true, 167, 169, 31 } },
        { "a tree below 6 pixels hides", 200, 0.04, { false, 0, 0, 200 } },
        { "6 pixels still show", 201, 0.04, { true, 6, 8, 193 } },
        { "ratio 0 hides the tree", 400, 0.0, { false, 0, 0, 400 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ViewsPageLayout got = LayoutViewsPage(c.height, c.ratio);
        EXPECT_EQ(got.treeShown, c.expected.treeShown);
        EXPECT_EQ(got.treeHeight, c.expected.treeHeight);
        EXPECT_EQ(got.gridTop, c.expected.gridTop);
        EXPECT_EQ(got.gridHeight, c.expected.gridHeight);
    }
    // 100 of 408 pixels gives 0.25. Positions below 0 or past the end clamp to 0 and 1, and a
    // height of 5 gives 0 even at position 3.
    EXPECT_DOUBLE_EQ(ViewsPageRatioAt(100, 408), 0.25);
    EXPECT_DOUBLE_EQ(ViewsPageRatioAt(-5, 408), 0.0);
    EXPECT_DOUBLE_EQ(ViewsPageRatioAt(900, 408), 1.0);
    EXPECT_DOUBLE_EQ(ViewsPageRatioAt(3, 5), 0.0);
}

TEST(LibraryPageLayout, StoredDictionarySplit)
{
    // The setting is the split times 100000 (50000 gives 0.5, 30000 gives 0.3). A setting of 0, of
    // 100000 or below 0 falls back to 0.5.
    EXPECT_DOUBLE_EQ(DictSplitFromSetting(50000), 0.5);
    EXPECT_DOUBLE_EQ(DictSplitFromSetting(30000), 0.3);
    EXPECT_DOUBLE_EQ(DictSplitFromSetting(0), 0.5);
    EXPECT_DOUBLE_EQ(DictSplitFromSetting(100000), 0.5);
    EXPECT_DOUBLE_EQ(DictSplitFromSetting(-7), 0.5);
}

} // namespace
} // namespace corvane

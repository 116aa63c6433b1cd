#include "names/NameSearch.h"

#include "core/Utf.h"
#include "names/ItalianNames.h"
#include "names/NameFolding.h"
#include "names/NameTranslation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedStructures.h"

namespace corvane
{
namespace
{

TEST(NameFolding, FoldsCaseAccentsLigaturesAndPunctuation)
{
    const struct
    {
        const char* name;
        const char* input;
        const char* expected;
    } cases[] = {
        { "case", "HUMERUS", "humerus" },
        { "acute and circumflex", "Fémur Côte", "femur cote" },
        { "diaeresis", "Schlüsselbein", "schlusselbein" },
        { "sharp s", "Fußwurzel", "fusswurzel" },
        { "ligatures", "Æsop Œsophage", "aesop oesophage" },
        { "slashed o and l", "Øre Łokieć", "ore lokiec" },
        { "cedilla and tilde", "Façon Úmero cabeça", "facon umero cabeca" },
        { "hyphen and dot", "M.-biceps  brachii", "m biceps brachii" },
        { "apostrophe", "Muscle de l'épaule", "muscle de l epaule" },
        { "typographic dash and quote", "Intra\u2013articular \u2019x\u2019", "intra articular x" },
        { "no-break space", "os\u00A0frontale", "os frontale" },
        { "blanks at the ends", "  _tibia_ ", "tibia" },
        { "digits kept", "Costa 12", "costa 12" },
        { "combining accent dropped", "fe\u0301mur", "femur" },
        { "only punctuation", " .-, ", "" },
        { "other scripts kept", "Кость", "Кость" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toUtf8(FoldNameUtf8(c.input)), c.expected);
    }
}

TEST(NameFolding, StripsOneLeadingKindWord)
{
    EXPECT_EQ(StripKindWord(u"m biceps brachii"), u"biceps brachii");
    EXPECT_EQ(StripKindWord(u"musculus biceps brachii"), u"biceps brachii");
    EXPECT_EQ(StripKindWord(u"os frontale"), u"frontale");
    EXPECT_EQ(StripKindWord(u"n ulnaris"), u"ulnaris");
    // Only whole kind words at the start, and never the whole name.
    EXPECT_EQ(StripKindWord(u"ossa carpi"), u"carpi");
    EXPECT_EQ(StripKindWord(u"osteum"), u"osteum");
    EXPECT_EQ(StripKindWord(u"os"), u"os");
    EXPECT_EQ(StripKindWord(u"biceps m"), u"biceps m");
}

TEST(NameFolding, RanksWholeWordsBeforePrefixesBeforeSubstrings)
{
    const struct
    {
        const char16_t* name;
        const char16_t* query;
        NameMatch expected;
    } cases[] = {
        { u"biceps brachii", u"biceps brachii", NameMatch::Exact },
        { u"biceps brachii", u"brachii", NameMatch::WholeWords },
        { u"musculus biceps brachii", u"biceps brachii", NameMatch::WholeWords },
        { u"biceps brachii", u"bic", NameMatch::WordPrefix },
        { u"biceps brachii", u"biceps bra", NameMatch::WordPrefix },
        { u"biceps brachii", u"brachii biceps", NameMatch::AllWordPrefixes },
        { u"biceps brachii", u"bra bic", NameMatch::AllWordPrefixes },
        { u"biceps brachii", u"ceps", NameMatch::Substring },
        // A later occurrence at a word start beats an earlier one inside a word.
        { u"subclavius clavicula", u"clavi", NameMatch::WordPrefix },
        { u"biceps brachii", u"triceps", NameMatch::None },
        { u"biceps brachii", u"brachii triceps", NameMatch::None },
        { u"biceps", u"biceps brachii", NameMatch::None },
        { u"biceps", u"", NameMatch::None },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(toUtf8(std::u16string(c.name) + u" / " + c.query));
        EXPECT_EQ(MatchFoldedName(c.name, c.query), c.expected);
    }
}

class NameSearch : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        s_model = testing::ShippedStructureModel().release();
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        s_model = nullptr;
    }

    // The Latin base name of a hit's group: stable whatever language the tree shows.
    static std::u16string baseOf(const NNameHit& hit)
    {
        return ObjectBaseName(*s_model, s_model->GroupList().FirstPosition(hit.group));
    }

    static NModel* s_model;
};

NModel* NameSearch::s_model = nullptr;

TEST_F(NameSearch, FindsStructuresByTheirNamesInEveryLanguage)
{
    const struct
    {
        const char* query;
        const char16_t* expectedBase; // of the first hit
        const char* language;         // of the name that matched
        NameMatch match;
    } cases[] = {
        { "humerus", u"humerus", "la", NameMatch::Exact },
        { "HUMERUS", u"humerus", "la", NameMatch::Exact },
        { "oberarmkno", u"humerus", "de", NameMatch::WordPrefix },
        { "fémur", u"femur", "la", NameMatch::Exact },
        { "femur", u"femur", "la", NameMatch::Exact },
        { "Oberschenkelknochen", u"femur", "de", NameMatch::Exact },
        { "omero", u"humerus", "it", NameMatch::Exact },
        { "biceps", u"biceps brachii", "en", NameMatch::Exact },
        { "M. biceps brachii", u"biceps brachii", "la", NameMatch::Exact },
        { "musculus biceps femoris", u"biceps femoris", "la", NameMatch::Exact },
        { "músculo bíceps femoral", u"biceps femoris", "es", NameMatch::Exact },
        { "bíceps femoral", u"biceps femoris", "fr", NameMatch::WholeWords }, // shortest name
        { "costillas verdaderas", u"costae verae", "es", NameMatch::Exact },
        { "cotes vraies", u"costae verae", "fr", NameMatch::Exact },
        { "merus", u"humerus", "la", NameMatch::Substring },
    };
    NNameIndex index;
    index.Build(*s_model, kNameLatin);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.query);
        const std::vector<NNameHit> hits = index.Find(toUtf16(c.query));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(baseOf(hits.front()), c.expectedBase);
        EXPECT_STREQ(NameLanguageCode(hits.front().language), c.language);
        EXPECT_EQ(hits.front().match, c.match);
        EXPECT_EQ(hits.front().treeText, baseOf(hits.front())); // Latin tree: base names
    }
}

TEST_F(NameSearch, ListsEachGroupOnceBestFirst)
{
    NNameIndex index;
    index.Build(*s_model, kNameLatin);
    const std::vector<NNameHit> hits = index.Find(u"biceps");
    ASSERT_GE(hits.size(), 2u);
    std::vector<int32_t> groups;
    for (size_t i = 0; i < hits.size(); ++i)
    {
        groups.push_back(hits[i].group);
        if (i > 0)
        {
            EXPECT_LE(hits[i - 1].match, hits[i].match) << "hit " << i;
        }
    }
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(std::adjacent_find(groups.begin(), groups.end()), groups.end());
    EXPECT_EQ(baseOf(hits[1]), u"biceps femoris");
    EXPECT_EQ(index.Find(u"biceps", 1).size(), 1u);
}

TEST_F(NameSearch, NamesGroupsAsTheTreeDoesInItsLanguage)
{
    NNameIndex german;
    german.Build(*s_model, 1);
    const std::vector<NNameHit> hits = german.Find(u"humerus");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().treeText, u"Oberarmknochen");
    // Latin and English spell it alike; in an English tree the English name wins the tie.
    NNameIndex english;
    english.Build(*s_model, 0);
    const std::vector<NNameHit> englishHits = english.Find(u"humerus");
    ASSERT_FALSE(englishHits.empty());
    EXPECT_EQ(englishHits.front().treeText, u"Humerus");
    EXPECT_STREQ(NameLanguageCode(englishHits.front().language), "en");
}

TEST_F(NameSearch, FindsNothingForEmptyOrUnknownQueries)
{
    NNameIndex index;
    index.Build(*s_model, kNameLatin);
    EXPECT_TRUE(index.Find(u"").empty());
    EXPECT_TRUE(index.Find(u" - . ").empty());
    EXPECT_TRUE(index.Find(u"xylophonus").empty());
}

TEST(NameSearchIndex, LeavesOutSkinAndDeletedPlaceholders)
{
    auto tables = std::make_shared<NShippedTables>();
    const auto add = [&](std::u16string name, const char* system, uint8_t flags)
    {
        NObjectRecord record;
        record.contentId = MaskOfCode(system);
        record.flags = flags;
        tables->records.push_back(record);
        tables->names.push_back({ std::move(name), u"", u"", u"" });
    };
    add(u"skin", "SKIN", 0);
    add(u"O. humerus 1", "SKEL", 0);
    add(u"O. humerus 2", "SKEL", 0);
    add(u"O. placeholder", "SKEL", kObjectDeleted);
    add(u"M. biceps brachii 1", "MUSC", 0);
    NModel model;
    model.BuildCatalog(tables);
    NNameIndex index;
    index.Build(model, kNameLatin);
    std::vector<std::u16string> texts;
    for (const NNameIndex::Group& group : index.Groups())
    {
        texts.push_back(group.treeText);
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{ u"humerus", u"biceps brachii" }));
    EXPECT_TRUE(index.Find(u"skin").empty());
    EXPECT_TRUE(index.Find(u"placeholder").empty());
    ASSERT_NE(index.FindGroup(model.GroupList().Item(4)), nullptr);
    EXPECT_EQ(index.FindGroup(model.GroupList().Item(4))->treeText, u"biceps brachii");
    EXPECT_EQ(index.FindGroup(model.GroupList().Item(0)), nullptr);
}

TEST(ItalianNames, JoinsTheDictionaryWithTheItalianTerms)
{
    if (ItalianNameTable().empty())
    {
        GTEST_SKIP() << "built without the Terminologia Anatomica table";
    }
    EXPECT_EQ(ItalianName(u"humerus", MaskOfCode("SKEL")), u"Omero");
    EXPECT_EQ(ItalianName(u"Biceps_Brachii", MaskOfCode("MUSC")), u"Muscolo bicipite brachiale");
    EXPECT_EQ(ItalianName(u"humerus", MaskOfCode("MUSC")), u"");
    // Most rows of the dictionary find their Italian name.
    EXPECT_GT(ItalianNameTable().size(), 300u);
}

} // namespace
} // namespace corvane

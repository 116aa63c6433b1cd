#include "core/Utf.h"
#include "names/DictTable.h"
#include "names/DictionarySource.h"
#include "names/NameTranslation.h"
#include "names/UiStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane
{
namespace
{

constexpr uint32_t kSkel = 2;
constexpr uint32_t kCart = 8;
constexpr uint32_t kMusc = 16;
constexpr uint32_t kLiga = 32;
constexpr uint32_t kVene = 128;
constexpr uint32_t kNerv = 256;
constexpr int kEnglish = 0;
constexpr int kGerman = 1;
constexpr int kSpanish = 2;
constexpr int kPortuguese = 3;
constexpr int kFrench = 4;
constexpr int kItalian = 5;

TEST(TranslateName, TranslatesByColumnAndFallsBackToTheCapitalisedLatinName)
{
    const struct
    {
        const char16_t* name;
        uint32_t mask;
        int language;
        const char16_t* expected;
    } cases[] = {
        { u"ulnaris", kNerv, kEnglish, u"Ulnar nerve" },
        { u"ulnaris", kNerv, kGerman, u"Nervus ulnaris" },
        { u"ulnaris", kNerv, kSpanish, u"Nervio ulnar" },
        { u"ulnaris", kNerv, kPortuguese, u"Nervo ulnar" },
        { u"ulnaris", kNerv, kFrench, u"Nerf ulnaire" },
        { u"ulnaris", kNerv, kItalian, u"Ulnaris" }, // Italian has no column
        { u"ulnaris", kNerv, 6, u"Ulnaris" },        // an index from an edited configuration
        { u"ulnaris", kNerv, -1, u"Ulnaris" },
        // The system must match as well: tibia has no row among the veins.
        { u"tibia", kSkel, kGerman, u"Schienbein" },
        { u"tibia", kVene, kGerman, u"Tibia" },
        { u"tibia", kSkel | kVene, kGerman, u"Tibia" }, // all 32 bits must be equal
        // A key of several words; the same key in two systems.
        { u"sinus frontalis", kSkel, kSpanish, u"Seno frontal" },
        { u"sinus frontalis", kSkel, kGerman, u"Stirnh\u00F6hle" },
        { u"discus intervertebralis lumborum", kCart, kEnglish, u"Lumbar intervertebral discs" },
        { u"tractus iliotibialis", kMusc, kFrench, u"Tractus iliotibial" },
        { u"tractus iliotibialis", kLiga, kPortuguese, u"Trato iliotibial" },
        // ASCII letters fold both ways; the key's underscores read as blanks.
        { u"HUMERUS", kSkel, kGerman, u"Oberarmknochen" },
        { u"Humerus", kSkel, kFrench, u"Hum\u00E9rus" },
        { u"DISCUS Intervertebralis LUMBORUM",
          kCart,
          kGerman,
          u"Bandscheiben der Lendenwirbels\u00E4ule" },
        // ... but a name's own underscores do not, so it finds no row.
        { u"discus_intervertebralis_lumborum",
          kCart,
          kGerman,
          u"Discus intervertebralis lumborum" },
        // Unknown names keep what they are apart from the first letter.
        { u"xyz_abc", kSkel, kEnglish, u"Xyz abc" },
        { u"\u00E9paule", kSkel, kFrench, u"\u00C9paule" },
        { u"1", kSkel, kEnglish, u"1" },
        { u"", kSkel, kEnglish, u"" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "language " << c.language << ", mask " << c.mask
                                        << ", name " << toUtf8(c.name));
        EXPECT_EQ(TranslateName(c.name, c.mask, c.language), c.expected);
    }
}

TEST(TranslateName, FollowsTheCurrentLanguage)
{
    const int before = CurrentLanguage();
    SetCurrentLanguage(kGerman);
    EXPECT_EQ(TranslateName(u"ulnaris", kNerv), u"Nervus ulnaris");
    SetCurrentLanguage(kFrench);
    EXPECT_EQ(TranslateName(u"ulnaris", kNerv), u"Nerf ulnaire");
    SetCurrentLanguage(-1); // not chosen yet
    EXPECT_EQ(TranslateName(u"ulnaris", kNerv), u"Ulnaris");
    SetCurrentLanguage(before);
}

TEST(TranslateName, AnAccentedCapitalMatchesOnlyItself)
{
    // No Latin key of the table has an accent, so an accented name never matches, and a
    // row found through an ASCII name is not found through an accented variant.
    EXPECT_EQ(TranslateName(u"hum\u00C9rus", kSkel, kGerman), u"Hum\u00C9rus");
    EXPECT_EQ(FindDictEntry(u"hum\u00C9rus", kSkel), nullptr);
    EXPECT_NE(FindDictEntry(u"HUMERUS", kSkel), nullptr);
}

TEST(ObjectBaseName, DropsPrefixesSideDigitsAndUnderscores)
{
    const struct
    {
        const char16_t* stored;
        const char16_t* expected;
    } cases[] = {
        { u"O. humerus 1", u"humerus" },
        { u"N. ulnaris 2", u"ulnaris" },
        { u"O. vertebrae thoracis 12", u"vertebrae thoracis" },
        { u"L. discus_intervertebralis_lumborum_5", u"discus intervertebralis lumborum" },
        { u"M_anconeus_L", u"anconeus L" }, // a kind prefix with "_"
        { u"M anconeus", u"anconeus" },     // ... or with a blank
        { u"humerus_02", u"humerus" },
        { u"humerus \t\r\n", u"humerus" },
        { u"12", u"1" }, // the first character stays
        { u"7", u"7" },
        { u"O. 3", u"3" },
        { u"O.", u"O." }, // too short for the dot prefix
        { u"O. ", u"" },  // the whole name was a prefix
        { u"Ab", u"Ab" },
        { u"", u"" },
        { u"a_", u"" }, // "a_" is a kind prefix
        { u"ab_", u"ab" },
        { u"__x", u"x" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(toUtf8(c.stored));
        EXPECT_EQ(ObjectBaseName(c.stored), c.expected);
    }
}

TEST(ObjectLatinName, PutsTheSystemPrefixBeforeTheBaseName)
{
    EXPECT_EQ(ObjectLatinName(u"N. ulnaris 2", kNerv), u"N. ulnaris");
    EXPECT_EQ(ObjectLatinName(u"M. biceps brachii 1", kMusc), u"M. biceps brachii");
    EXPECT_EQ(ObjectLatinName(u"L. discus_intervertebralis_lumborum_5", kLiga),
              u"L. discus intervertebralis lumborum");
    EXPECT_EQ(ObjectLatinName(u"A. ulnaris 1", 64), u"A. ulnaris");
    EXPECT_EQ(ObjectLatinName(u"V. saphena magna 1", kVene), u"V. saphena magna");
    EXPECT_EQ(ObjectLatinName(u"O. humerus 1", kSkel), u"humerus");
    EXPECT_EQ(ObjectLatinName(u"O. malleus 1", 524288), u"malleus");
    // A mask outside the body systems must not bring the program down.
    EXPECT_EQ(ObjectLatinName(u"N. ulnaris 2", 0xFFFFFFFFu), u"ulnaris");
    EXPECT_EQ(ObjectLatinName(u"N. ulnaris 2", 1u << 20), u"ulnaris");
}

// The index must give exactly what a walk over the whole table gives, for every row's
// key in every spelling a caller may pass, in every language, and for misses.
std::u16string translateByWalk(std::u16string_view name, uint32_t mask, int language)
{
    std::u16string result;
    if (!name.empty())
    {
        std::u16string folded(name);
        for (char16_t& c : folded)
        {
            if (c >= u'A' && c <= u'Z')
            {
                c = static_cast<char16_t>(c + 32);
            }
        }
        for (const DictEntry& row : DictTable())
        {
            if (row.systemMask == mask && FoldDictKey(row.latinKey) == folded)
            {
                result = language >= 0 && language < kDictColumnCount
                           ? std::u16string(row.names[static_cast<size_t>(language)])
                           : std::u16string();
            }
        }
    }
    if (result.empty())
    {
        result = name;
    }
    if (!result.empty() && result[0] >= u'a' && result[0] <= u'z')
    {
        result[0] = static_cast<char16_t>(result[0] - 32);
    }
    for (char16_t& c : result)
    {
        if (c == u'_')
        {
            c = u' ';
        }
    }
    return result;
}

TEST(TranslateName, IndexedLookupEqualsAWalkOfTheWholeTable)
{
    ASSERT_GT(DictTable().size(), 700u);
    std::vector<std::pair<std::u16string, uint32_t>> queries;
    for (const DictEntry& row : DictTable())
    {
        std::u16string blanks(row.latinKey);
        std::u16string upper(row.latinKey);
        for (char16_t& c : blanks)
        {
            c = c == u'_' ? u' ' : c;
        }
        for (char16_t& c : upper)
        {
            c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
        }
        queries.emplace_back(std::u16string(row.latinKey), row.systemMask);
        queries.emplace_back(blanks, row.systemMask);
        queries.emplace_back(upper, row.systemMask);
        queries.emplace_back(blanks, row.systemMask << 1);   // another system
        queries.emplace_back(blanks + u"x", row.systemMask); // a near miss
    }
    size_t found = 0;
    for (const auto& [name, mask] : queries)
    {
        found += FindDictEntry(name, mask) != nullptr;
        for (int language = -1; language <= 6; ++language)
        {
            ASSERT_EQ(TranslateName(name, mask, language), translateByWalk(name, mask, language))
              << "language " << language << ", mask " << mask;
        }
    }
    // Every row is reached at least through its key with blanks and its upper-case form.
    EXPECT_GE(found, 2 * DictTable().size());
}

} // namespace
} // namespace corvane

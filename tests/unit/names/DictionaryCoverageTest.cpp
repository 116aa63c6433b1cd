#include "core/Utf.h"
#include "model/NGroups.h"
#include "model/NSystemTable.h"
#include "names/DictTable.h"
#include "names/DictionarySource.h"
#include "names/NameTranslation.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ShippedStructures.h"

namespace corvane
{
namespace
{

struct Structure
{
    std::u16string objectName;
    uint32_t systemMask;
};

// The rows of the body model's authored table, in object order.
std::vector<Structure> readStructures()
{
    std::vector<Structure> rows;
    for (const std::vector<std::string>& fields : testing::ReadStructureRows())
    {
        if (fields.size() >= 6)
        {
            rows.push_back({ toUtf16(fields[1]), MaskOfCode(fields[5]) });
        }
    }
    return rows;
}

std::string describe(std::u16string_view name, uint32_t mask)
{
    return toUtf8(name) + " (" + std::string(DictSystemCode(mask)) + ")";
}

// Every group of the body model, named as the structure tree names it, and every member
// of it (the tree names a group after its first loaded object, which may be any member)
// has a row of its system with a name in each of the five languages.
TEST(DictionaryCoverage, EveryGroupOfTheBodyModelHasAllFiveNames)
{
    const std::vector<Structure> structures = readStructures();
    ASSERT_GE(structures.size(), 500u) << "data/structures.tsv was not read";

    // The catalog puts five deleted skin placeholders in front of the authored rows.
    constexpr size_t kPlaceholders = 5;
    std::vector<std::u16string> names(kPlaceholders);
    for (const Structure& s : structures)
    {
        names.push_back(s.objectName);
    }
    const std::vector<int32_t> groups = ComputeGroupNumbers(names);

    std::vector<std::string> missing;
    auto check = [&missing](std::u16string_view base, uint32_t mask)
    {
        const DictEntry* row = FindDictEntry(base, mask);
        if (row == nullptr)
        {
            missing.push_back("no row: " + describe(base, mask));
            return;
        }
        for (int column = 0; column < kDictColumnCount; ++column)
        {
            if (row->names[static_cast<size_t>(column)].empty())
            {
                missing.push_back("column " + std::to_string(column) +
                                  " empty: " + describe(base, mask));
            }
        }
    };
    std::vector<bool> leaderSeen(names.size(), false);
    size_t groupCount = 0;
    for (size_t i = kPlaceholders; i < names.size(); ++i)
    {
        const Structure& s = structures[i - kPlaceholders];
        check(ObjectBaseName(s.objectName), s.systemMask);
        const auto group = static_cast<size_t>(groups[i]);
        if (!leaderSeen[group])
        {
            leaderSeen[group] = true;
            ++groupCount;
            check(GroupBaseNameOf(s.objectName), s.systemMask);
        }
    }
    EXPECT_GT(groupCount, 150u);
    for (const std::string& m : missing)
    {
        ADD_FAILURE() << m;
    }
}

// Rows that the rest of the program and its documentation show as they stand.
TEST(DictionaryCoverage, KeepsTheReferenceRows)
{
    const struct
    {
        uint32_t mask;
        const char16_t* key;
        std::array<const char16_t*, 5> names;
    } rows[] = {
        { 2,
          u"humerus",
          { u"Humerus", u"Oberarmknochen", u"H\u00FAmero", u"\u00DAmero", u"Hum\u00E9rus" } },
        { 2,
          u"costae verae",
          { u"True ribs",
            u"Echte Rippen",
            u"Costillas verdaderas",
            u"Costelas verdadeiras",
            u"C\u00F4tes vraies" } },
        { 2,
          u"sinus frontalis",
          { u"Frontal sinus", u"Stirnh\u00F6hle", u"Seno frontal", u"Seio frontal", u"Sinus frontal" } },
        { 8,
          u"discus intervertebralis lumborum",
          { u"Lumbar intervertebral discs",
            u"Bandscheiben der Lendenwirbels\u00E4ule",
            u"Discos intervertebrales lumbares",
            u"Discos intervertebrais lombares",
            u"Disques intervert\u00E9braux lombaires" } },
        { 16,
          u"sternohyoideus",
          { u"Sternohyoid muscle",
            u"M. sternohyoideus",
            u"M\u00FAsculo esternohioideo",
            u"M\u00FAsculo esternohi\u00F3ideo",
            u"Muscle sternohyo\u00EFdien" } },
        { 16,
          u"obturator internus",
          { u"Obturator internus muscle",
            u"M. obturator internus",
            u"M\u00FAsculo obturador interno",
            u"M\u00FAsculo obturador interno",
            u"Muscle obturateur interne" } },
        { 16,
          u"tractus iliotibialis",
          { u"Iliotibial tract",
            u"Tractus iliotibialis",
            u"Tracto iliotibial",
            u"Trato iliotibial",
            u"Tractus iliotibial" } },
        { 256,
          u"ulnaris",
          { u"Ulnar nerve", u"Nervus ulnaris", u"Nervio ulnar", u"Nervo ulnar", u"Nerf ulnaire" } },
        { 65536,
          u"lobus medius",
          { u"Middle lobe of right lung",
            u"Mittellappen der rechten Lunge",
            u"L\u00F3bulo medio del pulm\u00F3n derecho",
            u"Lobo m\u00E9dio do pulm\u00E3o direito",
            u"Lobe moyen du poumon droit" } },
        { 4096,
          u"ligamenta suspensoria mammaria",
          { u"Suspensory ligaments of breast",
            u"Ligamenta suspensoria mammaria",
            u"Ligamentos suspensorios de la mama",
            u"Ligamentos suspensores da mama",
            u"Ligaments suspenseurs du sein" } },
    };
    for (const auto& expected : rows)
    {
        SCOPED_TRACE(toUtf8(expected.key));
        const DictEntry* row = FindDictEntry(expected.key, expected.mask);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->latinKey, expected.key);
        for (size_t column = 0; column < 5; ++column)
        {
            EXPECT_EQ(row->names[column], expected.names[column]) << "column " << column;
        }
    }
    // tibia is a bone and a ligament name, and nothing else.
    size_t tibiaRows = 0;
    for (const DictEntry& row : DictTable())
    {
        if (FoldDictKey(row.latinKey) == u"tibia")
        {
            ++tibiaRows;
            EXPECT_TRUE(row.systemMask == 2 || row.systemMask == 32) << row.systemMask;
        }
    }
    EXPECT_EQ(tibiaRows, 2u);
}

// A name cell holds a name a reader understands, never a placeholder identifier, and two
// structures of one system never share a name in a language: the structure tree and the
// name search would show them as one (the three disc groups, the lungs and their lobes).
TEST(DictionaryCoverage, NamesAreWordsAndDistinctWithinASystem)
{
    std::map<std::pair<uint32_t, std::u16string>, std::u16string_view> seen[kDictColumnCount];
    for (const DictEntry& row : DictTable())
    {
        SCOPED_TRACE(toUtf8(row.latinKey));
        for (size_t column = 0; column < row.names.size(); ++column)
        {
            const std::u16string_view name = row.names[column];
            if (name.empty())
            {
                continue;
            }
            EXPECT_EQ(name.find(u'_'), std::u16string_view::npos)
                << "column " << column << ": " << toUtf8(name);
            std::u16string folded(name);
            for (char16_t& c : folded)
            {
                if (c >= u'A' && c <= u'Z')
                {
                    c = static_cast<char16_t>(c - u'A' + u'a');
                }
            }
            const auto [at, inserted] =
                seen[column].emplace(std::make_pair(row.systemMask, folded), row.latinKey);
            EXPECT_TRUE(inserted) << "column " << column << ": \"" << toUtf8(name)
                                  << "\" also names " << toUtf8(at->second);
        }
    }
}

// The review export holds every row as compiled, in a form the authored file's reader
// takes back unchanged.
TEST(DictionaryCoverage, ExportReadsBackAsTheCompiledTable)
{
    const std::string text = DictionaryTableText();
    EXPECT_EQ(text.substr(0, text.find('\n')), "system\tlatin\ten\tde\tes\tpt\tfr");
    const auto rows = ParseDictionarySource(text);
    ASSERT_TRUE(rows.ok()) << rows.error();
    ASSERT_EQ(rows.value().size(), DictTable().size());
    for (size_t i = 0; i < rows.value().size(); ++i)
    {
        const DictSourceRow& read = rows.value()[i];
        const DictEntry& compiled = DictTable()[i];
        ASSERT_EQ(read.systemMask, compiled.systemMask) << i;
        ASSERT_EQ(read.latinKey, compiled.latinKey) << i;
        for (size_t column = 0; column < 5; ++column)
        {
            ASSERT_EQ(read.names[column], compiled.names[column]) << i << " " << column;
        }
    }
}

TEST(DictionaryCoverage, UsesTheCatalogsSystemCodes)
{
    for (int k = 0; k < kSystemCount; ++k)
    {
        EXPECT_EQ(DictSystemCode(1u << k), SystemInfo(k).code) << k;
    }
    for (const DictEntry& row : DictTable())
    {
        EXPECT_FALSE(DictSystemCode(row.systemMask).empty()) << toUtf8(row.latinKey);
    }
}

} // namespace
} // namespace corvane

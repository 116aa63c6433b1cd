#pragma once

#include "names/NameFolding.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

class NModel;

// The language of a name in the index: the interface language indices 0 .. 5 and Latin.
inline constexpr int kNameLatin = 6;
// "en", "de", "es", "pt", "fr", "it" or "la".
const char* NameLanguageCode(int nameLanguage);
// The name language of a code ("la" for Latin); -1 for an unknown code.
int NameLanguageOfCode(std::string_view code);

// One name of a structure, as shown and in folded form (FoldName, then StripKindWord).
struct NIndexedName
{
    std::u16string text;
    std::u16string folded;
    int language = kNameLatin;
};

// One structure found: the catalog group, the group's text in the structure tree, the
// name that matched and its language, and how well it matched.
struct NNameHit
{
    int32_t group = -1;
    std::u16string treeText;
    std::u16string matchedName;
    int language = kNameLatin;
    NameMatch match = NameMatch::None;
};

// Every name of every group of a catalog that a user may know a structure by: its Latin
// name with the kind prefix ("M. biceps brachii"), the Latin terms of its members, their
// English encyclopaedia titles, and the dictionary's names in English, German, Spanish,
// Portuguese, French and Italian. Groups of system SKIN and groups whose objects are all
// deleted placeholders are left out, as the structure tree leaves them out. Built from the
// catalog's own tables, so structures added to the data set are found without a change
// here.
class NNameIndex
{
  public:
    // treeLanguage: the language of the tree texts, kNameLatin for the Latin base names
    // the tree shows while "treelang" is 0, else an interface language index (names as
    // TranslateName gives them). Names in that language win ties.
    void Build(const NModel& model, int treeLanguage);

    // The groups one of whose names matches the query, best first: by how well the best
    // name matched (NameMatch), then names in the tree language, then shorter names, then
    // by tree text. The query is folded as the names are; a query that folds to nothing
    // finds nothing. At most limit hits.
    std::vector<NNameHit> Find(std::u16string_view query, size_t limit = SIZE_MAX) const;

    // The indexed groups, in catalog group order.
    struct Group
    {
        int32_t group = -1;
        int32_t firstObject = -1;
        uint32_t systemMask = 0;
        std::u16string treeText;
        std::vector<NIndexedName> names;
    };
    std::span<const Group> Groups() const
    {
        return m_groups;
    }
    // The indexed group of a catalog group number; null when it is not indexed.
    const Group* FindGroup(int32_t group) const;
    int TreeLanguage() const
    {
        return m_treeLanguage;
    }

  private:
    std::vector<Group> m_groups;
    int m_treeLanguage = kNameLatin;
};

// The folded form under which names are indexed and queries compared.
std::u16string FoldForSearch(std::u16string_view text);

// Whether a typed answer names a structure: true when, folded and without a leading kind
// word, it is exactly one of the names.
bool AnswerNames(std::u16string_view answer, std::span<const NIndexedName> names);

} // namespace corvane

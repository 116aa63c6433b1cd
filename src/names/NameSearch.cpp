#include "names/NameSearch.h"

#include "core/LanguageCodes.h"
#include "model/NModel.h"
#include "model/NSystemTable.h"
#include "names/DictTable.h"
#include "names/ItalianNames.h"
#include "names/NameTranslation.h"

#include <algorithm>
#include <tuple>

namespace corvane
{
namespace
{

constexpr uint32_t kSkinMask = 1;

void addName(NNameIndex::Group& group, std::u16string_view text, int language)
{
    if (text.empty())
    {
        return;
    }
    std::u16string folded = FoldForSearch(text);
    if (folded.empty())
    {
        return;
    }
    const bool known =
      std::any_of(group.names.begin(),
                  group.names.end(),
                  [&](const auto& n) { return n.language == language && n.folded == folded; });
    if (!known)
    {
        group.names.push_back({ std::u16string(text), std::move(folded), language });
    }
}

std::u16string underscoresAsBlanks(std::u16string text)
{
    std::replace(text.begin(), text.end(), u'_', u' ');
    return text;
}

void addDictionaryNames(NNameIndex::Group& group, const std::u16string& baseName)
{
    if (const DictEntry* entry = FindDictEntry(baseName, group.systemMask))
    {
        for (int column = 0; column < kDictColumnCount; ++column)
        {
            addName(group,
                    underscoresAsBlanks(std::u16string(entry->names[static_cast<size_t>(column)])),
                    column);
        }
    }
    addName(group, ItalianName(baseName, group.systemMask), 5);
}

} // namespace

const char* NameLanguageCode(int nameLanguage)
{
    return nameLanguage == kNameLatin ? "la" : languageCodeOf(nameLanguage);
}

int NameLanguageOfCode(std::string_view code)
{
    if (code == "la")
    {
        return kNameLatin;
    }
    for (int language = 0; language < kLanguageCount; ++language)
    {
        if (code == kLanguageCodes[static_cast<size_t>(language)])
        {
            return language;
        }
    }
    return -1;
}

std::u16string FoldForSearch(std::u16string_view text)
{
    const std::u16string folded = FoldName(text);
    return std::u16string(StripKindWord(folded));
}

bool AnswerNames(std::u16string_view answer, std::span<const NIndexedName> names)
{
    const std::u16string folded = FoldForSearch(answer);
    return !folded.empty() && std::any_of(names.begin(),
                                          names.end(),
                                          [&](const auto& name) { return name.folded == folded; });
}

void NNameIndex::Build(const NModel& model, int treeLanguage)
{
    m_groups.clear();
    m_treeLanguage = treeLanguage;
    const std::vector<int32_t>& groupOf = model.GroupList().Items();
    std::vector<int32_t> slot; // group number -> position in m_groups, -1 while unseen
    for (int32_t object = 0; object < static_cast<int32_t>(groupOf.size()); ++object)
    {
        const NObjectRecord* record = model.ObjectRecord(object);
        const int32_t number = groupOf[static_cast<size_t>(object)];
        if (record == nullptr || number < 0)
        {
            continue;
        }
        if (static_cast<size_t>(number) >= slot.size())
        {
            slot.resize(static_cast<size_t>(number) + 1, -1);
        }
        if (slot[static_cast<size_t>(number)] < 0)
        {
            Group group;
            group.group = number;
            group.firstObject = object;
            group.systemMask = record->contentId;
            slot[static_cast<size_t>(number)] = static_cast<int32_t>(m_groups.size());
            m_groups.push_back(std::move(group));
        }
        Group& group = m_groups[static_cast<size_t>(slot[static_cast<size_t>(number)])];
        if (record->IsDeleted() || group.systemMask == kSkinMask)
        {
            continue;
        }
        if (group.names.empty())
        {
            // The group's own names come from its first object, as the tree's text does.
            const std::u16string base = ObjectBaseName(model, group.firstObject);
            group.treeText = treeLanguage == kNameLatin
                               ? base
                               : TranslateName(base, group.systemMask, treeLanguage);
            addName(group, ObjectLatinName(model, group.firstObject), kNameLatin);
            addDictionaryNames(group, base);
        }
        const NObjectNames& names = model.Names(object);
        addName(group, underscoresAsBlanks(names[kNameAnatomical]), kNameLatin);
        addName(group, names[kNameWikiEn], 0);
    }
    std::erase_if(m_groups, [](const Group& group) { return group.names.empty(); });
}

const NNameIndex::Group* NNameIndex::FindGroup(int32_t group) const
{
    const auto found = std::lower_bound(m_groups.begin(),
                                        m_groups.end(),
                                        group,
                                        [](const Group& g, int32_t n) { return g.group < n; });
    return found != m_groups.end() && found->group == group ? &*found : nullptr;
}

std::vector<NNameHit> NNameIndex::Find(std::u16string_view query, size_t limit) const
{
    const std::u16string folded = FoldForSearch(query);
    std::vector<NNameHit> hits;
    if (folded.empty())
    {
        return hits;
    }
    // Better is smaller: the match, then not the tree language, then the name's length.
    using Score = std::tuple<NameMatch, bool, size_t>;
    std::vector<Score> scores;
    for (const Group& group : m_groups)
    {
        const NIndexedName* best = nullptr;
        Score bestScore{ NameMatch::None, true, 0 };
        for (const NIndexedName& name : group.names)
        {
            const NameMatch match = MatchFoldedName(name.folded, folded);
            if (match == NameMatch::None)
            {
                continue;
            }
            const Score score{ match, name.language != m_treeLanguage, name.folded.size() };
            if (best == nullptr || score < bestScore)
            {
                best = &name;
                bestScore = score;
            }
        }
        if (best != nullptr)
        {
            hits.push_back(
              { group.group, group.treeText, best->text, best->language, std::get<0>(bestScore) });
            scores.push_back(bestScore);
        }
    }
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        order[i] = i;
    }
    std::sort(order.begin(),
              order.end(),
              [&](size_t a, size_t b)
              {
                  return std::tie(scores[a], hits[a].treeText, hits[a].group) <
                         std::tie(scores[b], hits[b].treeText, hits[b].group);
              });
    std::vector<NNameHit> sorted;
    sorted.reserve(std::min(limit, order.size()));
    for (size_t i = 0; i < order.size() && sorted.size() < limit; ++i)
    {
        sorted.push_back(std::move(hits[order[i]]));
    }
    return sorted;
}

} // namespace corvane

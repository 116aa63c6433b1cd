#include "navigation/QuizSet.h"

#include "model/NModel.h"
#include "names/NameTranslation.h"

#include <algorithm>
#include <map>
#include <utility>

namespace corvane
{
namespace
{

constexpr uint32_t kSkinMask = 1;

bool askable(const NModel& model, int32_t object, const QuizSetRule& rule)
{
    const NObjectRecord* record = model.ObjectRecord(object);
    if (record == nullptr || record->IsDeleted() || record->vertexBytes == 0 ||
        record->contentId == kSkinMask || (record->contentId & rule.systemMask) == 0)
    {
        return false;
    }
    return rule.onlyObjects.empty() ||
           std::find(rule.onlyObjects.begin(), rule.onlyObjects.end(), object) !=
             rule.onlyObjects.end();
}

} // namespace

QuizSide SideOfObjectName(std::u16string_view objectName)
{
    while (!objectName.empty() && (objectName.back() == u' ' || objectName.back() == u'_'))
    {
        objectName.remove_suffix(1);
    }
    if (objectName.size() < 2)
    {
        return QuizSide::Both;
    }
    const char16_t before = objectName[objectName.size() - 2];
    if (before != u' ' && before != u'_')
    {
        return QuizSide::Both; // a number of several digits is a serial, not a side
    }
    switch (objectName.back())
    {
        case u'1':
            return QuizSide::Left;
        case u'2':
            return QuizSide::Right;
        default:
            return QuizSide::Both;
    }
}

std::vector<QuizItem> BuildQuizItems(const NModel& model,
                                     const NNameIndex& index,
                                     const QuizSetRule& rule)
{
    const NIndexList& groupOf = model.GroupList();
    std::map<std::pair<int32_t, QuizSide>, QuizItem> items;
    for (int32_t object = 0; object < groupOf.Count(); ++object)
    {
        const int32_t group = groupOf.Item(object);
        if (group < rule.firstGroup || group > rule.lastGroup || !askable(model, object, rule))
        {
            continue;
        }
        const NNameIndex::Group* named = index.FindGroup(group);
        if (named == nullptr)
        {
            continue;
        }
        QuizSide side = QuizSide::Both;
        if (rule.sides && model.ObjectRecord(object)->IsPaired())
        {
            side = SideOfObjectName(model.Names(object)[kNameObject]);
        }
        QuizItem& item = items[{ group, side }];
        if (item.objects.empty())
        {
            item.group = group;
            item.side = side;
            item.latinName = ObjectLatinName(model, named->firstObject);
            item.treeText = named->treeText;
            item.names = named->names;
        }
        item.objects.push_back(object);
    }
    std::vector<QuizItem> result;
    result.reserve(items.size());
    for (auto& [key, item] : items)
    {
        result.push_back(std::move(item));
    }
    return result;
}

} // namespace corvane

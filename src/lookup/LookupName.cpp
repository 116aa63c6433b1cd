#include "lookup/LookupName.h"

#include "lookup/LookupAddress.h"
#include "model/NModel.h"
#include "names/NameTranslation.h"

namespace corvane
{

std::u16string LookupName(const NModel& model,
                          std::span<const int32_t> loadedIndexes,
                          int32_t loadedObject,
                          int service)
{
    if (loadedObject < 0 || static_cast<size_t>(loadedObject) >= loadedIndexes.size())
    {
        return {};
    }
    const int32_t index = loadedIndexes[static_cast<size_t>(loadedObject)];
    const NObjectRecord* record = model.ObjectRecord(index);
    if (record == nullptr)
    {
        return u"???";
    }
    if (service != lookupservice::kMesh)
    {
        return model.Names(index)[kNameWikiEn];
    }
    // The group is named after its first object in the scene.
    const NIndexList& groups = model.GroupList();
    const auto groupOf = [&groups](int32_t i)
    { return i >= 0 && i < groups.Count() ? groups.Item(i) : -1; };
    const int32_t group = groupOf(index);
    int32_t first = index;
    for (const int32_t other : loadedIndexes)
    {
        if (group >= 0 && model.ObjectRecord(other) != nullptr && groupOf(other) == group)
        {
            first = other;
            break;
        }
    }
    return TranslateName(ObjectBaseName(model.Names(first)[kNameObject]), record->contentId);
}

} // namespace corvane

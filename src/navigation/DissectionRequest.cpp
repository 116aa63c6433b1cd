/*
 * Packs switch-item requests into a notification value and back, and carries one out on the
 * document's current scene. The objects come from DissectionItemObjects, for a dissection tile or
 * for the group of a loaded object. They are then switched as a set, or made the only selection
 * when single is set.
 */
#include "navigation/DissectionRequest.h"

#include "navigation/DissectionItems.h"
#include "views/NDocument.h"

#include <vector>

namespace corvane
{

int32_t SwitchItemValue(const NSwitchItemRequest& request)
{
    // The kind keeps only its low byte, and each flag takes a bit above it: kind 1 with single and
    // fromDissection gives 1 | 0x100 | 0x200 = 0x301.
    int32_t value = request.kind & switchitem::kKindMask;
    value |= request.single ? switchitem::kSingle : 0;
    value |= request.fromDissection ? switchitem::kFromDissection : 0;
    value |= request.numberIsGroup ? switchitem::kNumberIsGroup : 0;
    value |= request.holdPartMenu ? switchitem::kHoldPartMenu : 0;
    return value;
}

NSwitchItemRequest SwitchItemRequestOf(int32_t argument, int32_t value)
{
    NSwitchItemRequest request;
    request.kind = value & switchitem::kKindMask;
    // The number travels as the notification's argument, so the value holds only the kind and the
    // flags.
    request.number = argument;
    request.single = (value & switchitem::kSingle) != 0;
    request.fromDissection = (value & switchitem::kFromDissection) != 0;
    request.numberIsGroup = (value & switchitem::kNumberIsGroup) != 0;
    request.holdPartMenu = (value & switchitem::kHoldPartMenu) != 0;
    return request;
}

bool IsDissectionOrGroupRequest(const NSwitchItemRequest& request)
{
    return request.fromDissection || request.numberIsGroup;
}

bool CarryOutSwitchItem(NDocument& document, const NSwitchItemRequest& request)
{
    std::vector<int32_t> objects;
    const NScene& scene = document.CurrentScene();
    if (request.fromDissection)
    {
        objects =
          DissectionItemObjects(scene, document.GroupNumbers(), request.kind, request.number);
    }
    else if (request.numberIsGroup)
    {
        const int32_t group = document.GroupOf(request.number);
        // A negative group leaves objects empty, so the request fails below.
        if (group >= 0)
        {
            objects =
              DissectionItemObjects(scene, document.GroupNumbers(), dissect::kGroups, group);
        }
    }
    // A request with neither flag also arrives here with no objects.
    if (objects.empty())
    {
        return false;
    }
    if (!request.single)
    {
        return document.SwitchObjects(objects);
    }
    // The array starts at zero, so every object outside the item ends unselected.
    NStateArray selection(scene.LoadedCount());
    for (const int32_t object : objects)
    {
        selection.Set(object, 1);
    }
    return document.SetSelection(selection);
}

} // namespace corvane

#pragma once

#include <cstdint>

namespace corvane
{

class NDocument;

// The switch-item request (notification kNotifySwitchItem) as the dissection page and
// the part menu send it to the main window. The notification's argument is the number,
// its value the kind in the low byte and the marks above it.
struct NSwitchItemRequest
{
    // What the number names: 0 a system, 1 a group, 2 a loaded object (the dissection
    // levels use the same numbers).
    int kind = 0;
    int32_t number = 0;
    // The item alone becomes selected, instead of being switched.
    bool single = false;
    // From the dissection page: the number is a tile index at level `kind`.
    bool fromDissection = false;
    // The number is a loaded object standing for its whole group (the part menu's hide).
    bool numberIsGroup = false;
    // The main view keeps its part menu and name box open.
    bool holdPartMenu = false;

    bool operator==(const NSwitchItemRequest&) const = default;
};

namespace switchitem
{
inline constexpr int32_t kKindMask = 0xFF;
inline constexpr int32_t kSingle = 0x100;
inline constexpr int32_t kFromDissection = 0x200;
inline constexpr int32_t kNumberIsGroup = 0x400;
inline constexpr int32_t kHoldPartMenu = 0x800;
} // namespace switchitem

// The notification's value for a request, and the request of an argument and value.
int32_t SwitchItemValue(const NSwitchItemRequest& request);
NSwitchItemRequest SwitchItemRequestOf(int32_t argument, int32_t value);

// Carries out a request of the dissection page or the part menu on the document's
// current scene:
// - from the dissection page: the tile's item (DissectionItemObjects) is selected when
//   none of its objects is and deselected otherwise; single selects it alone;
// - a loaded object standing for its group: the group is switched the same way.
// Both make one history entry. False, and nothing changes, for a request of neither
// kind (the structure tree's own requests) or for an item the scene does not have.
bool CarryOutSwitchItem(NDocument& document, const NSwitchItemRequest& request);

// Whether the request is one CarryOutSwitchItem takes.
bool IsDissectionOrGroupRequest(const NSwitchItemRequest& request);

} // namespace corvane

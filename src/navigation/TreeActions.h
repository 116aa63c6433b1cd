#pragma once

#include "navigation/NStructureTree.h"

#include <cstdint>
#include <vector>

namespace corvane
{

class NDocument;

// What a click on the structure tree asks the document to do. Each call that changes the
// selection makes one history entry; false when nothing changed.

// The loaded objects an item stands for: every loaded object of system index number,
// of group number, or the loaded object number itself (kind Member); none for a number
// outside the scene.
std::vector<int32_t> TreeItemObjects(const NDocument& document, NTreeKind kind, int32_t number);

// A click on an entry. In single mode the item's objects become the only selected ones.
// Otherwise a system or group is switched as a whole (all deselected when any of them is
// selected, else all selected) and a member's selection byte is inverted.
bool SwitchTreeItem(NDocument& document, NTreeKind kind, int32_t number, bool singleMode);

// The side menu of a system or group: its objects that lie on the given side (Neither
// for the middle) are switched as a whole.
bool SwitchTreeSide(NDocument& document, NTreeKind kind, int32_t number, NObjectSide side);

// Every loaded object's selection byte inverted.
bool InvertSelection(NDocument& document);

} // namespace corvane

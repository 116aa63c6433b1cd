#pragma once

#include "views/MainViewCommands.h"

#include <array>
#include <vector>

namespace corvane
{

class NDocument;

// One item of a drop-down menu of the master tool bar; id 0 is a separator.
struct NMenuEntry
{
    int id = 0;
    // Interface string of its text (names/StringIds.h).
    int textId = -1;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    bool IsSeparator() const
    {
        return id == 0;
    }
    bool operator==(const NMenuEntry&) const = default;
};

// The items of a drop-down button of the master tool bar (cmd::kLabelsMenu,
// kLabelDisplayMenu, kDirectionsMenu, kHelpMenu) as they are when it opens: which
// items the labels menu offers follows the label-name mode, whether the view has
// labels and of which kinds, and whether labels are hidden. Empty for any other id.
std::vector<NMenuEntry> HeaderMenuEntries(int menu,
                                          const NDocument& document,
                                          const NMainViewOptions& options);

// The two label-name commands other than the one of the mode (0 Latin, 1 translated,
// 2 both), in the order the labels menu offers them.
std::array<int, 2> OtherLabelNameCommands(int mode);
// The label-name mode a command chooses, −1 for any other command.
int LabelNameModeOfCommand(int command);

} // namespace corvane

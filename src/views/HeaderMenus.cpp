#include "views/HeaderMenus.h"

#include "names/StringIds.h"
#include "views/NDocument.h"

#include <utility>

namespace corvane
{

namespace
{
constexpr std::pair<int, int> kDirectionTexts[] = {
    { cmd::kAnterior, strings::kAnterior },   { cmd::kLateralRight, strings::kLateralRight },
    { cmd::kPosterior, strings::kPosterior }, { cmd::kLateralLeft, strings::kLateralLeft },
    { cmd::kSuperior, strings::kSuperior },   { cmd::kInferior, strings::kInferior },
};

// An item of a command of the table: its text, enabled and checked state from the row;
// a command without a row (yet) shows the given text and is enabled.
NMenuEntry entryOf(int id,
                   const NDocument& document,
                   const NMainViewOptions& options,
                   int fallbackText = -1)
{
    NMenuEntry entry;
    entry.id = id;
    entry.textId = fallbackText;
    if (const NCommand* command = FindCommand(id))
    {
        entry.textId = command->textId;
        entry.enabled = IsCommandEnabled(*command, document);
        entry.checkable = command->checked != nullptr || command->optionChecked != nullptr;
        entry.checked = IsCommandChecked(*command, document, options);
    }
    return entry;
}

std::vector<NMenuEntry> labelsMenu(const NDocument& document, const NMainViewOptions& options)
{
    std::vector<NMenuEntry> entries;
    for (const int id : { cmd::kNewPointerLabel, cmd::kNewCircleLabel, cmd::kMenuCommentLabel })
    {
        entries.push_back(entryOf(id, document, options));
    }
    entries.push_back({});
    for (const int id : OtherLabelNameCommands(options.labelNameMode))
    {
        entries.push_back(entryOf(id, document, options));
    }
    const NLabelList& labels = document.CurrentScene().view.labels;
    if (!labels.IsEmpty())
    {
        entries.push_back({});
        NMenuEntry toggle = entryOf(cmd::kToggleLabels, document, options);
        toggle.textId = options.labelsHidden ? strings::kShowAll : strings::kHideAll;
        entries.push_back(toggle);
        // Deleting what cannot be seen would surprise: both wait until labels show.
        for (const int id : { cmd::kDeleteLabels, cmd::kDeleteComments })
        {
            NMenuEntry remove = entryOf(id, document, options);
            if (remove.enabled)
            {
                remove.enabled = !options.labelsHidden;
                entries.push_back(remove);
            }
        }
    }
    entries.push_back(entryOf(cmd::kShowAllLabels, document, options));
    return entries;
}
} // namespace

std::array<int, 2> OtherLabelNameCommands(int mode)
{
    switch (mode)
    {
        case 0:
            return { cmd::kProposeEnglishNames, cmd::kProposeBothNames };
        case 2:
            return { cmd::kProposeEnglishNames, cmd::kProposeLatinNames };
        default:
            return { cmd::kProposeLatinNames, cmd::kProposeBothNames };
    }
}

int LabelNameModeOfCommand(int command)
{
    switch (command)
    {
        case cmd::kProposeLatinNames:
            return 0;
        case cmd::kProposeEnglishNames:
            return 1;
        case cmd::kProposeBothNames:
            return 2;
        default:
            return -1;
    }
}

std::vector<NMenuEntry> HeaderMenuEntries(int menu,
                                          const NDocument& document,
                                          const NMainViewOptions& options)
{
    std::vector<NMenuEntry> entries;
    switch (menu)
    {
        case cmd::kLabelsMenu:
            return labelsMenu(document, options);
        case cmd::kLabelDisplayMenu:
            for (const int id :
                 { cmd::kToggleLabels, cmd::kShowOrigin, cmd::kShowNerve, cmd::kShowActions })
            {
                entries.push_back(entryOf(id, document, options));
            }
            break;
        case cmd::kDirectionsMenu:
            // The tool bar names the directions as a viewer says them ("Lateral - Left"),
            // not with the anatomical words of the context menu.
            for (const auto& [id, text] : kDirectionTexts)
            {
                NMenuEntry entry = entryOf(id, document, options);
                entry.textId = text;
                entries.push_back(entry);
            }
            break;
        case cmd::kHelpMenu:
            entries.push_back(entryOf(cmd::kHelp, document, options, strings::kHelp));
            entries.push_back(entryOf(cmd::kAbout, document, options));
            break;
        default:
            break;
    }
    return entries;
}

} // namespace corvane

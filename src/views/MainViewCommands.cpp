#include "views/MainViewCommands.h"

#include "model/NModel.h"
#include "names/StringIds.h"
#include "views/NDocument.h"

#include <algorithm>

namespace corvane
{

namespace
{
bool notImageView(const NDocument& d)
{
    return !d.CurrentScene().view.HasFlag(NViewState::kFlagImageView);
}
bool hasGhosts(const NDocument& d)
{
    return d.HasGhosts();
}
bool canUndo(const NDocument& d)
{
    return d.CanUndo();
}
bool canRedo(const NDocument& d)
{
    return d.CanRedo();
}
bool isColourised(const NDocument& d)
{
    return d.IsColourised();
}
bool hasModelLabels(const NDocument& d)
{
    return d.CurrentScene().view.labels.HasKind(NLabelList::Which::AllButScreen);
}
bool hasObjects(const NDocument& d)
{
    return d.CurrentScene().LoadedCount() > 0 || !notImageView(d);
}
bool hasScreenLabels(const NDocument& d)
{
    return d.CurrentScene().view.labels.HasKind(NLabelList::Which::ScreenOnly);
}
// Checked while the camera frames the selection, that is while frame-all is off.
bool framesSelection(const NDocument& d)
{
    return !d.CurrentScene().view.HasFlag(NViewState::kFlagFrameAll);
}
bool notAllSelected(const NDocument& d)
{
    const NScene& scene = d.CurrentScene();
    return scene.selection.CountNonZero() < scene.LoadedCount();
}
bool anySelected(const NDocument& d)
{
    return d.CurrentScene().selection.CountNonZero() > 0;
}
bool hasLoadedObjects(const NDocument& d)
{
    return d.CurrentScene().LoadedCount() > 0;
}
bool verticalAxisOnly(const NMainViewOptions& o)
{
    return o.verticalAxisOnly;
}
bool allLabels(const NMainViewOptions& o)
{
    return o.allLabels;
}
bool showsOrigin(const NMainViewOptions& o)
{
    return (o.labelDisplay & labeldisplay::kOrigin) != 0;
}
bool showsNerve(const NMainViewOptions& o)
{
    return (o.labelDisplay & labeldisplay::kNerve) != 0;
}
bool showsActions(const NMainViewOptions& o)
{
    return (o.labelDisplay & labeldisplay::kActions) != 0;
}

using Predicate = bool (*)(const NDocument&);
using OptionPredicate = bool (*)(const NMainViewOptions&);
using Keys = std::array<std::string_view, 3>;

constexpr NCommand row(int id,
                       int textId,
                       Keys keys = {},
                       Predicate enabled = nullptr,
                       Predicate checked = nullptr)
{
    NCommand command;
    command.id = id;
    command.textId = textId;
    command.keys = keys;
    command.enabled = enabled;
    command.checked = checked;
    return command;
}

// A row checked from a switch of the main view.
constexpr NCommand optionRow(int id, int textId, Predicate enabled, OptionPredicate checked)
{
    NCommand command = row(id, textId, Keys{}, enabled);
    command.optionChecked = checked;
    return command;
}

// A row whose command asks something in a dialog before it acts.
constexpr NCommand dialogRow(int id, int textId, Keys keys = {})
{
    NCommand command = row(id, textId, keys);
    command.opensDialog = true;
    return command;
}

// A row with a tool-bar image.
constexpr NCommand iconRow(int id, int textId, std::string_view icon)
{
    NCommand command = row(id, textId);
    command.icon = icon;
    return command;
}

// Key texts are Qt's portable names, which the Qt side turns into key sequences.
constexpr NCommand kCommands[] = {
    row(cmd::kAnterior, strings::kAnteriorWord, Keys{ "F8" }, notImageView),
    row(cmd::kLateralRight, strings::kDexterWord, Keys{ "F9" }, notImageView),
    row(cmd::kPosterior, strings::kPosteriorWord, Keys{ "F10" }, notImageView),
    row(cmd::kLateralLeft, strings::kSinisterWord, Keys{ "F11" }, notImageView),
    row(cmd::kSuperior, strings::kSuperiorWord, Keys{ "F12" }, notImageView),
    row(cmd::kInferior, strings::kInferiorWord, Keys{ "F2" }, notImageView),
    row(cmd::kHome, strings::kHome, Keys{ "Home" }, notImageView),
    row(cmd::kToggleLabels, strings::kShowLabels, Keys{ "Alt+E" }),
    row(cmd::kColourise, strings::kColorize, Keys{ "Alt+Z" }, notImageView, isColourised),
    row(cmd::kZoomIn, -1, Keys{ "Ctrl+PgUp" }),
    row(cmd::kZoomOut, -1, Keys{ "Ctrl+PgDown" }),
    row(cmd::kPanRight, -1, Keys{ "Ctrl+Right" }),
    row(cmd::kPanLeft, -1, Keys{ "Ctrl+Left" }),
    row(cmd::kPanUp, -1, Keys{ "Ctrl+Up" }),
    row(cmd::kPanDown, -1, Keys{ "Ctrl+Down" }),
    row(cmd::kRemoveGhosts, strings::kRemoveUnselected, Keys{ "Del" }, hasGhosts),
    row(cmd::kUndo, strings::kUndo, Keys{ "Ctrl+Z", "Alt+Backspace", "Left" }, canUndo),
    row(cmd::kRedo, strings::kRedo, Keys{ "Ctrl+Y", "Right" }, canRedo),
    row(cmd::kNewPointerLabel, strings::kNewPointerLabel, Keys{ "Alt+A" }, hasObjects),
    row(cmd::kNewCircleLabel, strings::kNewCircleLabel, Keys{ "Alt+Q" }, hasObjects),
    row(cmd::kNewCommentLabel, strings::kNewCommentLabel, Keys{ "Alt+O" }, hasObjects),
    row(cmd::kDeleteLabels, strings::kDeleteAllLabels, Keys{ "Alt+D" }, hasModelLabels),
    row(cmd::kFrameAll, -1, Keys{ "Ctrl+A" }, notImageView),
    row(cmd::kEscape, -1, Keys{ "Esc" }),
    row(cmd::kShowName, strings::kShowName),
    row(cmd::kAbout, strings::kAbout),
    row(cmd::kMenuCommentLabel, strings::kNewCommentLabel, Keys{}, hasObjects),
    row(cmd::kAutoFocus, strings::kAutoFocus, Keys{}, nullptr, framesSelection),
    optionRow(cmd::kVerticalAxisOnly, strings::kRotation, notImageView, verticalAxisOnly),
    row(cmd::kProposeLatinNames, strings::kProposeLatinNames),
    row(cmd::kProposeEnglishNames, strings::kProposeEnglishNames),
    row(cmd::kProposeBothNames, strings::kProposeBoth),
    optionRow(cmd::kShowAllLabels, strings::kShowAllLabels, nullptr, allLabels),
    optionRow(cmd::kShowOrigin, strings::kShowOrigin, nullptr, showsOrigin),
    optionRow(cmd::kShowNerve, strings::kShowNerve, nullptr, showsNerve),
    optionRow(cmd::kShowActions, strings::kShowActions, nullptr, showsActions),
    row(cmd::kDeleteComments, strings::kDeleteAllComments, Keys{}, hasScreenLabels),
    row(cmd::kLabelsMenu, strings::kLabels, Keys{}, hasObjects),
    row(cmd::kLabelDisplayMenu, strings::kShowLabels),
    row(cmd::kDirectionsMenu, strings::kViewDirection),
    row(cmd::kHelpMenu, strings::kHelp),
    dialogRow(cmd::kSaveView, strings::kSaveView, Keys{ "Ctrl+S" }),
    // Whether an image can be written is the main view's to say: it has the export.
    dialogRow(cmd::kSaveAsImage, strings::kSaveAsImage),
    row(cmd::kShowViewsPage, strings::kViews, Keys{ "Ctrl+F" }),
    row(cmd::kPlayViews, strings::kPlayViews, Keys{ "Ctrl+N" }),
    row(cmd::kPlayOptions, strings::kPlayOptions),
    row(cmd::kGridBack, -1, Keys{ "Num+-" }),
    row(cmd::kGridForward, -1, Keys{ "Num++" }),
    row(cmd::kLanguage, strings::kLanguage),
    row(cmd::kHelp, strings::kHelp, Keys{ "F1" }),
    row(cmd::kHelpTopics, strings::kHelp),
    row(cmd::kPreferences, strings::kPreferences, Keys{ "Ctrl+K" }),
    row(cmd::kOverviewMode, -1),
    row(cmd::kNeighbourhoodMode, -1),
    // The structure tree's own switches (single mode, Latin names) belong to the page.
    row(cmd::kTreeSingleMode, strings::kSingleSelection),
    row(cmd::kTreeSelectAll, strings::kSelectAll, Keys{}, notAllSelected),
    row(cmd::kTreeSelectNone, strings::kSelectNone, Keys{}, anySelected),
    row(cmd::kTreeLatinNames, strings::kLatinNames),
    row(cmd::kTreeInvert, strings::kInvertSelection, Keys{}, hasLoadedObjects),
    // The side menu prefixes each text with "Hide ".
    row(cmd::kTreeSwitchLeft, strings::kLeft),
    row(cmd::kTreeSwitchRight, strings::kRight),
    row(cmd::kTreeSwitchMiddle, strings::kMiddle),
    row(cmd::kSelectExclusive, strings::kSelectExclusive),
    row(cmd::kPartHide, strings::kHide),
    row(cmd::kLookUpInfo, strings::kInfo),
    row(cmd::kLookUpImages, strings::kImages),
    row(cmd::kLookUpMeSH, strings::kMeSH),
    row(cmd::kLookUpVideo, strings::kVideo),
    iconRow(cmd::kLookupBack, strings::kBack, "back"),
    iconRow(cmd::kLookupForward, strings::kForward, "forward"),
    iconRow(cmd::kLookupClose, strings::kClose, "close"),
    dialogRow(cmd::kOpenFile, strings::kOpen, Keys{ "Ctrl+O" }),
};
} // namespace

std::span<const NCommand> MainCommands()
{
    return kCommands;
}

const NCommand* FindCommand(int id)
{
    const auto* found = std::find_if(
      std::begin(kCommands), std::end(kCommands), [id](const NCommand& c) { return c.id == id; });
    return found != std::end(kCommands) ? found : nullptr;
}

bool IsCommandEnabled(const NCommand& command, const NDocument& document)
{
    return command.enabled == nullptr || command.enabled(document);
}

bool IsCommandChecked(const NCommand& command, const NDocument& document)
{
    return command.checked != nullptr && command.checked(document);
}

bool IsCommandChecked(const NCommand& command,
                      const NDocument& document,
                      const NMainViewOptions& options)
{
    if (command.optionChecked != nullptr)
    {
        return command.optionChecked(options);
    }
    return IsCommandChecked(command, document);
}

int OrientationOfCommand(int command)
{
    if (command >= cmd::kAnterior && command <= cmd::kInferior)
    {
        return command - cmd::kAnterior;
    }
    return -1;
}

int32_t LabelKindOfCommand(int command)
{
    switch (command)
    {
        case cmd::kNewCommentLabel:
        case cmd::kMenuCommentLabel:
            return kLabelKindComment;
        case cmd::kNewPointerLabel:
            return kLabelKindPointer;
        case cmd::kNewCircleLabel:
            return kLabelKindCircle;
        default:
            return 0;
    }
}

int TransitionFrameCount(int loadedObjectCount, bool imageView)
{
    const int n = loadedObjectCount;
    if (imageView || n <= 4)
    {
        return 80;
    }
    if (n < 10)
    {
        return 60;
    }
    if (n < 15)
    {
        return 40;
    }
    if (n < 30)
    {
        return 30;
    }
    if (n < 100)
    {
        return 20;
    }
    if (n < 300)
    {
        return 10;
    }
    if (n < 1000)
    {
        return 8;
    }
    return 5;
}

NViewState MakeFirstStartView(const NModel& model)
{
    const int32_t count = model.ObjectCount();
    NViewState view{ NStateArray(count) };
    view.camera.Reset();
    NFocusBox box = NFocusBox::Empty();
    const NStateArray& excluded = model.ExclusionMask();
    for (int32_t i = 0; i < count; ++i)
    {
        const NObjectRecord* record = model.ObjectRecord(i);
        if (record == nullptr || record->IsDeleted() || record->vertexBytes == 0 ||
            excluded.Get(i) != 0 || (record->contentId & kFirstStartSystems) == 0)
        {
            continue;
        }
        view.states.Set(i, kStateShown | kStateSelected);
        box.Unite(NFocusBox{ record->boxMin, record->boxMax });
    }
    if (!box.IsEmpty())
    {
        view.camera.focusBox = box;
    }
    return view;
}

PanStep PanStepOfCommand(int command)
{
    switch (command)
    {
        case cmd::kPanRight:
            return { 10, 0 };
        case cmd::kPanLeft:
            return { -10, 0 };
        case cmd::kPanUp:
            return { 0, 10 };
        case cmd::kPanDown:
            return { 0, -10 };
        default:
            return {};
    }
}

PartMenuOrigin PartMenuOriginIn(int viewWidth, int menuWidth)
{
    constexpr int kInset = 3;
    return { std::max(kInset, viewWidth - kInset - menuWidth), kInset };
}

int LookUpServiceOfCommand(int command)
{
    switch (command)
    {
        case cmd::kLookUpInfo:
            return -1;
        case cmd::kLookUpImages:
            return 0;
        case cmd::kLookUpVideo:
            return 1;
        case cmd::kLookUpMeSH:
            return 2;
        default:
            return kNoLookUpService;
    }
}

} // namespace corvane

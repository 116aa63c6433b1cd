#pragma once

#include "model/NSystemTable.h"
#include "views/NViewState.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace corvane
{

class NDocument;
class NModel;

// Commands of the main window, by number. The same numbers come from accelerator
// keys, tool bars and context menus; their keys and texts are in MainCommands().
namespace cmd
{
inline constexpr int kAnterior = 1760;
inline constexpr int kLateralRight = 1761;
inline constexpr int kPosterior = 1762;
inline constexpr int kLateralLeft = 1763;
inline constexpr int kSuperior = 1764;
inline constexpr int kInferior = 1765;
inline constexpr int kHome = 1766;
inline constexpr int kDeleteLabels = 1747;
inline constexpr int kToggleLabels = 1792;
inline constexpr int kColourise = 1797;
inline constexpr int kFrameAll = 1653;
inline constexpr int kSaveView = 1795;
inline constexpr int kNewCommentLabel = 34089;
// The comment label item of the tool bar's "Labels" menu: the same as kNewCommentLabel.
inline constexpr int kMenuCommentLabel = 1867;
inline constexpr int kNewPointerLabel = 1868;
inline constexpr int kNewCircleLabel = 1869;
inline constexpr int kZoomIn = 34207;
inline constexpr int kZoomOut = 34208;
inline constexpr int kPanRight = 34209;
inline constexpr int kPanLeft = 34210;
inline constexpr int kPanUp = 34211;
inline constexpr int kPanDown = 34212;
inline constexpr int kRemoveGhosts = 34236;
inline constexpr int kEscape = 33927;
inline constexpr int kAbout = 57664;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kShowName = 1876; // the name box switch of the context menu
// The master tool bar's switches and the items of its drop-down menus.
inline constexpr int kAutoFocus = 1931;        // the view's frame-all flag, checked while clear
inline constexpr int kVerticalAxisOnly = 1919; // left drags turn about the vertical axis only
inline constexpr int kProposeLatinNames = 1880;
inline constexpr int kProposeEnglishNames = 1881;
inline constexpr int kProposeBothNames = 1882;
inline constexpr int kShowAllLabels = 1892; // labels drawn whichever way they face
inline constexpr int kShowOrigin = 1917;
inline constexpr int kShowActions = 1918;
inline constexpr int kShowNerve = 2012;
inline constexpr int kDeleteComments = 1756; // every screen label of the view
// The drop-down buttons of the master tool bar.
inline constexpr int kLabelsMenu = 1790;
inline constexpr int kLabelDisplayMenu = 1791;
inline constexpr int kDirectionsMenu = 1798;
inline constexpr int kHelpMenu = 1914;
inline constexpr int kSaveAsImage = 1431;
// Main window commands.
inline constexpr int kShowViewsPage = 34226; // Ctrl+F
inline constexpr int kPlayViews = 34215;     // Ctrl+N, the left header bar's play button
inline constexpr int kPlayOptions = 2030;    // the left header bar's play options switch
// The tile menu of the view library pages.
inline constexpr int kTogglePointers = 1891; // asks the main window to show or hide its labels
inline constexpr int kMoveViews = 1929;      // the selected view files into another folder
inline constexpr int kRenameViewFile = 1805;
inline constexpr int kDeleteViewFile = 1804;
// The dictionary page's letter buttons A … Z.
inline constexpr int kDictLetterA = 1830;
inline constexpr int kDictLetterZ = 1855;
inline constexpr int kGridBack = 34372;      // Num −: the page's thumbnail grid, one back
inline constexpr int kGridForward = 34373;   // Num +
inline constexpr int kLanguage = 1923;
inline constexpr int kHelp = 57670; // F1
inline constexpr int kHelpTopics = 1924;
inline constexpr int kPreferences = 32875; // Ctrl+K
inline constexpr int kOverviewMode = 32779;      // redraws the main view
inline constexpr int kNeighbourhoodMode = 32780; // redraws the main view
// The structure tree's buttons and the side menu of its systems and groups.
inline constexpr int kTreeSingleMode = 1906; // a click leaves its item alone selected
inline constexpr int kTreeSelectAll = 1864;
inline constexpr int kTreeSelectNone = 1865;
inline constexpr int kTreeLatinNames = 1925; // inverts the group-names setting
inline constexpr int kTreeInvert = 1879;
inline constexpr int kTreeSwitchLeft = 1926;   // the item's objects on the left
inline constexpr int kTreeSwitchRight = 1927;  // on the right
inline constexpr int kTreeSwitchMiddle = 1928; // about the midline
// The dissection page's tile menu and the part menu beside a picked structure.
inline constexpr int kSelectExclusive = 1713; // the tile's item alone (also Ctrl+Click)
inline constexpr int kPartHide = 1907;        // switches the picked structure's group
inline constexpr int kLookUpInfo = 1715;      // encyclopaedia
inline constexpr int kLookUpImages = 1728;    // image search
inline constexpr int kLookUpMeSH = 2014;      // medical subject headings
inline constexpr int kLookUpVideo = 1909;     // video search
// The look-up panel's tool bar, and opening a local page in the browser view that has
// the keyboard focus.
inline constexpr int kLookupBack = 32893;
inline constexpr int kLookupForward = 32894;
inline constexpr int kLookupClose = 32895;
inline constexpr int kOpenFile = 57601; // Ctrl+O
// Commands that older menus and tool bars send and the main window accepts without
// doing anything.
inline constexpr int kAcceptedCommands[] = { 33916, 33975, 34100, 34224, 34230,
                                             34317, 34374, 57603, 57604 };
} // namespace cmd

// Bits of the main view's label display switches (the label display menu).
namespace labeldisplay
{
inline constexpr uint32_t kOrigin = 0x2;
// Kept and shown in the menu; nothing is drawn for it yet.
inline constexpr uint32_t kNerve = 0x4;
inline constexpr uint32_t kActions = 0x8;
} // namespace labeldisplay

// The main view's own switches, which belong to the window and not to the view: the
// command table's option predicates read them. Label-name mode: 0 Latin, 1 translated,
// 2 both.
struct NMainViewOptions
{
    uint32_t labelDisplay = 0;
    bool labelsHidden = false;
    bool allLabels = false;
    bool verticalAxisOnly = false;
    int labelNameMode = 1;
};

// One command of the main window: everything menus, tool bars and keys show of it.
// The Qt side builds its actions from these rows and routes them to one handler.
struct NCommand
{
    int id = 0;
    // Interface string of its menu text (names/StringIds.h), -1 for none.
    int textId = -1;
    // Its keys as portable key texts ("Ctrl+Z", "Alt+Backspace", "Left"); the first is
    // the one menus show beside the text. Empty texts are no key.
    std::array<std::string_view, 3> keys{};
    // Name of its tool-bar image; empty while it has none.
    std::string_view icon;
    // Whether a menu item or button of it is enabled (null: always) and shown checked
    // (null: it is no check command). Keys stay live whatever these say, so that an
    // undo at the end of the history still reaches its handler and beeps.
    bool (*enabled)(const NDocument&) = nullptr;
    bool (*checked)(const NDocument&) = nullptr;
    // Shown checked from a switch of the main view instead of the document (null: no
    // such switch).
    bool (*optionChecked)(const NMainViewOptions&) = nullptr;
    // The command opens a dialog before it acts: its menu text ends with an ellipsis.
    bool opensDialog = false;
};

// Every command of the main window, one row each.
std::span<const NCommand> MainCommands();
// The row of a command, nullptr when it has none.
const NCommand* FindCommand(int id);
bool IsCommandEnabled(const NCommand& command, const NDocument& document);
bool IsCommandChecked(const NCommand& command, const NDocument& document);
// The same for every row, those checked from the main view's switches included.
bool IsCommandChecked(const NCommand& command,
                      const NDocument& document,
                      const NMainViewOptions& options);

// Label kinds the label commands start placing.
inline constexpr int32_t kLabelKindComment = 1;
inline constexpr int32_t kLabelKindPointer = 2;
inline constexpr int32_t kLabelKindCircle = 4;

// The standard orientation (0 … 5) of a direction command, −1 for any other command.
int OrientationOfCommand(int command);
// The label kind a label command places, 0 for any other command.
int32_t LabelKindOfCommand(int command);

// The number of intermediate frames of an animated camera change: more for small
// scenes, which draw fast, fewer for large ones.
int TransitionFrameCount(int loadedObjectCount, bool imageView);

// The systems a first start shows: the skeleton and the muscles with their cartilages
// and ligaments. The organs, vessels, nerves and the brain stay hidden, so the first
// picture is clear and quick to draw; the user adds them by system.
inline constexpr uint32_t kFirstStartSystems =
  kSystemSkel | kSystemCart | kSystemMusc | kSystemLiga;

// The view of a first start: every object of the first-start systems that has geometry
// and is not excluded, shown and selected, seen from the front, with the focus box
// around all of them (from the bounding boxes of the object table, so no mesh is read).
NViewState MakeFirstStartView(const NModel& model);

// Keyboard panning step of the Ctrl+arrow commands, in pixels: (dx, dy) for a pan
// command, (0, 0) for any other.
struct PanStep
{
    int dx = 0;
    int dy = 0;
};
PanStep PanStepOfCommand(int command);

// Where the part menu beside a picked structure opens in the main view (window pixels,
// y down): its right edge 3 pixels inside the view's right edge, but its left edge never
// closer than 3 pixels to the view's left edge, and its top 3 pixels below the view's
// top.
struct PartMenuOrigin
{
    int x = 0;
    int y = 0;
};
PartMenuOrigin PartMenuOriginIn(int viewWidth, int menuWidth);

// The look-up service a command of the part menu asks for: −1 the encyclopaedia, 0 the
// image search, 1 the video search, 2 MeSH. kNoLookUpService for any other command.
inline constexpr int kNoLookUpService = -2;
int LookUpServiceOfCommand(int command);

} // namespace corvane

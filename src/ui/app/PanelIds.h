#pragma once

#include <cstdint>

class QWidget;

namespace corvane::ui
{

// Control identifiers of the main window's children. Every panel carries its class
// name as objectName and its identifier in the property kControlIdProperty, so tests
// and tools find a panel the way the window tree names it.
inline constexpr const char* kControlIdProperty = "controlId";
inline constexpr int kIdStatusBar = 59393;
inline constexpr int kIdSideBar = 115;
inline constexpr int kIdHeaderBar = 1794;
inline constexpr int kIdTabStrip = 1560;
inline constexpr int kIdDivider = 777;
inline constexpr int kIdMasterPanel = 333;
inline constexpr int kIdMainPanel = 222;
inline constexpr int kIdMainView = 222;
inline constexpr int kIdListServer = 222;
inline constexpr int kIdLookupPanel = 0;

// Sets objectName and the control identifier of a panel.
void NameControl(QWidget* widget, const char* name, int id);

// Page keys of the side bars; a page's key is also its bit in the set of pages a bar
// creates.
namespace page
{
inline constexpr uint32_t kViews = 0x1;
inline constexpr uint32_t kTree = 0x2;
inline constexpr uint32_t kDictionary = 0x8;
inline constexpr uint32_t kLookup = 0x10;
inline constexpr uint32_t kQuiz = 0x40;
inline constexpr uint32_t kDissection = 0x400;
// The pages each bar creates.
inline constexpr uint32_t kLeftBarPages = kViews | kDictionary | kLookup | kQuiz;
inline constexpr uint32_t kRightBarPages = kTree | kDissection;
} // namespace page

// Refresh bits of the pages (RefreshPanels). The views and dictionary pages own the
// bit of their key; the tree page 0x2 (full) and 0x800 (check boxes only); the
// dissection page 0x4000 and 0x8000 (back to its first step). The look-up page takes
// none. Other bits callers set concern no page and have no effect.
namespace refresh
{
inline constexpr uint32_t kViews = 0x1;
inline constexpr uint32_t kDictionary = 0x8;
inline constexpr uint32_t kTree = 0x2 | 0x800;
inline constexpr uint32_t kDissection = 0x4000 | 0x8000;
// What the controller sends after the current view changed, and after start-up.
inline constexpr uint32_t kViewChanged = 0x10002;
inline constexpr uint32_t kDissectionStep = 0x4000;
inline constexpr uint32_t kStartUp = 0x14002;
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
} // namespace refresh

} // namespace corvane::ui

#pragma once

#include <cstdint>

namespace corvane
{

// What changed in the document, as the flags of NDocumentObserver::DocumentChanged.
// One call may carry several.
namespace change
{
inline constexpr uint32_t kSelection = 0x1;     // selection bytes of the current scene
inline constexpr uint32_t kCamera = 0x2;        // the current scene's camera
inline constexpr uint32_t kLabels = 0x4;        // labels added, moved, edited, removed, marked
inline constexpr uint32_t kColours = 0x8;       // the colourise flag or the colour sets
inline constexpr uint32_t kCut = 0x10;          // cut planes or cut bytes
inline constexpr uint32_t kObjects = 0x20;      // the loaded objects (ghosts removed)
inline constexpr uint32_t kViewReplaced = 0x40; // another view (opened, undo, redo)
inline constexpr uint32_t kPick = 0x80;         // the picked object
inline constexpr uint32_t kHistory = 0x100;     // undo / redo possible, modified state

// A view replaced changes everything a view holds.
inline constexpr uint32_t kWholeView =
  kSelection | kCamera | kLabels | kColours | kCut | kObjects | kViewReplaced;
} // namespace change

// The page refresh bits that a change concerns: a page updates at once when it is
// visible and is otherwise marked stale until it is shown again.
//   0x2    tree page, full (the loaded objects changed or another view came)
//   0x800  tree page, its check boxes only (a selection changed)
//   0x4000 dissection page (selection, loaded objects or another view)
// Camera, labels, colours, cut planes, the pick and the history concern no page: the
// 3D views and the tool-bar states watch those themselves.
inline constexpr uint32_t kRefreshTree = 0x2;
inline constexpr uint32_t kRefreshTreeSelection = 0x800;
inline constexpr uint32_t kRefreshDissection = 0x4000;
uint32_t RefreshMaskOf(uint32_t changeFlags);

// Watches a document. Register with NDocument::AddObserver and unregister with
// RemoveObserver before the observer goes away.
class NDocumentObserver
{
  public:
    virtual ~NDocumentObserver() = default;
    // One call per change, after the document has changed; flags are change::k*.
    virtual void DocumentChanged(uint32_t flags) = 0;
};

} // namespace corvane

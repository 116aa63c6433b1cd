#pragma once

#include "core/Result.h"
#include "views/NDocumentObserver.h"
#include "views/NHistory.h"
#include "views/NImageList.h"
#include "views/NLabelList.h"
#include "views/NScene.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace corvane
{

// What the user edits: the open scenes (element 0 is the current scene, shown in the
// main view), the picked object and the history of the current scene. Windows and
// pages hold a pointer to the document and ask it to change things; it changes its
// scene, records the history where a change is complete and tells every observer what
// changed. It knows nothing of windows: animations and key handling stay with the
// caller, which hands over the final state.
//
// History: an entry is recorded after each completed change of the objects shown or
// selected, of the labels (added, moved, edited, removed) and of the colourise flag,
// and of the camera when a view command turned it, and a base entry when a view is
// opened, so that its first change can be undone. Camera changes by mouse, wheel and
// keys, marks, the pick and cut planes are not recorded. The view counts as
// modified while the current history entry is not the one of its opening or last save.
class NDocument
{
  public:
    // The resolver finds the objects of a view; it must outlive the document (null
    // until SetResolver, for a document that only shows given scenes).
    explicit NDocument(NObjectResolver* resolver = nullptr);
    ~NDocument();
    NDocument(const NDocument&) = delete;
    NDocument& operator=(const NDocument&) = delete;

    void SetResolver(NObjectResolver* resolver)
    {
        m_resolver = resolver;
    }

    // Observers are called in the order they were added. Removing an observer, even
    // from inside a notification, means it is not called again; adding one inside a
    // notification takes effect with the next change.
    void AddObserver(NDocumentObserver* observer);
    void RemoveObserver(NDocumentObserver* observer);

    // The scenes. There is always at least one; element 0 is the current scene.
    NScene& CurrentScene()
    {
        return *m_scenes.front();
    }
    const NScene& CurrentScene() const
    {
        return *m_scenes.front();
    }
    int32_t SceneCount() const
    {
        return static_cast<int32_t>(m_scenes.size());
    }
    const NScene& SceneAt(int32_t i) const;

    // --- Opening views -------------------------------------------------------------
    // A scene resolved elsewhere (a file just read) becomes the current scene.
    void OpenScene(NScene scene);
    // The view becomes the current scene's view: the scene is reset, the view copied
    // in, its labels marked for redrawing, its camera made the working camera and its
    // objects resolved (which also empties the colour sets).
    void SetCurrentView(const NViewState& view);
    // The current state was saved: the view is no longer modified.
    void MarkSaved();
    bool IsModified() const;
    // Saves the current scene as it is now to path (atomically; images from the list)
    // and marks it saved; the view then belongs to that file. On failure the view and
    // its modified state stay as they were and the error says why.
    // With comments, they replace the view's comment lines in the file and, once it is
    // written, in the view.
    Status SaveCurrentView(const std::string& path,
                           const NImageList& images,
                           const NStringArray* comments = nullptr);

    // --- Selection -----------------------------------------------------------------
    // Switches loaded objects: all become selected when none of them was, otherwise
    // all become unselected. Indexes outside the scene are ignored; false when none
    // is left.
    bool SwitchObjects(std::span<const int32_t> loadedObjects);
    // The same for every loaded object of a group (numbers as GroupOf gives them).
    bool SwitchGroup(int32_t group);
    // Selects loaded objects without switching any off: with exclusive every other loaded
    // object is deselected, else the rest stays as it is. One history entry; false when
    // no index is inside the scene or nothing changed.
    bool SelectObjects(std::span<const int32_t> loadedObjects, bool exclusive);
    // The same for every loaded object of a group (numbers as GroupOf gives them).
    bool SelectGroup(int32_t group, bool exclusive);
    // Loads catalog objects the current scene does not hold yet and selects them (with
    // exclusive, the others become ghosts), keeping the camera: a structure found by name
    // is shown even when the view had not loaded its system. One history entry; false
    // when no object could be loaded or selected.
    bool ShowCatalogObjects(std::span<const int32_t> catalogIndexes, bool exclusive);
    // Every loaded object selected (true) or none.
    bool SelectAll(bool selected);
    // The selection byte of every loaded object, as the count of loaded objects.
    bool SetSelection(const NStateArray& selection);
    // Unselected objects are dropped from the scene and its view; the rest stay
    // selected. False when there was no ghost.
    bool RemoveGhosts();
    bool HasGhosts() const;
    // The group number of a loaded object among the loaded objects (objects whose
    // names differ only in their digits form one group), −1 outside the scene.
    int32_t GroupOf(int32_t loadedObject) const;
    // The group number of every loaded object, in scene order.
    const std::vector<int32_t>& GroupNumbers() const;

    // --- Appearance ----------------------------------------------------------------
    // The colourise flag: −1 toggles, 0 clears, any other value sets it.
    void SetColourised(int value);
    bool IsColourised() const;
    // The view's frame-all flag (the camera frames every loaded object, not the
    // selection): −1 toggles, 0 clears, any other value sets it. The user sets it, and
    // it is saved with the view, so it is recorded.
    void SetFrameAll(int value);
    bool IsFrameAll() const;
    // The camera after a completed (or, for a drag, an ongoing) change of the mouse,
    // the wheel or the keys; such camera changes are not recorded.
    void SetCamera(const NCamera& camera);
    // The camera a view command turned to (a standard direction, home, frame all),
    // after its animation: the user asked for this view, so it is recorded like a
    // change of the selection and can be stepped back to.
    void TurnCamera(const NCamera& camera);
    void SetCutPlanes(const NCutPlanes& planes);

    // --- Labels --------------------------------------------------------------------
    // Appends a placed label; its index, or −1 when the list is full. Without record the
    // label joins the view but no history entry is made: a label that goes straight into
    // the editor is recorded once, when the editor is confirmed (CommitLabels).
    int32_t AddLabel(const NLabel& label, bool record = true);
    // Label i replaced by its moved or edited form (text, style, points).
    void ReplaceLabel(int32_t i, const NLabel& label);
    // Removes the labels `which` selects; how many went.
    int32_t RemoveLabels(NLabelList::Which which);
    // Without record, no history entry is made: a new label whose editor was cancelled
    // goes as if it had never been placed.
    void RemoveLabel(int32_t i, bool record = true);
    // Label i shown in a changed form while it is still being edited (dragged, or
    // changed in the label editor): the observers redraw it, nothing is recorded.
    void PreviewLabel(int32_t i, const NLabel& label);
    // An edit shown through PreviewLabel is complete: one history entry for all of it.
    void CommitLabels();
    // Marks label i alone, or with toggle inverts its mark and keeps the others;
    // i = −1 clears every mark.
    void MarkLabel(int32_t i, bool toggle = false);

    // --- Pick ----------------------------------------------------------------------
    // The picked loaded object and its group; −1 clears the pick (and every label
    // mark).
    void SetPick(int32_t loadedObject);
    void ClearPick()
    {
        SetPick(-1);
    }
    int32_t Pick() const
    {
        return m_pick;
    }
    int32_t PickGroup() const
    {
        return m_pickGroup;
    }

    // --- History -------------------------------------------------------------------
    // Steps back or forward and applies the entry to the current scene; false when
    // there is nothing to step to (the caller beeps).
    bool Undo();
    bool Redo();
    bool CanUndo() const
    {
        return m_history.CanStepBack();
    }
    bool CanRedo() const
    {
        return m_history.CanStepForward();
    }
    const NHistory& History() const
    {
        return m_history;
    }

  private:
    // Captures the scene into its view and records it.
    void Record();
    void ApplyEntry(const NViewState* entry);
    void Notify(uint32_t flags);
    // Drops the pick without telling anyone; the flags it changed.
    uint32_t DropPick();

    NObjectResolver* m_resolver = nullptr;
    std::vector<std::unique_ptr<NScene>> m_scenes;
    NHistory m_history;
    // The serial of the entry recorded when the view was opened or last saved.
    uint64_t m_savedSerial = 0;
    int32_t m_pick = -1;
    int32_t m_pickGroup = -1;
    std::vector<NDocumentObserver*> m_observers;
    // Group numbers take milliseconds for a whole model: kept for the loaded objects
    // they were counted for.
    mutable std::vector<int32_t> m_groups;
    mutable std::vector<NMesh*> m_groupedObjects;
};

} // namespace corvane

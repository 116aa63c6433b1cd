#include "views/NDocument.h"

#include "model/NGroups.h"
#include "model/NMesh.h"
#include "views/ViewFile.h"

#include <algorithm>
#include <cassert>

namespace corvane
{

uint32_t RefreshMaskOf(uint32_t changeFlags)
{
    uint32_t mask = 0;
    if (changeFlags & (change::kObjects | change::kViewReplaced))
    {
        mask |= kRefreshTree | kRefreshDissection;
    }
    if (changeFlags & change::kSelection)
    {
        mask |= kRefreshTreeSelection | kRefreshDissection;
    }
    return mask;
}

NDocument::NDocument(NObjectResolver* resolver)
  : m_resolver(resolver)
{
    m_scenes.push_back(std::make_unique<NScene>());
}

NDocument::~NDocument() = default;

void NDocument::AddObserver(NDocumentObserver* observer)
{
    assert(observer != nullptr && "NDocument::AddObserver(): expected an observer, got null");
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    {
        m_observers.push_back(observer);
    }
}

void NDocument::RemoveObserver(NDocumentObserver* observer)
{
    std::erase(m_observers, observer);
}

void NDocument::Notify(uint32_t flags)
{
    if (flags == 0)
    {
        return;
    }
    // Observers may remove themselves or others while being told: work on a copy and
    // skip whoever is no longer registered when its turn comes.
    const std::vector<NDocumentObserver*> observers = m_observers;
    for (NDocumentObserver* observer : observers)
    {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        {
            observer->DocumentChanged(flags);
        }
    }
}

const NScene& NDocument::SceneAt(int32_t i) const
{
    assert(i >= 0 && i < SceneCount() && "NDocument::SceneAt(): expected an open scene index");
    return *m_scenes[static_cast<size_t>(i)];
}

void NDocument::Record()
{
    RecordHistory(m_history, CurrentScene());
}

uint32_t NDocument::DropPick()
{
    uint32_t flags = 0;
    if (m_pick >= 0 || m_pickGroup >= 0)
    {
        flags |= change::kPick;
    }
    m_pick = -1;
    m_pickGroup = -1;
    NLabelList& labels = CurrentScene().view.labels;
    const bool anyMarked =
      std::any_of(labels.begin(), labels.end(), [](const NLabel& l) { return l.marked != 0; });
    if (anyMarked)
    {
        labels.Mark(-1);
        flags |= change::kLabels;
    }
    return flags;
}

// --- Opening views ---------------------------------------------------------------

void NDocument::OpenScene(NScene scene)
{
    DropPick();
    *m_scenes.front() = std::move(scene);
    Record();
    m_savedSerial = m_history.CurrentSerial();
    Notify(change::kWholeView | change::kPick | change::kHistory);
}

void NDocument::SetCurrentView(const NViewState& view)
{
    assert(m_resolver != nullptr && "NDocument::SetCurrentView(): expected a resolver, got null");
    DropPick();
    NScene& scene = CurrentScene();
    scene.ClearObjects();
    scene.view = view;
    scene.Apply(*m_resolver);
    Record();
    m_savedSerial = m_history.CurrentSerial();
    Notify(change::kWholeView | change::kPick | change::kHistory);
}

void NDocument::MarkSaved()
{
    if (m_history.CurrentSerial() == 0)
    {
        Record();
    }
    const bool wasModified = IsModified();
    m_savedSerial = m_history.CurrentSerial();
    Notify(wasModified ? change::kHistory : 0);
}

bool NDocument::IsModified() const
{
    return m_history.CurrentSerial() != m_savedSerial;
}

Status NDocument::SaveCurrentView(const std::string& path,
                                  const NImageList& images,
                                  const NStringArray* comments)
{
    NScene& scene = CurrentScene();
    scene.Capture();
    // A copy is written, so that a failed save leaves the view's own path as it was.
    NViewState saved = scene.view;
    if (comments != nullptr)
    {
        saved.comments = *comments;
    }
    const Status status = SaveView(saved, path, images);
    if (!status)
    {
        return status;
    }
    scene.view.path = saved.path;
    scene.view.comments = saved.comments;
    scene.view.bookmarks = saved.bookmarks; // named as the file has them
    MarkSaved();
    return status;
}

// --- Selection -------------------------------------------------------------------

bool NDocument::SwitchObjects(std::span<const int32_t> loadedObjects)
{
    NScene& scene = CurrentScene();
    std::vector<int32_t> valid;
    bool anySelected = false;
    for (const int32_t i : loadedObjects)
    {
        if (i >= 0 && i < scene.LoadedCount())
        {
            valid.push_back(i);
            anySelected = anySelected || scene.selection.Get(i) != 0;
        }
    }
    if (valid.empty())
    {
        return false;
    }
    for (const int32_t i : valid)
    {
        scene.selection.Set(i, anySelected ? 0 : 1);
    }
    Record();
    Notify(change::kSelection | change::kHistory);
    return true;
}

const std::vector<int32_t>& NDocument::GroupNumbers() const
{
    // Counted as the renderer and the pages count them: from the object names.
    const NScene& scene = CurrentScene();
    if (scene.objects == m_groupedObjects && m_groups.size() == scene.objects.size())
    {
        return m_groups;
    }
    std::vector<std::u16string> names;
    names.reserve(scene.objects.size());
    for (const NMesh* mesh : scene.objects)
    {
        names.push_back(mesh != nullptr ? mesh->name : std::u16string());
    }
    m_groups = ComputeGroupNumbers(names);
    m_groupedObjects = scene.objects;
    return m_groups;
}

int32_t NDocument::GroupOf(int32_t loadedObject) const
{
    const NScene& scene = CurrentScene();
    if (loadedObject < 0 || loadedObject >= scene.LoadedCount())
    {
        return -1;
    }
    return GroupNumbers()[static_cast<size_t>(loadedObject)];
}

bool NDocument::SwitchGroup(int32_t group)
{
    const std::vector<int32_t>& groups = GroupNumbers();
    std::vector<int32_t> members;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        if (groups[i] == group)
        {
            members.push_back(static_cast<int32_t>(i));
        }
    }
    return SwitchObjects(members);
}

bool NDocument::SelectObjects(std::span<const int32_t> loadedObjects, bool exclusive)
{
    const NScene& scene = CurrentScene();
    NStateArray target = scene.selection;
    if (exclusive)
    {
        target.Set(-1, 0);
    }
    bool any = false;
    for (const int32_t i : loadedObjects)
    {
        if (i >= 0 && i < scene.LoadedCount())
        {
            target.Set(i, 1);
            any = true;
        }
    }
    return any && SetSelection(target);
}

bool NDocument::ShowCatalogObjects(std::span<const int32_t> catalogIndexes, bool exclusive)
{
    if (m_resolver == nullptr || catalogIndexes.empty())
    {
        return false;
    }
    NScene& scene = CurrentScene();
    scene.Capture();
    NViewState view = scene.view;
    view.camera = scene.camera;
    if (exclusive)
    {
        for (int32_t i = 0; i < view.states.Count(); ++i)
        {
            view.states.Set(i, static_cast<uint8_t>(view.states.Get(i) & ~kStateSelected));
        }
    }
    bool any = false;
    for (const int32_t index : catalogIndexes)
    {
        if (index < 0 || index >= m_resolver->ObjectCount())
        {
            continue;
        }
        if (index >= view.states.Count())
        {
            view.states.Resize(index + 1);
        }
        view.states.Set(
          index, static_cast<uint8_t>(view.states.Get(index) | kStateShown | kStateSelected));
        any = true;
    }
    if (!any)
    {
        return false;
    }
    DropPick();
    scene.ApplyEntry(view, *m_resolver);
    Record();
    Notify(change::kObjects | change::kSelection | change::kPick | change::kHistory);
    return true;
}

bool NDocument::SelectGroup(int32_t group, bool exclusive)
{
    const std::vector<int32_t>& groups = GroupNumbers();
    std::vector<int32_t> members;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        if (groups[i] == group)
        {
            members.push_back(static_cast<int32_t>(i));
        }
    }
    return SelectObjects(members, exclusive);
}

bool NDocument::SelectAll(bool selected)
{
    NScene& scene = CurrentScene();
    NStateArray target(scene.LoadedCount());
    target.Set(-1, selected ? 1 : 0);
    return SetSelection(target);
}

bool NDocument::SetSelection(const NStateArray& selection)
{
    NScene& scene = CurrentScene();
    assert(selection.Count() == scene.LoadedCount() &&
           "NDocument::SetSelection(): expected one byte per loaded object");
    if (selection == scene.selection)
    {
        return false;
    }
    scene.selection.Assign(selection);
    Record();
    Notify(change::kSelection | change::kHistory);
    return true;
}

bool NDocument::HasGhosts() const
{
    const NScene& scene = CurrentScene();
    return scene.selection.CountNonZero() < scene.LoadedCount();
}

bool NDocument::RemoveGhosts()
{
    NScene& scene = CurrentScene();
    if (!HasGhosts())
    {
        return false;
    }
    const uint32_t pickFlags = DropPick();
    std::vector<NMesh*> kept;
    std::vector<uint8_t> cutBytes;
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        if (scene.selection.Get(i))
        {
            kept.push_back(scene.objects[static_cast<size_t>(i)]);
            cutBytes.push_back(scene.cut.Get(i));
        }
    }
    const int32_t n = static_cast<int32_t>(kept.size());
    scene.objects = std::move(kept);
    scene.selection.SetSize(n);
    scene.cut.SetSize(n);
    for (int32_t i = 0; i < n; ++i)
    {
        scene.selection.Set(i, 1);
        scene.cut.Set(i, cutBytes[static_cast<size_t>(i)]);
    }
    scene.DiscardColourSets();
    Record(); // the capture drops the removed objects from the view's states
    Notify(pickFlags | change::kObjects | change::kSelection | change::kColours | change::kHistory);
    return true;
}

// --- Appearance ------------------------------------------------------------------

void NDocument::SetColourised(int value)
{
    NViewState& view = CurrentScene().view;
    const bool before = view.HasFlag(NViewState::kFlagColourised);
    view.SetColourised(value);
    if (view.HasFlag(NViewState::kFlagColourised) == before)
    {
        return;
    }
    Record();
    Notify(change::kColours | change::kHistory);
}

bool NDocument::IsColourised() const
{
    return CurrentScene().view.HasFlag(NViewState::kFlagColourised);
}

void NDocument::SetFrameAll(int value)
{
    NViewState& view = CurrentScene().view;
    const bool before = view.HasFlag(NViewState::kFlagFrameAll);
    view.SetFrameAll(value);
    if (view.HasFlag(NViewState::kFlagFrameAll) == before)
    {
        return;
    }
    Record();
    Notify(change::kCamera | change::kHistory);
}

bool NDocument::IsFrameAll() const
{
    return CurrentScene().view.HasFlag(NViewState::kFlagFrameAll);
}

void NDocument::SetCamera(const NCamera& camera)
{
    NCamera& current = CurrentScene().view.camera;
    if (current == camera)
    {
        return;
    }
    current = camera;
    Notify(change::kCamera);
}

void NDocument::TurnCamera(const NCamera& camera)
{
    NCamera& current = CurrentScene().view.camera;
    if (current == camera)
    {
        return;
    }
    current = camera;
    Record();
    Notify(change::kCamera | change::kHistory);
}

void NDocument::SetCutPlanes(const NCutPlanes& planes)
{
    NCutPlanes& current = CurrentScene().view.cutPlanes;
    if (current == planes)
    {
        return;
    }
    current = planes;
    current.RecomputeDerived();
    Notify(change::kCut);
}

// --- Labels ----------------------------------------------------------------------

int32_t NDocument::AddLabel(const NLabel& label, bool record)
{
    NLabelList& labels = CurrentScene().view.labels;
    if (!labels.Append(label))
    {
        return -1;
    }
    if (!record)
    {
        Notify(change::kLabels);
        return labels.Count() - 1;
    }
    Record();
    Notify(change::kLabels | change::kHistory);
    return labels.Count() - 1;
}

void NDocument::ReplaceLabel(int32_t i, const NLabel& label)
{
    NLabelList& labels = CurrentScene().view.labels;
    assert(i >= 0 && i < labels.Count() &&
           "NDocument::ReplaceLabel(): expected the index of a label of the view");
    labels[i] = label;
    Record();
    Notify(change::kLabels | change::kHistory);
}

int32_t NDocument::RemoveLabels(NLabelList::Which which)
{
    const int32_t removed = CurrentScene().view.labels.Remove(which);
    if (removed > 0)
    {
        Record();
        Notify(change::kLabels | change::kHistory);
    }
    return removed;
}

void NDocument::RemoveLabel(int32_t i, bool record)
{
    NLabelList& labels = CurrentScene().view.labels;
    assert(i >= 0 && i < labels.Count() &&
           "NDocument::RemoveLabel(): expected the index of a label of the view");
    labels.RemoveAt(i);
    if (!record)
    {
        Notify(change::kLabels);
        return;
    }
    Record();
    Notify(change::kLabels | change::kHistory);
}

void NDocument::PreviewLabel(int32_t i, const NLabel& label)
{
    NLabelList& labels = CurrentScene().view.labels;
    assert(i >= 0 && i < labels.Count() &&
           "NDocument::PreviewLabel(): expected the index of a label of the view");
    labels[i] = label;
    Notify(change::kLabels);
}

void NDocument::CommitLabels()
{
    Record();
    Notify(change::kLabels | change::kHistory);
}

void NDocument::MarkLabel(int32_t i, bool toggle)
{
    NLabelList& labels = CurrentScene().view.labels;
    if (i >= labels.Count())
    {
        return;
    }
    if (i >= 0 && toggle)
    {
        labels[i].marked = labels[i].marked ? 0 : 1;
    }
    else
    {
        labels.Mark(-1);
        if (i >= 0)
        {
            labels.Mark(i);
        }
    }
    Notify(change::kLabels);
}

// --- Pick ------------------------------------------------------------------------

void NDocument::SetPick(int32_t loadedObject)
{
    if (loadedObject < 0 || loadedObject >= CurrentScene().LoadedCount())
    {
        Notify(DropPick());
        return;
    }
    if (loadedObject == m_pick)
    {
        return;
    }
    m_pick = loadedObject;
    m_pickGroup = GroupOf(loadedObject);
    Notify(change::kPick);
}

// --- History ---------------------------------------------------------------------

void NDocument::ApplyEntry(const NViewState* entry)
{
    assert(m_resolver != nullptr && "NDocument::Undo(): expected a resolver, got null");
    const uint32_t pickFlags = DropPick();
    CurrentScene().ApplyEntry(*entry, *m_resolver);
    Notify(pickFlags | change::kWholeView | change::kHistory);
}

bool NDocument::Undo()
{
    const NViewState* entry = m_history.StepBack();
    if (entry == nullptr)
    {
        return false;
    }
    ApplyEntry(entry);
    return true;
}

bool NDocument::Redo()
{
    const NViewState* entry = m_history.StepForward();
    if (entry == nullptr)
    {
        return false;
    }
    ApplyEntry(entry);
    return true;
}

} // namespace corvane

#include "views/NScene.h"

#include "model/NMesh.h"
#include "model/NModel.h"
#include "views/NHistory.h"

#include <algorithm>
#include <cassert>

namespace corvane
{

int32_t NModelResolver::ObjectCount() const
{
    return m_model.ObjectCount();
}

void NModelResolver::EndResolving()
{
    m_model.EndMeshReading();
}

int32_t NModelResolver::ObjectOf(int32_t index) const
{
    if (index < 0 || index >= m_model.ObjectCount() || m_model.ExclusionMask().Get(index) != 0)
    {
        return -1;
    }
    // The slot map names the object a view slot shows; a negative entry means none.
    int32_t object = index;
    const NIndexList& slots = m_model.SlotMap();
    if (index < slots.Count())
    {
        object = slots.Item(index);
    }
    return object >= 0 && object < m_model.ObjectCount() ? object : -1;
}

NMesh* NModelResolver::Resolve(int32_t index)
{
    const int32_t object = ObjectOf(index);
    if (object < 0)
    {
        return nullptr;
    }
    NMesh* mesh = m_model.GetMesh(object);
    if (mesh != nullptr)
    {
        mesh->slot = index;
        mesh->names = &m_model.Names(object);
        mesh->name = (*mesh->names)[kNameObject];
    }
    return mesh;
}

int32_t NScene::CatalogIndex(int32_t i) const
{
    assert(i >= 0 && i < LoadedCount() && "NScene::CatalogIndex(): expected a loaded object");
    return objects[static_cast<size_t>(i)]->slot;
}

void NScene::Capture()
{
    view.states.Set(-1, 0);
    const bool cutEnabled = view.HasFlag(NViewState::kFlagCutEnabled);
    for (int32_t i = 0; i < LoadedCount(); ++i)
    {
        const int32_t index = CatalogIndex(i);
        if (index < 0)
        {
            continue;
        }
        // An object beyond the view's array grows it rather than being dropped.
        if (index >= view.states.Count())
        {
            view.states.Resize(index + 1);
        }
        uint8_t state = selection.Get(i) ? (kStateShown | kStateSelected) : kStateShown;
        if (cutEnabled && cut.Get(i))
        {
            state |= kStateInCut;
        }
        view.states.Set(index, state);
    }
}

void NScene::ClearObjects()
{
    objects.clear();
    selection.SetSize(0);
    cut.SetSize(0);
    DiscardColourSets();
}

void NScene::DiscardColourSets()
{
    colourSets[0].reset();
    colourSets[1].reset();
}

int32_t NScene::Apply(NObjectResolver& resolver)
{
    ClearObjects();
    // States beyond the catalog are ignored (and kept in the view as they are).
    const int32_t count = std::min(view.states.Count(), resolver.ObjectCount());
    std::vector<uint8_t> selected;
    std::vector<uint8_t> inCut;
    for (int32_t j = 0; j < count && LoadedCount() < kMaxLoadedObjects; ++j)
    {
        const uint8_t state = view.states[j];
        if (state == 0)
        {
            continue;
        }
        NMesh* mesh = resolver.Resolve(j);
        if (mesh == nullptr)
        {
            continue;
        }
        mesh->slot = j;
        objects.push_back(mesh);
        selected.push_back((state & kStateSelected) ? 1 : 0);
        inCut.push_back((state & kStateInCut) ? 1 : 0);
    }
    selection.SetSize(LoadedCount());
    cut.SetSize(LoadedCount());
    for (int32_t i = 0; i < LoadedCount(); ++i)
    {
        selection.Set(i, selected[static_cast<size_t>(i)]);
        cut.Set(i, inCut[static_cast<size_t>(i)]);
    }
    camera = view.camera;
    resolver.EndResolving();
    return LoadedCount();
}

void NScene::Frame(NCamera& target) const
{
    if (view.HasFlag(NViewState::kFlagImageView))
    {
        target.Reset();
        return;
    }
    const bool all = view.HasFlag(NViewState::kFlagFrameAll) || selection.CountNonZero() == 0;
    FitBox(target, all);
}

void NScene::FrameAll(NCamera& target) const
{
    if (view.HasFlag(NViewState::kFlagImageView))
    {
        target.Reset();
        return;
    }
    FitBox(target, true);
}

void NScene::FitBox(NCamera& target, bool all) const
{
    NFocusBox box = NFocusBox::Empty();
    for (int32_t i = 0; i < LoadedCount(); ++i)
    {
        if (!all && !selection.Get(i))
        {
            continue;
        }
        // Computed once from the mesh and kept with it.
        const auto bounds = objects[static_cast<size_t>(i)]->BoundingBox();
        if (!bounds)
        {
            continue;
        }
        NFocusBox objectBox;
        objectBox.min = { (*bounds)[0], (*bounds)[1], (*bounds)[2] };
        objectBox.max = { (*bounds)[3], (*bounds)[4], (*bounds)[5] };
        box.Unite(objectBox);
    }
    target.focusBox = box;
}

void NScene::CopyFrom(const NScene& other)
{
    if (this == &other)
    {
        return;
    }
    objects = other.objects;
    selection = other.selection;
    cut = other.cut;
    scaleFactor = other.scaleFactor;
    view = other.view;
    camera = other.camera;
    // The colour sets belong to the objects they were built for.
    DiscardColourSets();
}

void NScene::ApplyEntry(const NViewState& entry, NObjectResolver& resolver)
{
    ClearObjects();
    view = entry;
    Apply(resolver);
}

const NViewState& RecordHistory(NHistory& history, NScene& scene)
{
    scene.Capture();
    return history.Record(scene.view);
}

bool UndoHistory(NHistory& history, NScene& scene, NObjectResolver& resolver)
{
    const NViewState* entry = history.StepBack();
    if (entry == nullptr)
    {
        return false;
    }
    scene.ApplyEntry(*entry, resolver);
    return true;
}

bool RedoHistory(NHistory& history, NScene& scene, NObjectResolver& resolver)
{
    const NViewState* entry = history.StepForward();
    if (entry == nullptr)
    {
        return false;
    }
    scene.ApplyEntry(*entry, resolver);
    return true;
}

} // namespace corvane

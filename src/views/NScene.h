#pragma once

#include "core/NStateArray.h"
#include "views/NCamera.h"
#include "views/NViewState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvane
{

class NMesh;
class NModel;
class NHistory;
// The renderer's automatic colour sets (set 0 and set 1); scenes only hold them.
class NColourSet;

// What a scene needs from the catalog to resolve the objects of a view.
class NObjectResolver
{
  public:
    virtual ~NObjectResolver() = default;
    virtual int32_t ObjectCount() const = 0;
    // The loaded object of a catalog index, its mesh read when needed, with the index
    // remembered in it; nullptr for objects the catalog marks as unavailable and for
    // indexes without a catalog entry or whose mesh cannot be read.
    virtual NMesh* Resolve(int32_t index) = 0;
    // Every object of a scene is resolved: a resolver that reads a file for them may
    // close it and free its buffers now.
    virtual void EndResolving()
    {
    }
};

// Resolves objects through the model catalog: the exclusion mask and the slot map
// decide availability, GetMesh reads the geometry.
class NModelResolver : public NObjectResolver
{
  public:
    explicit NModelResolver(NModel& model)
      : m_model(model)
    {
    }
    int32_t ObjectCount() const override;
    // The catalog object a view index shows: through the slot map, -1 for none (outside
    // the catalog, excluded, or a slot that shows nothing).
    int32_t ObjectOf(int32_t index) const;
    NMesh* Resolve(int32_t index) override;
    // Closes the model data file and frees the mesh reading buffer.
    void EndResolving() override;

  private:
    NModel& m_model;
};

// A view together with the objects resolved for it: one selection byte and one cut
// byte per loaded object, a working camera, the two colour sets and a scale factor.
class NScene
{
  public:
    static constexpr int32_t kMaxLoadedObjects = 10000;

    NViewState view;
    // The loaded objects (owned by the catalog), in catalog order.
    std::vector<NMesh*> objects;
    // Indexed like objects.
    NStateArray selection;
    NStateArray cut;
    NCamera camera;
    double scaleFactor = 1.0;
    // Set 0 and set 1, built by the renderer on first use and discarded whenever the
    // loaded objects change.
    std::array<std::shared_ptr<NColourSet>, 2> colourSets;

    int32_t LoadedCount() const
    {
        return static_cast<int32_t>(objects.size());
    }
    // The catalog index of loaded object i.
    int32_t CatalogIndex(int32_t i) const;

    // Scene into view: every state 0, then per loaded object 3 when selected, else 1,
    // plus 4 when the cut is enabled and the object is in it.
    void Capture();
    // View into scene: the loaded objects are replaced by the view's objects (states
    // beyond the catalog are ignored, at most kMaxLoadedObjects are loaded), the
    // selection and cut bytes come from bits 1 and 2 of the states, the view's camera
    // becomes the working camera and every label is marked for redrawing. Returns the
    // number of objects loaded.
    int32_t Apply(NObjectResolver& resolver);
    // Fits the camera's box to the selected objects (all objects when none is selected
    // or the view frames all); an image view resets the camera instead.
    void Frame(NCamera& target) const;
    // Fits the camera's box to every loaded object, whatever the selection and flags.
    void FrameAll(NCamera& target) const;
    // Loaded objects, selection and cut bytes, scale factor and view, then the working
    // camera; every label is marked for redrawing.
    void CopyFrom(const NScene& other);
    // Forgets the loaded objects and their bytes.
    void ClearObjects();
    void DiscardColourSets();

    // Applies a history entry: the entry becomes the view, the view's camera the
    // working camera, and its objects are loaded.
    void ApplyEntry(const NViewState& entry, NObjectResolver& resolver);

  private:
    // The box around the selected objects, or every loaded object when all is set.
    void FitBox(NCamera& target, bool all) const;
};

// Captures the scene and records its view in the history; returns the new entry.
const NViewState& RecordHistory(NHistory& history, NScene& scene);
// Steps the history back (forward) and applies the entry to the scene; false when
// there is nothing to step to (the caller beeps) and the scene is unchanged.
bool UndoHistory(NHistory& history, NScene& scene, NObjectResolver& resolver);
bool RedoHistory(NHistory& history, NScene& scene, NObjectResolver& resolver);

} // namespace corvane

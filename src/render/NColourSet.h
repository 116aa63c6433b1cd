#pragma once

#include "model/NMaterial.h"

#include <cstdint>
#include <span>
#include <vector>

namespace corvane
{

// What a scene tells the colour sets about its loaded objects, one entry per loaded
// object in scene order, plus the catalog's scene material list.
struct ColourSetInput
{
    std::span<const uint32_t> systemMasks;
    std::span<const int32_t> groupNumbers;    // dense group numbers 0 … G − 1
    std::span<const int32_t> materialIndices; // into sceneMaterials; negative: its default
    std::span<const NMaterial> sceneMaterials;
    const NMaterial* sceneDefault = nullptr; // the list's default material
    int shift = 0;                           // setting "shift" of "layout"
};

// One automatic colour set of a scene: generated materials and, per loaded object, the
// entry it uses (−1: the set's default material).
class NColourSet
{
  public:
    explicit NColourSet(bool vary = false)
      : m_vary(vary)
    {
    }

    bool IsBuilt() const
    {
        return !m_index.empty();
    }
    void Clear();
    void Build(const ColourSetInput& input);

    // The generated material of loaded object i; the default material for −1 and for
    // an index outside the colours.
    const NMaterial& MaterialOf(int32_t object) const;

    const std::vector<NMaterial>& Colours() const
    {
        return m_colours;
    }
    const std::vector<int32_t>& Index() const
    {
        return m_index;
    }
    bool Vary() const
    {
        return m_vary;
    }

  private:
    NMaterial& MutableEntry(int32_t entry);

    std::vector<NMaterial> m_colours;
    std::vector<int32_t> m_index;
    NMaterial m_default;
    bool m_vary;
};

// The two colour sets of a scene: set 0 natural colours, set 1 colourised. Each is built
// on its first lookup and kept until the scene is resolved again (Invalidate).
class NSceneColours
{
  public:
    void Invalidate();

    // The material to draw loaded object i with, whose catalog material index is m:
    // skin and the systems from lymph on keep their catalog material, the others take
    // their colour from set `set` (0 or 1).
    const NMaterial& ObjectMaterial(const ColourSetInput& input, int set, int32_t object);

    NColourSet& Set(int set)
    {
        return set == 0 ? m_natural : m_colourised;
    }

  private:
    NColourSet m_natural{ false };
    NColourSet m_colourised{ true };
    NMaterial m_fallback;
};

} // namespace corvane

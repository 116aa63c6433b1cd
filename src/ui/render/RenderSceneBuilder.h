#pragma once

#include "render/NColourSet.h"
#include "render/NRenderScene.h"

#include <cstdint>
#include <vector>

namespace corvane
{
class NMesh;
class NScene;
} // namespace corvane

namespace corvane::ui
{

// Turns a scene into what the renderer draws: one entry per loaded object with its
// colour-set material, selection and cut byte. The per-object tables (systems, group
// numbers, catalog materials) and the two colour sets are kept until the scene's
// loaded objects change.
class RenderSceneBuilder
{
  public:
    // materials: the catalog's material list the objects' material indices point into;
    // shift: the hue placement setting of automatic colours.
    NRenderScene& Build(NScene& scene, const NMaterialList& materials, int shift);

    // The group number of every loaded object of the scene last built (dense from 0, in
    // order of each group's first object).
    const std::vector<int32_t>& GroupNumbers() const
    {
        return m_groups;
    }
    NRenderScene& renderScene()
    {
        return m_render;
    }
    // Forgets the tables, so the next build starts afresh.
    void Invalidate();

  private:
    void RebuildTables(const NScene& scene);

    std::vector<NMesh*> m_objects;
    std::vector<uint32_t> m_masks;
    std::vector<int32_t> m_groups;
    std::vector<int32_t> m_materialIndices;
    NSceneColours m_colours;
    NRenderScene m_render;
};

} // namespace corvane::ui

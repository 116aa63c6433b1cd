#include "ui/render/RenderSceneBuilder.h"

#include "model/NGroups.h"
#include "model/NMesh.h"
#include "views/NImageList.h"
#include "views/NScene.h"

namespace corvane::ui
{

void RenderSceneBuilder::Invalidate()
{
    m_objects.clear();
    m_masks.clear();
    m_groups.clear();
    m_materialIndices.clear();
    m_colours.Invalidate();
}

void RenderSceneBuilder::RebuildTables(const NScene& scene)
{
    m_objects = scene.objects;
    const size_t n = m_objects.size();
    m_masks.assign(n, 0);
    m_materialIndices.assign(n, -1);
    std::vector<std::u16string> names(n);
    for (size_t i = 0; i < n; ++i)
    {
        const NMesh* mesh = m_objects[i];
        if (mesh == nullptr)
        {
            continue;
        }
        m_masks[i] = mesh->systemMask;
        m_materialIndices[i] = mesh->materialIndex;
        names[i] = mesh->name;
    }
    m_groups = ComputeGroupNumbers(names);
    m_colours.Invalidate();
}

NRenderScene& RenderSceneBuilder::Build(NScene& scene, const NMaterialList& materials, int shift)
{
    if (scene.objects != m_objects || m_groups.size() != scene.objects.size())
    {
        RebuildTables(scene);
    }
    const ColourSetInput input{ m_masks, m_groups, m_materialIndices, materials, nullptr, shift };
    const int set = scene.view.HasFlag(NViewState::kFlagColourised) ? 1 : 0;

    m_render.objects.resize(m_objects.size());
    for (size_t i = 0; i < m_objects.size(); ++i)
    {
        NRenderObject& object = m_render.objects[i];
        object.mesh = m_objects[i];
        object.material = &m_colours.ObjectMaterial(input, set, static_cast<int32_t>(i));
        object.selected = scene.selection.Get(static_cast<int32_t>(i)) ? 1 : 0;
        object.cut = scene.cut.Get(static_cast<int32_t>(i)) ? 1 : 0;
    }
    m_render.camera = scene.view.camera;
    m_render.viewFlags = scene.view.flags;
    m_render.cutPlanes = scene.view.cutPlanes;
    m_render.cutPlanes.RecomputeDerived();
    m_render.labels = &scene.view.labels;
    m_render.image = scene.view.HasFlag(NViewState::kFlagImageView)
                       ? ProgramImageList().Get(scene.view.imageIndex)
                       : nullptr;
    return m_render;
}

} // namespace corvane::ui

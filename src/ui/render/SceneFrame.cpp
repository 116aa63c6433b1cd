#include "ui/render/SceneFrame.h"

#include "views/NScene.h"

namespace corvane::ui
{

std::vector<NRenderScene*> BuildRenderScenes(std::vector<RenderSceneBuilder>& builders,
                                             std::span<NScene* const> scenes,
                                             const NMaterialList& materials,
                                             int shift)
{
    // Sized first: the render scenes handed out below must not move.
    if (builders.size() < scenes.size())
    {
        builders.resize(scenes.size());
    }
    std::vector<NRenderScene*> renderScenes;
    renderScenes.reserve(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        NScene* scene = scenes[i];
        renderScenes.push_back(scene ? &builders[i].Build(*scene, materials, shift) : nullptr);
    }
    return renderScenes;
}

uint32_t DrawSceneFrame(NSceneRenderer& renderer,
                        const NFrameState* state,
                        int width,
                        int height,
                        std::span<NRenderScene* const> scenes,
                        float t,
                        const NCamera* camera)
{
    NViewportLayout& layout = renderer.Layout();
    const bool resized = layout.clientWidth != width || layout.clientHeight != height;
    if (state == nullptr)
    {
        if (resized)
        {
            const int count = static_cast<int>(std::max<size_t>(layout.viewports.size(), 1));
            renderer.Resize(width, height, count);
        }
        return renderer.Render(scenes, t, camera);
    }
    const int count = static_cast<int>(scenes.size());
    layout.backgrounds = state->backgrounds;
    if (resized || static_cast<int>(layout.viewports.size()) != count ||
        layout.flags != state->layoutFlags)
    {
        layout.flags = state->layoutFlags;
        renderer.Resize(width, height, count);
    }
    renderer.Settings() = state->settings;
    renderer.SetHighlighted(state->highlighted);
    renderer.SetSelectedViewports(state->selectedViewports);
    return renderer.Render(scenes, t, camera);
}

} // namespace corvane::ui

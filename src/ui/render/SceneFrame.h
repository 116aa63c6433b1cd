#pragma once

#include "render/NSceneRenderer.h"
#include "render/NViewportLayout.h"
#include "ui/render/RenderSceneBuilder.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane
{
class NCamera;
class NScene;
} // namespace corvane

namespace corvane::ui
{

// What a 3D window hands its renderer before every frame: the flags and backgrounds of
// its viewport grid, its drawing settings and its marks (highlighted objects of the
// first scene, selected viewports). The defaults are those of the main view.
struct NFrameState
{
    uint32_t layoutFlags = 0;
    std::array<NBackgroundStyle, 2> backgrounds{ NViewportLayout{}.backgrounds };
    NRenderSettings settings;
    std::vector<uint8_t> highlighted;
    std::vector<uint8_t> selectedViewports;
};

// The render scene of every viewport, built with builders[i] from scenes[i] (null where a
// viewport shows no scene). builders grows to the viewport count; the render scenes live
// in it until the next build.
std::vector<NRenderScene*> BuildRenderScenes(std::vector<RenderSceneBuilder>& builders,
                                             std::span<NScene* const> scenes,
                                             const NMaterialList& materials,
                                             int shift);

// Draws one frame into the framebuffer that is bound, width × height pixels: viewport i
// shows scenes[i]. With a state the viewports are laid out again when the size, the
// viewport count or the layout flags changed, and the renderer takes the state over;
// without one the renderer keeps its own layout and settings and is only fitted to a new
// size. t and camera are those of NSceneRenderer::Render. Returns the render error code.
uint32_t DrawSceneFrame(NSceneRenderer& renderer,
                        const NFrameState* state,
                        int width,
                        int height,
                        std::span<NRenderScene* const> scenes,
                        float t = 0.0f,
                        const NCamera* camera = nullptr);

} // namespace corvane::ui

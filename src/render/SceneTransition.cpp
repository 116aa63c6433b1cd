// Animated camera and selection transitions of the scene renderer.
#include "render/NSceneRenderer.h"

namespace corvane
{

uint32_t NSceneRenderer::RenderTransition(NRenderScene& scene,
                                          int frames,
                                          const NCamera* target,
                                          const std::vector<uint8_t>* targetSelection,
                                          const std::function<void()>& present)
{
    NRenderScene* scenes[] = { &scene };
    auto show = [&](float t, const NCamera* camera)
    {
        const uint32_t code = Render(scenes, t, camera);
        if (present)
        {
            present();
        }
        return code;
    };
    if (frames <= 0)
    {
        return show(0.0f, nullptr);
    }
    std::vector<uint8_t> goal(scene.objects.size());
    for (size_t i = 0; i < scene.objects.size(); ++i)
    {
        NRenderObject& object = scene.objects[i];
        goal[i] = (targetSelection && i < targetSelection->size()) ? (*targetSelection)[i]
                                                                   : object.selected;
        object.transitionState =
          static_cast<uint8_t>(TransitionState(object.selected != 0, goal[i] != 0));
    }
    NCamera start = m_workingCamera;
    NCamera end = target ? *target : scene.camera;
    const bool imageView = scene.HasFlag(NRenderScene::kFlagImageView);
    if (imageView)
    {
        start.Reset();
        end.Reset();
        start.transform.rotation = StandardOrientation(1);
        start.transform.SetScale(0.05);
    }
    else
    {
        NRenderScene goalScene;
        goalScene.viewFlags = scene.viewFlags;
        goalScene.objects = scene.objects;
        for (size_t i = 0; i < goal.size(); ++i)
        {
            goalScene.objects[i].selected = goal[i];
        }
        end.focusBox = FitFocusBox(goalScene);
    }
    NCamera camera = start;
    uint32_t code = 0;
    for (int i = 1; i <= frames; ++i)
    {
        const double t = static_cast<double>(i) / frames;
        camera = NCamera::Interpolate(start, end, t);
        code = show(static_cast<float>(t), &camera);
    }
    for (size_t i = 0; i < scene.objects.size(); ++i)
    {
        scene.objects[i].selected = goal[i];
        scene.objects[i].transitionState = 0;
    }
    scene.camera = camera;
    return code;
}

} // namespace corvane

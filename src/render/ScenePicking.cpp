// Picking, label hit tests and unprojection of the scene renderer.
#include "render/NSceneRenderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

namespace corvane
{

ObjectHit NSceneRenderer::PickObject(int x0, int y0, int x1, int y1)
{
    if (!m_pickingAllowed || m_current < 0 || static_cast<size_t>(m_current) >= m_views.size())
    {
        return {};
    }
    SceneView& view = m_views[static_cast<size_t>(m_current)];
    if (!view.scene || view.rect.IsEmpty() || view.scene->HasFlag(NRenderScene::kFlagImageView))
    {
        return {};
    }
    std::vector<GLuint> buffer(kSelectionBufferSize, 0);
    glSelectBuffer(kSelectionBufferSize, buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(kNoName);
    glViewport(view.rect.x, view.rect.y, view.rect.width, view.rect.height);
    // Window y runs down; the pick matrix wants it up, over the whole client.
    const PickRegion region = PickRegionFor(x0, y0, x1, y1, m_layout.clientHeight);
    DrawScene3D(*view.scene, view.rect, view.camera, 0.0f, &region);
    const GLint hits = glRenderMode(GL_RENDER);
    return NearestObjectHit(buffer, hits, static_cast<int>(view.scene->objects.size()));
}

NPickResult NSceneRenderer::PickAt(int x, int y)
{
    const ObjectHit object = PickObject(x - 1, y - 1, x + 1, y + 1);
    int label = -1;
    float value = 0.0f;
    if (!m_views.empty() && !m_settings.labelsHidden && m_current >= 0)
    {
        const NRenderScene* scene = m_views[static_cast<size_t>(m_current)].scene;
        if (scene && scene->labels && !scene->labels->IsEmpty())
        {
            label = HitTestLabel(m_current, x, y);
            const NLabelPlacement* placement = m_placements.At(m_current, label);
            if (label >= 0 && label < scene->labels->Count() && placement != nullptr)
            {
                // Weighed with the flags it was drawn with: thumbnails draw their labels hidden.
                uint32_t flags = (*scene->labels)[label].style.flags & ~NLabelStyle::kHidden;
                if (placement->hidden)
                {
                    flags |= NLabelStyle::kHidden;
                }
                value = LabelCompetingValue(flags, placement->depth);
            }
            else
            {
                label = -1;
            }
        }
    }
    return CombinePick(object, label, value);
}

int32_t NSceneRenderer::HitTestLabel(int viewport, int x, int y) const
{
    if (m_settings.labelsHidden)
    {
        return -1;
    }
    return m_placements.HitTest(viewport, x, y);
}

double NSceneRenderer::AverageSceneDepth() const
{
    const int width = m_layout.clientWidth - 120;
    const int height = m_layout.clientHeight - 120;
    if (width <= 0 || height <= 0)
    {
        return 0.0;
    }
    std::vector<float> depths(static_cast<size_t>(width) * static_cast<size_t>(height), 1.0f);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(60, 60, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    double sum = 0.0;
    size_t count = 0;
    for (float d : depths)
    {
        if (d != 1.0f)
        {
            sum += d;
            ++count;
        }
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

NVec3d NSceneRenderer::UnprojectPoint(int x, int y, double& depth) const
{
    if (depth == 1.0)
    {
        depth = AverageSceneDepth();
    }
    NVec3d point{ 0.0, 0.0, 0.0 };
    m_matrices.Unproject(x, m_layout.clientHeight - y, depth, point);
    return point;
}

} // namespace corvane

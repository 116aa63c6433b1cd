#pragma once

#include "model/NMesh.h"
#include "render/NGlResources.h"
#include "render/NSceneRenderer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

namespace corvane::test
{

// An offscreen compatibility-profile context with a framebuffer of a given size, current
// for the lifetime of the object; the shared resources live with it.
class GlTestContext
{
  public:
    GlTestContext(int width, int height);
    ~GlTestContext();

    bool IsValid() const
    {
        return m_valid;
    }
    // Resizes the framebuffer (and the renderer's layout to one viewport).
    void Resize(int width, int height);
    // Draws one scene into the framebuffer and reads it back.
    QImage Draw(NSceneRenderer& renderer, NRenderScene& scene);
    std::shared_ptr<NGlResources> Resources() const
    {
        return m_resources;
    }
    int Width() const
    {
        return m_width;
    }
    int Height() const
    {
        return m_height;
    }

  private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    std::shared_ptr<NGlResources> m_resources;
    int m_width = 0;
    int m_height = 0;
    bool m_valid = false;
};

// An axis-aligned box as a closed triangle mesh, faces wound counter-clockwise outside.
std::unique_ptr<NMesh> BoxMesh(NVec3 min, NVec3 max);

} // namespace corvane::test

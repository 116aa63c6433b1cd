#pragma once

#include "render/NSceneRenderer.h"
#include "ui/render/RenderSceneBuilder.h"
#include "ui/render/SceneFrame.h"

#include <QImage>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace corvane
{
class NGlResources;
class NScene;
} // namespace corvane

namespace corvane::ui
{

// A picture drawn without a window: a context of the 3D windows' share group (so the
// label font and the meshes' buffers are the windows' own), a hidden surface and a
// framebuffer of the size asked, single-sampled, with a depth buffer. Scenes are drawn
// into it with the same frame function as a window's, so a picture saved from here shows
// what a window of that size shows.
class NOffscreenTarget
{
  public:
    NOffscreenTarget();
    ~NOffscreenTarget();
    NOffscreenTarget(const NOffscreenTarget&) = delete;
    NOffscreenTarget& operator=(const NOffscreenTarget&) = delete;

    // Creates the context, the surface, the framebuffer and the renderer; false (with
    // errorText() saying why) when there is no OpenGL or the size is beyond what the
    // driver can hold. The context is left current.
    bool create(int width, int height);
    bool isValid() const
    {
        return m_framebuffer != nullptr;
    }
    QString errorText() const
    {
        return m_error;
    }
    // A framebuffer of a new size; false when it cannot be made (the old one is kept).
    bool resize(int width, int height);
    int width() const
    {
        return m_width;
    }
    int height() const
    {
        return m_height;
    }

    // Makes the context current with the framebuffer bound.
    bool makeCurrent();
    void doneCurrent();

    // The share group's resources (glyph lists, resident mesh buffers).
    std::shared_ptr<NGlResources> resources() const
    {
        return m_resources;
    }
    // The target's own renderer: the camera, direction and matrices of the last picture.
    NSceneRenderer& renderer()
    {
        return *m_renderer;
    }

    // Draws the scenes of the viewports (scenes[i] in viewport i) as a window with that
    // state does and reads the picture back (RGB32, top row first). error receives the
    // render error code; the image is null when nothing could be drawn or read.
    QImage render(std::span<NScene* const> scenes,
                  const NMaterialList& materials,
                  int shift,
                  const NFrameState& state,
                  uint32_t& error);
    // Draws render scenes with a renderer of the caller's, which keeps its own layout and
    // settings (fitted to the target's size), and returns the render error code.
    uint32_t draw(NSceneRenderer& renderer, std::span<NRenderScene* const> scenes);
    // The framebuffer's pixels (RGB32, top row first); null when they cannot be read.
    QImage image();

  private:
    bool fail(const QString& message);

    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::shared_ptr<NGlResources> m_resources;
    std::unique_ptr<NSceneRenderer> m_renderer;
    std::vector<RenderSceneBuilder> m_builders;
    int m_width = 0;
    int m_height = 0;
    QString m_error;
};

} // namespace corvane::ui

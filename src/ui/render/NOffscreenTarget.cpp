#include "ui/render/NOffscreenTarget.h"

#include "render/NGlResources.h"
#include "render/NRenderError.h"
#include "ui/render/NGLListServer.h"
#include "ui/render/OpenGLFormat.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <algorithm>

namespace corvane::ui
{

NOffscreenTarget::NOffscreenTarget() = default;

NOffscreenTarget::~NOffscreenTarget()
{
    // Buffers, lists and the framebuffer go away while a context of their group is
    // current.
    if (m_context && m_surface && m_context->makeCurrent(m_surface.get()))
    {
        m_renderer.reset();
        m_resources.reset();
        m_framebuffer.reset();
        m_context->doneCurrent();
    }
}

bool NOffscreenTarget::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool NOffscreenTarget::create(int width, int height)
{
    // Without application-wide sharing the context is on its own and keeps its own
    // resources; so are the windows' contexts then.
    QOpenGLContext* shareContext = QOpenGLContext::globalShareContext();
    switch (CreateOffscreenContext(m_context, m_surface))
    {
        case OffscreenContextResult::NoContext:
            return fail(QStringLiteral("no OpenGL context could be created"));
        case OffscreenContextResult::NotCurrent:
            return fail(QStringLiteral("no OpenGL context could be made current"));
        case OffscreenContextResult::Ready:
            break;
    }
    m_resources = shareContext ? NGLListServer::sharedResources() : nullptr;
    if (!m_resources)
    {
        // No context window and no 3D window yet: this context creates the group's.
        m_resources = std::make_shared<NGlResources>(&resolveGlProc);
        if (shareContext)
        {
            NGLListServer::setSharedResources(m_resources);
        }
    }
    NSceneRenderer::InitialiseContext();
    m_renderer = std::make_unique<NSceneRenderer>(m_resources);
    return resize(width, height);
}

bool NOffscreenTarget::resize(int width, int height)
{
    if (!m_context || !m_context->makeCurrent(m_surface.get()))
    {
        return fail(QStringLiteral("no OpenGL context"));
    }
    if (width <= 0 || height <= 0)
    {
        return fail(QStringLiteral("an image of %1x%2 pixels is empty").arg(width).arg(height));
    }
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferObjects())
    {
        return fail(QStringLiteral("the OpenGL driver cannot draw offscreen"));
    }
    // Asked first, so that a size the driver cannot hold is refused with a reason
    // rather than a framebuffer that is silently incomplete.
    GLint maxRenderbuffer = 0;
    GLint maxViewport[2] = { 0, 0 };
    QOpenGLFunctions* gl = m_context->functions();
    gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    const int limit = std::min({ maxRenderbuffer, maxViewport[0], maxViewport[1] });
    if (limit > 0 && (width > limit || height > limit))
    {
        return fail(QStringLiteral("an image of %1x%2 pixels is larger than OpenGL can draw "
                                   "(at most %3x%3)")
                      .arg(width)
                      .arg(height)
                      .arg(limit));
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(0);
    auto framebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
    if (!framebuffer->isValid())
    {
        return fail(
          QStringLiteral("no framebuffer of %1x%2 pixels could be made").arg(width).arg(height));
    }
    m_framebuffer = std::move(framebuffer);
    m_framebuffer->bind();
    m_width = width;
    m_height = height;
    return true;
}

bool NOffscreenTarget::makeCurrent()
{
    if (!m_framebuffer || !m_context->makeCurrent(m_surface.get()))
    {
        return false;
    }
    m_framebuffer->bind();
    return true;
}

void NOffscreenTarget::doneCurrent()
{
    if (m_context)
    {
        m_context->doneCurrent();
    }
}

QImage NOffscreenTarget::render(std::span<NScene* const> scenes,
                                const NMaterialList& materials,
                                int shift,
                                const NFrameState& state,
                                uint32_t& error)
{
    if (!makeCurrent())
    {
        error = kPlaceMakeCurrent;
        return {};
    }
    const std::vector<NRenderScene*> renderScenes =
      BuildRenderScenes(m_builders, scenes, materials, shift);
    error = DrawSceneFrame(*m_renderer, &state, m_width, m_height, renderScenes);
    return image();
}

uint32_t NOffscreenTarget::draw(NSceneRenderer& renderer, std::span<NRenderScene* const> scenes)
{
    if (!makeCurrent())
    {
        return kPlaceMakeCurrent;
    }
    return DrawSceneFrame(renderer, nullptr, m_width, m_height, scenes);
}

QImage NOffscreenTarget::image()
{
    if (!makeCurrent())
    {
        return {};
    }
    m_context->functions()->glFinish();
    // The renderer keeps alpha at 1, so the picture is opaque as a window shows it.
    return m_framebuffer->toImage(true).convertToFormat(QImage::Format_RGB32);
}

} // namespace corvane::ui

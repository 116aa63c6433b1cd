/*
 * Sets up OpenGL for the whole application: it requests a compatibility-profile default format
 * with a 24-bit depth buffer and application-wide context sharing. It also creates hidden-surface
 * contexts in that share group, reporting which creation step failed.
 */
#include "ui/render/OpenGLFormat.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace corvane::ui
{

void PrepareSharedOpenGL()
{
    // With this attribute set, Qt keeps a global share context that windows and offscreen contexts
    // join.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

OffscreenContextResult CreateOffscreenContext(std::unique_ptr<QOpenGLContext>& context,
                                              std::unique_ptr<QOffscreenSurface>& surface)
{
    context = std::make_unique<QOpenGLContext>();
    // When sharing is not enabled, the global share context is null, and the context is created
    // alone.
    context->setShareContext(QOpenGLContext::globalShareContext());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create())
    {
        context.reset();
        return OffscreenContextResult::NoContext;
    }
    surface = std::make_unique<QOffscreenSurface>();
    // The surface takes the format the context actually got, which may differ from the one
    // requested, so that makeCurrent can match them.
    surface->setFormat(context->format());
    surface->create();
    if (!surface->isValid() || !context->makeCurrent(surface.get()))
    {
        // Both pointers are reset, so on failure the caller never holds half a setup.
        context.reset();
        surface.reset();
        return OffscreenContextResult::NotCurrent;
    }
    return OffscreenContextResult::Ready;
}

} // namespace corvane::ui

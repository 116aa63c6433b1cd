/*
 * Owns an offscreen context and surface and the NGlResources made for them. It publishes those
 * resources through a process-wide weak slot, which sharedResources reads and setSharedResources
 * writes. Because the slot is weak, it never keeps the resources alive: once their owner drops
 * them, sharedResources returns null.
 */
#include "ui/render/NGLListServer.h"

#include "render/NGlResources.h"
#include "ui/render/OpenGLFormat.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace corvane::ui
{

namespace
{
std::weak_ptr<NGlResources>& sharedSlot()
{
    // A function-local static, so the slot exists from its first use.
    static std::weak_ptr<NGlResources> slot;
    return slot;
}
} // namespace

void* resolveGlProc(const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Returns null when no Qt context is current on the calling thread.
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

NGLListServer::NGLListServer(QObject* parent)
  : QObject(parent)
{
}

NGLListServer::~NGLListServer()
{
    // When the context cannot be made current, the resources are still released later by member
    // destruction, but with no context current.
    if (m_resources && makeCurrent())
    {
        // Buffers and lists are deleted while a context of their group is current.
        m_resources.reset();
        doneCurrent();
    }
}

bool NGLListServer::create()
{
    if (CreateOffscreenContext(m_context, m_surface) != OffscreenContextResult::Ready)
    {
        return false;
    }
    // The resources get resolveGlProc, so entry points come from whichever context is current when
    // they are resolved.
    m_resources = std::make_shared<NGlResources>(&resolveGlProc);
    setSharedResources(m_resources);
    m_context->doneCurrent();
    return true;
}

void NGLListServer::createLabelFont(std::shared_ptr<NGlyphRasteriser> rasteriser)
{
    if (m_resources && makeCurrent())
    {
        m_resources->UseGlyphRasteriser(std::move(rasteriser));
        doneCurrent();
    }
}

bool NGLListServer::makeCurrent()
{
    return m_context && m_surface && m_context->makeCurrent(m_surface.get());
}

void NGLListServer::doneCurrent()
{
    if (m_context)
    {
        m_context->doneCurrent();
    }
}

std::shared_ptr<NGlResources> NGLListServer::sharedResources()
{
    return sharedSlot().lock();
}

void NGLListServer::setSharedResources(std::shared_ptr<NGlResources> resources)
{
    sharedSlot() = resources;
}

} // namespace corvane::ui

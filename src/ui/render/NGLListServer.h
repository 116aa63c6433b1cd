#pragma once

#include <QObject>

#include <memory>

class QOpenGLContext;
class QOffscreenSurface;

namespace corvane
{
class NGlResources;
class NGlyphRasteriser;
} // namespace corvane

namespace corvane::ui
{

// The invisible owner of the rendering context that every 3D window shares: the glyph
// lists of the label font and the meshes' buffers live in its share group, so they are
// built once and outlive any one window. It is created before the first 3D window.
class NGLListServer : public QObject
{
    Q_OBJECT

  public:
    explicit NGLListServer(QObject* parent = nullptr);
    ~NGLListServer() override;

    // Creates the context (sharing with the application's global share context) and the
    // shared resources; false when no context can be made (no display, no OpenGL).
    bool create();
    bool isValid() const
    {
        return m_resources != nullptr;
    }
    // Builds the glyph lists of the label font in the shared context.
    // Hands the label font to the shared resources, which make glyphs as texts need them.
    void createLabelFont(std::shared_ptr<NGlyphRasteriser> rasteriser);

    // Makes the shared context current (on its own hidden surface).
    bool makeCurrent();
    void doneCurrent();

    // The resources of the share group: those of the live server, or null when none
    // exists yet (a window then creates its own lazily).
    static std::shared_ptr<NGlResources> sharedResources();
    // Registers resources a window created in its own context as the group's.
    static void setSharedResources(std::shared_ptr<NGlResources> resources);

  private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::shared_ptr<NGlResources> m_resources;
};

// The resolver of OpenGL entry points of the current Qt context.
void* resolveGlProc(const char* name);

} // namespace corvane::ui

#include "ui/navigation/NDissectGrid.h"

#include "render/NRenderScene.h"
#include "views/NScene.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <vector>

namespace corvane::ui
{

NDissectGrid::NDissectGrid(QWidget* parent)
  : NMultiView(parent)
{
    setObjectName(QStringLiteral("NDissectGrid"));
    setLayoutFlags(NViewportLayout::kGrid | NViewportLayout::kClickCopiesCamera |
                   NViewportLayout::kCacheImages);
    m_settings.captions = true;
}

void NDissectGrid::setTiles(std::vector<NScene*> scenes, std::vector<std::u16string> titles)
{
    m_titles = std::move(titles);
    m_titles.resize(scenes.size());
    setScenes(std::move(scenes));
    invalidate(-1);
    m_tilesDrawn = 0;
}

void NDissectGrid::setMarks(const std::vector<uint8_t>& marks)
{
    std::vector<uint8_t> next = marks;
    next.resize(static_cast<size_t>(viewportCount()), 0);
    for (size_t i = 0; i < next.size(); ++i)
    {
        const uint8_t before = i < m_selectedViewports.size() ? m_selectedViewports[i] : 0;
        if (before != next[i])
        {
            invalidate(static_cast<int>(i));
        }
    }
    m_selectedViewports = std::move(next);
    update();
}

void NDissectGrid::setTitlesShown(bool shown)
{
    m_settings.captions = shown;
    invalidate(-1);
    update();
}

void NDissectGrid::invalidate(int viewport)
{
    if (NSceneRenderer* r = renderer())
    {
        r->Layout().InvalidateCache(viewport);
    }
}

void NDissectGrid::prepareRenderScene(int viewport, NRenderScene& scene)
{
    NMultiView::prepareRenderScene(viewport, scene);
    scene.title = viewport >= 0 && viewport < static_cast<int>(m_titles.size())
                    ? m_titles[static_cast<size_t>(viewport)]
                    : std::u16string();
}

void NDissectGrid::onLeftClick(int, Qt::KeyboardModifiers)
{
    // The marks follow the document, which the page asks to switch the tile's item.
}

void NDissectGrid::onLeftDragEnd(int viewport)
{
    NMultiView::onLeftDragEnd(viewport);
    // The tile springs back to its camera: its picture is drawn anew.
    invalidate(viewport);
}

void NDissectGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A tile turned with the mouse is drawn live while it turns.
    if (event->buttons() != Qt::NoButton)
    {
        invalidate(viewportAt(pixelPosition(event->position())));
    }
    NMultiView::mouseMoveEvent(event);
}

NScene* NDissectGrid::sceneOf(int viewport) const
{
    if (viewport >= 0 && static_cast<size_t>(viewport) < m_inSight.size() &&
        m_inSight[static_cast<size_t>(viewport)] == 0)
    {
        return nullptr;
    }
    return NMultiView::sceneOf(viewport);
}

void NDissectGrid::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the page, as over any list.
    event->ignore();
}

void NDissectGrid::keyPressEvent(QKeyEvent* event)
{
    // The marks show the document's selection: the keys that step the thumbnail
    // selection of other grids do not apply here.
    NGraphInter::keyPressEvent(event);
}

void NDissectGrid::paintGL()
{
    NSceneRenderer* r = renderer();
    if (r == nullptr || !isVisible())
    {
        NMultiView::paintGL();
        return;
    }
    const NViewportLayout& layout = r->Layout();
    const QSize size = framebufferSize();
    const bool relaid = layout.clientWidth != size.width() ||
                        layout.clientHeight != size.height() ||
                        static_cast<int>(layout.viewports.size()) != viewportCount();
    // Tiles out of sight draw their background only, and are drawn properly once the
    // page scrolls them into sight. A frame that lays the tiles out anew does not know
    // where they land yet: it draws none, and asks for the next frame at once.
    // Tiles out of sight with an image keep it; those without are drawn empty, and that
    // picture is not kept.
    const QRect sight = visibleRegion().boundingRect();
    m_inSight.assign(static_cast<size_t>(viewportCount()), 0);
    std::vector<uint8_t> drawnEmpty(m_inSight.size(), 0);
    for (int i = 0; i < viewportCount(); ++i)
    {
        const bool cached = !relaid && static_cast<size_t>(i) < layout.cachedImages.size() &&
                            !layout.cachedImages[static_cast<size_t>(i)].empty();
        if (relaid || !viewportRect(i).intersects(sight))
        {
            drawnEmpty[static_cast<size_t>(i)] = cached ? 0 : 1;
            continue;
        }
        m_inSight[static_cast<size_t>(i)] = 1;
        m_tilesDrawn += cached ? 0 : 1;
    }
    NMultiView::paintGL();
    for (int i = 0; i < viewportCount(); ++i)
    {
        if (drawnEmpty[static_cast<size_t>(i)] != 0)
        {
            invalidate(i);
        }
    }
    m_inSight.clear();
    if (relaid && viewportCount() > 0)
    {
        update();
    }
}

} // namespace corvane::ui

/*
 * Shows many scenes as a grid of thumbnails on top of NGraphInter. It keeps one saved camera per
 * scene, a list-style NThumbnailSelection and optional captions. Input becomes selection changes,
 * which drop the cached pictures of the thumbnails they affect and post notifications to the
 * parent page. With image caching on, paintGL spreads the drawing of uncached thumbnails over
 * several frames: sceneOf hides the ones left for later, the base draws the rest, and a new update
 * follows. setScenes sizes the saved cameras and the selection to the scene count, so it must come
 * before the grid is used.
 */
#include "ui/views/NMultiView.h"

#include "ui/render/NNotifyEvent.h"
#include "ui/views/CommandActions.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace corvane::ui
{

NMultiView::NMultiView(QWidget* parent)
  : NGraphInter(parent)
{
    // kClickCopiesCamera is also what enables the camera spring-back in onLeftDragEnd.
    setLayoutFlags(NViewportLayout::kGrid | NViewportLayout::kClickCopiesCamera);
    m_settings.captions = true;
}

void NMultiView::setScenes(std::vector<NScene*> scenes)
{
    m_scenes = std::move(scenes);
    // One reset camera per scene. mousePressEvent indexes this vector by viewport, so its size
    // must track m_scenes.
    m_savedCameras.assign(m_scenes.size(), NCamera{});
    m_selection.SetCount(viewportCount());
    // Taking the new selection as the one already shown means the next showSelection redraws only
    // real changes.
    m_selectedViewports = m_selection.Selected();
    m_captions.clear();
    m_builders.clear();
    layoutViewports();
    update();
}

NScene* NMultiView::sceneOf(int viewport) const
{
    if (viewport < 0 || viewport >= viewportCount())
    {
        return nullptr;
    }
    const auto i = static_cast<size_t>(viewport);
    // A deferred thumbnail reads as having no scene, so the base draw leaves out its content for
    // this frame. Outside paintGL m_deferred is empty and every scene is returned.
    return i < m_deferred.size() && m_deferred[i] != 0 ? nullptr : m_scenes[i];
}

void NMultiView::paintGL()
{
    m_deferred.clear();
    if (m_thumbnailsPerFrame > 0 && renderer() != nullptr &&
        (m_layoutFlags & NViewportLayout::kCacheImages) != 0)
    {
        // Thumbnails drawn from their kept picture cost nothing; of the others only the
        // first few are drawn now.
        const auto& cached = renderer()->Layout().cachedImages;
        // Example: with a limit of 2 and five thumbnails of which only the second is cached, the
        // first and third are drawn now and the fourth and fifth are marked deferred.
        m_deferred.assign(m_scenes.size(), 0);
        int fresh = 0;
        for (size_t i = 0; i < m_scenes.size(); ++i)
        {
            if (i < cached.size() && !cached[i].empty())
            {
                continue;
            }
            if (fresh < m_thumbnailsPerFrame)
            {
                ++fresh;
            }
            else
            {
                m_deferred[i] = 1;
            }
        }
    }
    // The base draws the grid while m_deferred is filled, so sceneOf hides the deferred thumbnails
    // during this call.
    NGraphInter::paintGL();
    bool more = false;
    for (size_t i = 0; i < m_deferred.size(); ++i)
    {
        if (m_deferred[i] != 0)
        {
            // Its background alone was kept: drawn for real in a later frame.
            invalidateThumbnail(static_cast<int>(i));
            more = true;
        }
    }
    // Cleared at once, so sceneOf again returns every scene to callers outside the frame.
    m_deferred.clear();
    if (more)
    {
        // Frames keep being scheduled until no thumbnail is left deferred.
        update();
    }
}

int NMultiView::currentThumbnail() const
{
    const std::vector<uint8_t>& selected = m_selection.Selected();
    // Counts the bytes equal to 1. With none or several selected the result is −1, even though
    // Current() still names a thumbnail.
    return std::count(selected.begin(), selected.end(), uint8_t{ 1 }) == 1 ? m_selection.Current()
                                                                           : -1;
}

void NMultiView::selectionChanged(bool changed, int index)
{
    if (!changed)
    {
        return;
    }
    // The renderer draws selected thumbnails with the second background.
    showSelection();
    update();
    // The parent page learns of the change together with the thumbnail involved.
    postNotification(parentWidget(), kNotifyThumbnailChanged, index, 0);
}

bool NMultiView::selectOnly(int index)
{
    // Unlike step and clicks, this redraws but sends no notification to the parent.
    const bool changed = m_selection.SelectOnly(index);
    showSelection();
    update();
    return changed;
}

void NMultiView::step(int delta)
{
    const bool changed = m_selection.Step(delta);
    selectionChanged(changed, m_selection.Current());
}

void NMultiView::onLeftClick(int viewport, Qt::KeyboardModifiers modifiers)
{
    // The selection is copied before the click; comparing it afterwards decides whether anything
    // changed and so whether the parent is told.
    const std::vector<uint8_t> before = m_selection.Selected();
    m_selection.Click(
      viewport, (modifiers & Qt::ControlModifier) != 0, (modifiers & Qt::ShiftModifier) != 0);
    selectionChanged(m_selection.Selected() != before, viewport);
}

void NMultiView::mousePressEvent(QMouseEvent* event)
{
    const int viewport = viewportAt(pixelPosition(event->position()));
    if (NScene* scene = sceneOf(viewport))
    {
        // A thumbnail turned with the mouse comes back to this camera on release.
        m_savedCameras[static_cast<size_t>(viewport)] = scene->view.camera;
    }
    NGraphInter::mousePressEvent(event);
}

void NMultiView::onLeftDragEnd(int viewport)
{
    NScene* scene = sceneOf(viewport);
    // The camera is put back only while kClickCopiesCamera is set; it is the one saved in
    // mousePressEvent, and the thumbnail's kept picture is dropped so the restored camera shows.
    if (scene != nullptr && (m_layoutFlags & NViewportLayout::kClickCopiesCamera))
    {
        scene->view.camera = m_savedCameras[static_cast<size_t>(viewport)];
        invalidateThumbnail(viewport);
    }
}

void NMultiView::commitCamera(int viewport, const NCamera& camera)
{
    // The kept picture no longer matches the new camera, so it is dropped along with the commit.
    invalidateThumbnail(viewport);
    NGraphInter::commitCamera(viewport, camera);
}

void NMultiView::showSelection()
{
    const std::vector<uint8_t>& now = m_selection.Selected();
    for (size_t i = 0; i < now.size(); ++i)
    {
        // Only thumbnails whose byte changed are redrawn; any index past the previous vector's
        // length counts as changed.
        if (i >= m_selectedViewports.size() || m_selectedViewports[i] != now[i])
        {
            invalidateThumbnail(static_cast<int>(i));
        }
    }
    m_selectedViewports = now;
}

void NMultiView::setCaptions(std::vector<std::u16string> captions)
{
    m_captions = std::move(captions);
    // −1 drops every kept picture, since any caption may have changed.
    invalidateThumbnail(-1);
    update();
}

void NMultiView::setCaptionsShown(bool shown)
{
    m_settings.captions = shown;
    invalidateThumbnail(-1);
    update();
}

void NMultiView::setImageCaching(bool on)
{
    setLayoutFlags(on ? (m_layoutFlags | NViewportLayout::kCacheImages)
                      : (m_layoutFlags & ~NViewportLayout::kCacheImages));
}

void NMultiView::invalidateThumbnail(int index)
{
    if (renderer() != nullptr)
    {
        renderer()->Layout().InvalidateCache(index);
    }
}

void NMultiView::prepareRenderScene(int viewport, NRenderScene& scene)
{
    // Viewports past the end of the caption list get an empty title.
    scene.title = viewport >= 0 && viewport < static_cast<int>(m_captions.size())
                    ? m_captions[static_cast<size_t>(viewport)]
                    : std::u16string();
    NGraphInter::prepareRenderScene(viewport, scene);
}

void NMultiView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
    {
        // A right release is handled here and not passed on to the base. The page receives the
        // screen point packed into one value, plus the viewport under it.
        m_rightDown = false;
        const int viewport = viewportAt(pixelPosition(event->position()));
        const QPoint screen = event->globalPosition().toPoint();
        postNotification(
          parentWidget(), kNotifyThumbnailRightClick, packPoint(screen.x(), screen.y()), viewport);
        return;
    }
    NGraphInter::mouseReleaseEvent(event);
}

void NMultiView::wheelEvent(QWheelEvent* event)
{
    if (options() & kOptionWheelStepsThumbnails)
    {
        // 120 units make one notch. A smaller delta, such as 60 from a fine-grained wheel, gives 0
        // notches: the event is accepted but nothing steps.
        const int notches = event->angleDelta().y() / 120;
        if (notches != 0)
        {
            // One thumbnail per notch; wheel up goes back.
            step(-notches);
        }
        // Accepted even without a step, so the event goes no further.
        event->accept();
        return;
    }
    NGraphInter::wheelEvent(event);
}

void NMultiView::keyPressEvent(QKeyEvent* event)
{
    // The keys of the standard directions ask the page for that orientation.
    const int orientation = OrientationOfCommand(CommandOfKey(event->keyCombination()));
    if (orientation >= 0)
    {
        postNotification(parentWidget(), kNotifyStandardOrientation, orientation, 0);
        event->accept();
        return;
    }
    // Only the keypad's + and − step the selection; the main keyboard's keys fall through to the
    // base.
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    switch (event->key())
    {
        case Qt::Key_Plus:
            if (keypad)
            {
                step(1);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Minus:
            if (keypad)
            {
                step(-1);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Home:
            selectOnly(0);
            break;
        case Qt::Key_End:
            // With no scenes this asks for −1, which selectOnly treats as outside the grid.
            selectOnly(viewportCount() - 1);
            break;
        default:
            break;
    }
    // Page Up, Page Down, Up, Down, Home and End also go to the page.
    NGraphInter::keyPressEvent(event);
}

} // namespace corvane::ui

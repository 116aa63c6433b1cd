#include "ui/views/NMultiView.h"

#include "ui/render/NNotifyEvent.h"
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
    setLayoutFlags(NViewportLayout::kGrid | NViewportLayout::kClickCopiesCamera);
    m_settings.captions = true;
}

void NMultiView::setScenes(std::vector<NScene*> scenes)
{
    m_scenes = std::move(scenes);
    m_savedCameras.assign(m_scenes.size(), NCamera{});
    m_selectedViewports.assign(m_scenes.size(), 0);
    m_builders.clear();
    m_anchor = -1;
    layoutViewports();
    update();
}

NScene* NMultiView::sceneOf(int viewport) const
{
    return viewport >= 0 && viewport < viewportCount() ? m_scenes[static_cast<size_t>(viewport)]
                                                       : nullptr;
}

int NMultiView::currentThumbnail() const
{
    int found = -1;
    for (size_t i = 0; i < m_selectedViewports.size(); ++i)
    {
        if (m_selectedViewports[i] != 0)
        {
            if (found >= 0)
            {
                return -1;
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}

void NMultiView::selectOnly(int index)
{
    if (m_scenes.empty())
    {
        return;
    }
    index = std::clamp(index, 0, viewportCount() - 1);
    std::vector<uint8_t> selection(m_scenes.size(), 0);
    selection[static_cast<size_t>(index)] = 1;
    m_anchor = index;
    if (selection == m_selectedViewports)
    {
        return;
    }
    m_selectedViewports = std::move(selection);
    update();
    postNotification(parentWidget(), notify::kThumbnailChanged, index, 0);
}

void NMultiView::step(int delta)
{
    const int current = currentThumbnail();
    selectOnly(current < 0 ? 0 : current + delta);
}

void NMultiView::selectRange(int from, int to, bool add)
{
    if (!add)
    {
        std::fill(m_selectedViewports.begin(), m_selectedViewports.end(), uint8_t{ 0 });
    }
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
    {
        m_selectedViewports[static_cast<size_t>(i)] = 1;
    }
}

void NMultiView::onLeftClick(int viewport, Qt::KeyboardModifiers modifiers)
{
    if (viewport < 0 || viewport >= viewportCount())
    {
        return;
    }
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    const std::vector<uint8_t> before = m_selectedViewports;
    if (shift && m_anchor >= 0)
    {
        selectRange(m_anchor, viewport, ctrl);
    }
    else if (ctrl)
    {
        uint8_t& byte = m_selectedViewports[static_cast<size_t>(viewport)];
        byte = byte ? 0 : 1;
        m_anchor = viewport;
    }
    else
    {
        std::fill(m_selectedViewports.begin(), m_selectedViewports.end(), uint8_t{ 0 });
        m_selectedViewports[static_cast<size_t>(viewport)] = 1;
        m_anchor = viewport;
    }
    if (m_selectedViewports != before)
    {
        postNotification(parentWidget(), notify::kThumbnailChanged, viewport, 0);
    }
    update();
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
    if (scene != nullptr && (m_layoutFlags & NViewportLayout::kClickCopiesCamera))
    {
        scene->view.camera = m_savedCameras[static_cast<size_t>(viewport)];
    }
}

void NMultiView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
    {
        m_rightDown = false;
        const int viewport = viewportAt(pixelPosition(event->position()));
        const QPoint screen = event->globalPosition().toPoint();
        postNotification(parentWidget(),
                         notify::kThumbnailRightClick,
                         packPoint(screen.x(), screen.y()),
                         viewport);
        return;
    }
    NGraphInter::mouseReleaseEvent(event);
}

void NMultiView::wheelEvent(QWheelEvent* event)
{
    if (options() & kOptionWheelSteps)
    {
        const int notches = event->angleDelta().y() / 120;
        if (notches != 0)
        {
            // Wheel up goes back.
            step(notches > 0 ? -1 : 1);
        }
        event->accept();
        return;
    }
    NGraphInter::wheelEvent(event);
}

void NMultiView::keyPressEvent(QKeyEvent* event)
{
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
        case Qt::Key_F8:
        case Qt::Key_F9:
        case Qt::Key_F10:
        case Qt::Key_F11:
        case Qt::Key_F12:
            postNotification(
              parentWidget(), notify::kStandardOrientation, event->key() - Qt::Key_F8, 0);
            event->accept();
            return;
        case Qt::Key_F2:
            postNotification(parentWidget(), notify::kStandardOrientation, 5, 0);
            event->accept();
            return;
        case Qt::Key_Home:
            selectOnly(0);
            break;
        case Qt::Key_End:
            selectOnly(viewportCount() - 1);
            break;
        default:
            break;
    }
    // Page Up, Page Down, Up, Down, Home and End also go to the page.
    NGraphInter::keyPressEvent(event);
}

} // namespace corvane::ui

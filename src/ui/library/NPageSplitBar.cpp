/*
 * Turns left-button drags on the bar into dragged signals: the press records where the bar was
 * grabbed, each move reports the top edge in parent coordinates with inProgress true, and the
 * release reports it once more with false and ends the drag.
 */
#include "ui/library/NPageSplitBar.h"

#include <QMouseEvent>

namespace corvane::ui
{

NPageSplitBar::NPageSplitBar(QWidget* parent)
  : QWidget(parent)
{
    setObjectName(QStringLiteral("NPageSplitBar"));
    setCursor(Qt::SplitVCursor);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

int NPageSplitBar::topFor(QMouseEvent* event) const
{
    // Example: grabbed 2 pixels below its top, with the pointer now at parent y 120, the reported
    // top is 118.
    return mapToParent(event->position().toPoint()).y() - m_grip;
}

void NPageSplitBar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons neither start a drag nor change the grip.
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Where the bar was grabbed, so that it follows the pointer without jumping.
    m_grip = qRound(event->position().y());
    m_dragging = true;
}

void NPageSplitBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
    {
        emit dragged(topFor(event), true);
    }
}

void NPageSplitBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton)
    {
        m_dragging = false;
        emit dragged(topFor(event), false);
    }
}

} // namespace corvane::ui

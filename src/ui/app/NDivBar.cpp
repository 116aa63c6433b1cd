#include "ui/app/NDivBar.h"

#include "ui/app/PanelIds.h"
#include "ui/render/NNotifyEvent.h"
#include "views/MainNotifications.h"

#include <QMouseEvent>

namespace corvane::ui
{

void NameControl(QWidget* widget, const char* name, int id)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty(kControlIdProperty, id);
}

NDivBar::NDivBar(QWidget* parent)
  : QWidget(parent)
  , m_receiver(parent)
{
    NameControl(this, "NDivBar", kIdDivider);
    setCursor(Qt::SplitHCursor);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setMinimumWidth(0);
}

void NDivBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // Where on the bar it was grabbed, so that the centre line follows the pointer
    // without jumping to it.
    m_offset = qRound(event->position().x()) - width() / 2;
    m_dragging = true;
}

void NDivBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_live)
    {
        send(event, true);
    }
}

void NDivBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton)
    {
        m_dragging = false;
        send(event, false);
    }
}

void NDivBar::send(QMouseEvent* event, bool inProgress)
{
    const QPoint screen = event->globalPosition().toPoint() - QPoint(m_offset, 0);
    postNotification(
      m_receiver, kNotifyDivider, packPoint(screen.x(), screen.y()), inProgress ? 1 : 0);
}

} // namespace corvane::ui

#pragma once

#include <QPointer>
#include <QWidget>

namespace corvane::ui
{

// A vertical divider bar, 5 pixels wide, between two panels. Dragging it posts the
// divider notification (1065) to its receiver (its parent unless set) with the screen
// point of its centre line in the argument (x low, y high) and 1 in the value while
// the drag goes on, then once more with 0 on release. The receiver recomputes its
// split and lays out again.
class NDivBar : public QWidget
{
    Q_OBJECT

  public:
    explicit NDivBar(QWidget* parent = nullptr);

    void setReceiver(QObject* receiver)
    {
        m_receiver = receiver;
    }
    // Whether the receiver hears of every move (live update) or only of the release.
    void setLiveUpdate(bool live)
    {
        m_live = live;
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void send(QMouseEvent* event, bool inProgress);

    QPointer<QObject> m_receiver;
    int m_offset = 0;
    bool m_dragging = false;
    bool m_live = true;
};

} // namespace corvane::ui

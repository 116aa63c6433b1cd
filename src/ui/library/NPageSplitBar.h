#pragma once

#include <QWidget>

namespace corvane::ui
{

// The horizontal bar between the two parts of a page. Dragging it reports where its top
// edge would stand, in the parent's coordinates, on every move and once more on release.
class NPageSplitBar : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kHeight = 5;

    explicit NPageSplitBar(QWidget* parent = nullptr);

  signals:
    void dragged(int top, bool inProgress);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int topFor(QMouseEvent* event) const;

    int m_grip = 0;
    bool m_dragging = false;
};

} // namespace corvane::ui

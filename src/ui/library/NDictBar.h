#pragma once

#include <QWidget>

#include <array>

class QButtonGroup;
class QToolButton;

namespace corvane::ui
{

// The letter bar of the dictionary page: 26 check buttons "A" … "Z" of which exactly one
// is down (A at first), wrapped into as many rows as the width needs. Each button's
// command id is that of its letter (1830 … 1855).
class NDictBar : public QWidget
{
    Q_OBJECT

  public:
    explicit NDictBar(QWidget* parent = nullptr);

    // 0 (A) … 25 (Z).
    int currentLetter() const;
    void setCurrentLetter(int letter);
    QToolButton* button(int letter) const;
    // The height the bar needs at a width.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override
    {
        return true;
    }
    QSize sizeHint() const override;

  signals:
    void letterChosen(int letter);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeButtons();

    QButtonGroup* m_group = nullptr;
    std::array<QToolButton*, 26> m_buttons{};
};

} // namespace corvane::ui

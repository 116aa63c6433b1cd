/*
 * Places the dictionary's letter buttons by hand as a wrapping grid of fixed 22-pixel squares and
 * keeps them in an exclusive button group whose ids are the letter indexes 0 to 25. A click
 * reaches letterChosen through the group's idClicked, resizeEvent re-places the buttons, and
 * heightForWidth tells layouts how tall the wrapped rows get.
 */
#include "ui/library/NDictBar.h"

#include "views/MainViewCommands.h"

#include <QButtonGroup>
#include <QToolButton>

#include <algorithm>

namespace corvane::ui
{

namespace
{
constexpr int kButtonSize = 22;
} // namespace

NDictBar::NDictBar(QWidget* parent)
  : QWidget(parent)
{
    setObjectName(QStringLiteral("NDictBar"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
    {
        auto* button = new QToolButton(this);
        // Button i shows the i-th letter after 'A' and carries the command id kDictLetterA + i.
        button->setText(QString(QChar(u'A' + i)));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("letter%1").arg(QChar(u'A' + i)));
        button->setProperty("commandId", cmd::kDictLetterA + i);
        button->setFixedSize(kButtonSize, kButtonSize);
        m_group->addButton(button, i);
        m_buttons[static_cast<size_t>(i)] = button;
    }
    // Starting with A down keeps checkedId() from being -1; currentLetter() still maps -1 to 0.
    m_buttons[0]->setChecked(true);
    // idClicked follows user clicks only, so setCurrentLetter() emits no letterChosen.
    connect(m_group, &QButtonGroup::idClicked, this, &NDictBar::letterChosen);
    placeButtons();
}

int NDictBar::currentLetter() const
{
    return std::max(m_group->checkedId(), 0);
}

void NDictBar::setCurrentLetter(int letter)
{
    if (letter >= 0 && letter < static_cast<int>(m_buttons.size()))
    {
        m_buttons[static_cast<size_t>(letter)]->setChecked(true);
    }
}

QToolButton* NDictBar::button(int letter) const
{
    return letter >= 0 && letter < static_cast<int>(m_buttons.size())
             ? m_buttons[static_cast<size_t>(letter)]
             : nullptr;
}

int NDictBar::heightForWidth(int width) const
{
    // At width 100 four buttons fit a row, giving (26 + 3) / 4 = 7 rows and 154 pixels; a width
    // under 22 still counts one per row, 26 rows.
    const int perRow = std::max(width / kButtonSize, 1);
    const int rows = (static_cast<int>(m_buttons.size()) + perRow - 1) / perRow;
    return rows * kButtonSize;
}

QSize NDictBar::sizeHint() const
{
    // Thirteen buttons per row give two rows, 44 pixels high.
    return { 13 * kButtonSize, heightForWidth(13 * kButtonSize) };
}

void NDictBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void NDictBar::placeButtons()
{
    // Uses the same per-row count as heightForWidth(), so the buttons fill exactly the height it
    // reported.
    const int perRow = std::max(width() / kButtonSize, 1);
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
    {
        m_buttons[static_cast<size_t>(i)]->move((i % perRow) * kButtonSize,
                                                (i / perRow) * kButtonSize);
    }
}

} // namespace corvane::ui

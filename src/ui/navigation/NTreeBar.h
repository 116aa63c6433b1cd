#pragma once

#include <QList>
#include <QWidget>

class QToolButton;

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

// The small tool bar above the structure tree: single mode and Latin names as check
// buttons, select all, select none and invert as push buttons, each a row of the command
// table (its text as the tool tip, its enabled state from the document).
class NTreeBar : public QWidget
{
    Q_OBJECT

  public:
    explicit NTreeBar(QWidget* parent = nullptr);

    // The command ids of the buttons, left to right.
    static QList<int> buttonIds();
    QToolButton* button(int command) const;

    // The buttons' states: enabled from the rows for the document (all disabled
    // without one), single mode and Latin names checked as given.
    void updateStates(const NDocument* document, bool singleMode, bool latinNames);

  signals:
    void commandTriggered(int command);

  private:
    QList<QToolButton*> m_buttons;
};

} // namespace corvane::ui

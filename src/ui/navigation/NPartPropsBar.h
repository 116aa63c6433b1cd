#pragma once

#include <QToolBar>

#include <vector>

namespace corvane::ui
{

// The tool bar of the part menu: Hide, Info, Images, MeSH and Video, one button each
// with its picture from the shared image list and its text and tooltip from the command
// table, read when the bar is made (so they follow the interface language). A pressed
// button emits its command.
class NPartPropsBar : public QToolBar
{
    Q_OBJECT

  public:
    explicit NPartPropsBar(QWidget* parent = nullptr);

    // The commands of the buttons, in button order.
    static const std::vector<int>& Commands();
    // The button's action of a command, null for a command the bar does not have.
    QAction* action(int command) const;

  signals:
    void commandTriggered(int command);
};

} // namespace corvane::ui

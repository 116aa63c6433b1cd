#pragma once

#include "views/MainViewCommands.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

// The Qt side of the command table (MainCommands): key sequences, texts and actions
// built from its rows, so no key or text is written anywhere else.

// The keys of a command, in the order of its row.
QList<QKeySequence> CommandKeys(const NCommand& command);
// Its menu text (empty without one), and with its first key after a tab when it has a key.
QString CommandText(const NCommand& command);
QString CommandMenuText(const NCommand& command);
// The command a key press runs, 0 when no row has that key.
int CommandOfKey(QKeyCombination key);

// One window shortcut per command with a key, added to the window and calling run
// with the command's id. The shortcuts stay enabled: the handler decides (an undo at
// the end of the history beeps).
void AddCommandShortcuts(QWidget* window, const std::function<void(int)>& run);

// A menu item for a command, with its text, key hint and the enabled and checked
// state of its row for the document; triggering it calls run with the id.
QAction* AddCommandItem(QMenu* menu,
                        int id,
                        const NDocument* document,
                        const std::function<void(int)>& run);

} // namespace corvane::ui

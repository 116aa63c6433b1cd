#include "ui/views/CommandActions.h"

#include "names/UiStrings.h"
#include "views/NDocument.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <cassert>

namespace corvane::ui
{

QList<QKeySequence> CommandKeys(const NCommand& command)
{
    QList<QKeySequence> keys;
    for (const std::string_view text : command.keys)
    {
        if (!text.empty())
        {
            keys.push_back(QKeySequence::fromString(
              QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
              QKeySequence::PortableText));
        }
    }
    return keys;
}

QString CommandText(const NCommand& command)
{
    if (command.textId < 0)
    {
        return {};
    }
    const std::u16string_view text = LString(command.textId);
    QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    if (command.opensDialog)
    {
        shown += QStringLiteral("...");
    }
    return shown;
}

QString CommandMenuText(const NCommand& command)
{
    const QList<QKeySequence> keys = CommandKeys(command);
    if (keys.isEmpty())
    {
        return CommandText(command);
    }
    return CommandText(command) + QLatin1Char('\t') +
           keys.front().toString(QKeySequence::NativeText);
}

int CommandOfKey(QKeyCombination key)
{
    const QKeySequence pressed(key);
    for (const NCommand& command : MainCommands())
    {
        if (CommandKeys(command).contains(pressed))
        {
            return command.id;
        }
    }
    return 0;
}

void AddCommandShortcuts(QWidget* window, const std::function<void(int)>& run)
{
    for (const NCommand& command : MainCommands())
    {
        const QList<QKeySequence> keys = CommandKeys(command);
        if (keys.isEmpty())
        {
            continue;
        }
        auto* action = new QAction(CommandText(command), window);
        action->setObjectName(QStringLiteral("command%1").arg(command.id));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = command.id;
        QObject::connect(action, &QAction::triggered, window, [run, id] { run(id); });
        window->addAction(action);
    }
}

QAction* AddCommandItem(QMenu* menu,
                        int id,
                        const NDocument* document,
                        const std::function<void(int)>& run)
{
    const NCommand* command = FindCommand(id);
    assert(command != nullptr && "AddCommandItem(): expected a command of the table");
    QAction* action = menu->addAction(CommandMenuText(*command));
    if (document != nullptr)
    {
        action->setEnabled(IsCommandEnabled(*command, *document));
        if (command->checked != nullptr)
        {
            action->setCheckable(true);
            action->setChecked(IsCommandChecked(*command, *document));
        }
    }
    QObject::connect(action, &QAction::triggered, menu, [run, id] { run(id); });
    return action;
}

} // namespace corvane::ui

/*
 * Lays out one auto-raised tool button per kButtons row in a horizontal row, followed by a
 * stretch. Each button is tagged with its command number in the "command" property and re-emits
 * that number through commandTriggered when clicked. The same property lets button find a button
 * by its command. It also lets updateStates look up each button's command row, enable the button
 * for a document, and set the check state of the two checkable buttons.
 */
#include "ui/navigation/NTreeBar.h"

#include "ui/core/SharedImageList.h"
#include "ui/views/CommandActions.h"
#include "views/MainViewCommands.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace corvane::ui
{

namespace
{
// checkable marks the buttons that show a state instead of running once.
struct TreeButton
{
    int command;
    int image;
    bool checkable;
};
constexpr TreeButton kButtons[] = {
    { cmd::kTreeSingleMode, image::kTreeSingle, true },
    { cmd::kTreeSelectAll, image::kTreeSelectAll, false },
    { cmd::kTreeSelectNone, image::kTreeSelectNone, false },
    { cmd::kTreeLatinNames, image::kTreeLatin, true },
    { cmd::kTreeInvert, image::kTreeInvert, false },
};
} // namespace

NTreeBar::NTreeBar(QWidget* parent)
  : QWidget(parent)
{
    setObjectName(QStringLiteral("NTreeBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (const TreeButton& b : kButtons)
    {
        const NCommand* row = FindCommand(b.command);
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setCheckable(b.checkable);
        button->setIcon(SharedIcon(b.image));
        button->setIconSize(QSize(kSharedImageSize, kSharedImageSize));
        // A command missing from the table gets no tool tip and no accessible name, only its icon.
        if (row != nullptr)
        {
            button->setToolTip(CommandText(*row));
            button->setAccessibleName(CommandText(*row));
        }
        button->setProperty("command", b.command);
        const int command = b.command;
        connect(
          button, &QToolButton::clicked, this, [this, command] { emit commandTriggered(command); });
        layout->addWidget(button);
        // The buttons are kept in kButtons order for lookups and state updates.
        m_buttons.append(button);
    }
    layout->addStretch(1);
}

// Read from kButtons on every call, so the list matches the buttons the constructor makes.
QList<int> NTreeBar::buttonIds()
{
    QList<int> ids;
    for (const TreeButton& b : kButtons)
    {
        ids.append(b.command);
    }
    return ids;
}

QToolButton* NTreeBar::button(int command) const
{
    for (QToolButton* b : m_buttons)
    {
        // Returns the first button whose property matches, or null when none does.
        if (b->property("command").toInt() == command)
        {
            return b;
        }
    }
    return nullptr;
}

void NTreeBar::updateStates(const NDocument* document, bool singleMode, bool latinNames)
{
    for (QToolButton* b : m_buttons)
    {
        const int command = b->property("command").toInt();
        const NCommand* row = FindCommand(command);
        // A button is enabled only when there is a document, a command row, and IsCommandEnabled
        // returns true for that document.
        b->setEnabled(document != nullptr && row != nullptr && IsCommandEnabled(*row, *document));
        // Only these two commands have their check set here; the other buttons are not touched.
        if (command == cmd::kTreeSingleMode)
        {
            b->setChecked(singleMode);
        }
        else if (command == cmd::kTreeLatinNames)
        {
            b->setChecked(latinNames);
        }
    }
}

} // namespace corvane::ui

/*
 * Builds a vertical tool bar that cannot be moved or floated, from the five-row kButtons table.
 * Each row becomes one action with its shared icon and the command table's trimmed text as label
 * and tooltip. Each action stores its command number in its data and re-emits that number through
 * commandTriggered when triggered. Commands and action read back the same table or data, so they
 * match what the constructor made, in button order.
 */
#include "ui/navigation/NPartPropsBar.h"

#include "ui/core/SharedImageList.h"
#include "ui/views/CommandActions.h"
#include "views/MainViewCommands.h"

#include <QAction>

#include <array>

namespace corvane::ui
{

namespace
{
// One button: the command it emits and the shared image index of its icon.
struct Button
{
    int command;
    int image;
};
constexpr std::array<Button, 5> kButtons = { { { cmd::kPartHide, image::kPartHide },
                                               { cmd::kLookUpInfo, image::kPartInfo },
                                               { cmd::kLookUpImages, image::kPartImages },
                                               { cmd::kLookUpMeSH, image::kPartMeSH },
                                               { cmd::kLookUpVideo, image::kPartVideo } } };
} // namespace

NPartPropsBar::NPartPropsBar(QWidget* parent)
  : QToolBar(parent)
{
    setObjectName(QStringLiteral("NPartPropsBar"));
    setOrientation(Qt::Vertical);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(kSharedImageSize, kSharedImageSize));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const Button& button : kButtons)
    {
        // A command missing from the table leaves its button with the icon and an empty text.
        const NCommand* row = FindCommand(button.command);
        const QString text = row != nullptr ? CommandText(*row).trimmed() : QString();
        QAction* action = addAction(SharedIcon(button.image), text);
        action->setToolTip(text);
        action->setData(button.command);
        const int command = button.command;
        connect(
          action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    }
}

// Built from kButtons on the first call and kept for the rest of the program.
const std::vector<int>& NPartPropsBar::Commands()
{
    static const std::vector<int> commands = []
    {
        std::vector<int> list;
        for (const Button& button : kButtons)
        {
            list.push_back(button.command);
        }
        return list;
    }();
    return commands;
}

QAction* NPartPropsBar::action(int command) const
{
    // Searches the bar's actions by the command number stored in their data; the first match wins.
    for (QAction* a : actions())
    {
        if (a->data().toInt() == command)
        {
            return a;
        }
    }
    return nullptr;
}

} // namespace corvane::ui

/*
 * Holds one picked object for the part tool bar. open() records the object and clears the hold
 * flag. runCommand turns a bar command into a posted switch request for the object's group or into
 * a look-up signal.
 */
#include "ui/navigation/DlgPartMenu.h"

#include "navigation/DissectionItems.h"
#include "navigation/DissectionRequest.h"
#include "ui/navigation/NPartPropsBar.h"
#include "ui/render/NNotifyEvent.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"

#include <QVBoxLayout>

namespace corvane::ui
{

DlgPartMenu::DlgPartMenu(QWidget* view)
  : QFrame(view)
{
    setObjectName(QStringLiteral("DlgPartMenu"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_bar = new NPartPropsBar(this);
    layout->addWidget(m_bar);
    connect(m_bar, &NPartPropsBar::commandTriggered, this, &DlgPartMenu::runCommand);
    // The menu starts hidden; open() sizes it to its bar, shows it and raises it above the view.
    hide();
}

void DlgPartMenu::open(int32_t loadedObject)
{
    m_object = loadedObject;
    m_hold = false;
    adjustSize();
    show();
    raise();
}

void DlgPartMenu::runCommand(int command)
{
    // Before any open() the object is -1, and every command is ignored.
    if (m_object < 0)
    {
        return;
    }
    if (command == cmd::kPartHide)
    {
        m_hold = true;
        NSwitchItemRequest request;
        request.kind = dissect::kObjects;
        request.number = m_object;
        request.numberIsGroup = true;
        request.holdPartMenu = true;
        postNotification(window(), kNotifySwitchItem, request.number, SwitchItemValue(request));
        return;
    }
    const int service = LookUpServiceOfCommand(command);
    // Commands without a look-up service are dropped.
    if (service != kNoLookUpService)
    {
        emit lookupRequested(m_object, service);
    }
}

} // namespace corvane::ui

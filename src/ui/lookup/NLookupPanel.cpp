/*
 * Builds a tool bar above a lookup window and lays them out top to bottom. Each of the three
 * buttons sends its command id to runCommand, which also serves callers outside the panel. The
 * window's positionChanged signal keeps Back and Forward enabled only when the history allows
 * them. Close cancels any fetch and, if the receiver still exists, posts kNotifyShowMasterPanel to
 * it. The language getter and setter pass straight through to the window.
 */
#include "ui/lookup/NLookupPanel.h"

#include "ui/app/PanelIds.h"
#include "ui/lookup/NLookupWindow.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/CommandActions.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

namespace corvane::ui
{

namespace
{
QIcon iconOf(const NCommand& command, const QStyle* style)
{
    // Command icon names are matched against three known strings; any other name gets an empty
    // icon, so the button shows only its text.
    if (command.icon == "back")
    {
        return style->standardIcon(QStyle::SP_ArrowBack);
    }
    if (command.icon == "forward")
    {
        return style->standardIcon(QStyle::SP_ArrowForward);
    }
    if (command.icon == "close")
    {
        return style->standardIcon(QStyle::SP_DialogCloseButton);
    }
    return {};
}
} // namespace

NLookupPanel::NLookupPanel(std::string programFolder, NMessageSink* messages, QWidget* parent)
  : QWidget(parent)
{
    NameControl(this, "NLookupPanel", kIdLookupPanel);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("lookupToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const int id : { cmd::kLookupBack, cmd::kLookupForward, cmd::kLookupClose })
    {
        // Each of the three ids must be in the command table, because the result is dereferenced
        // without a check.
        const NCommand* command = FindCommand(id);
        QAction* action = m_toolBar->addAction(iconOf(*command, style()), CommandText(*command));
        // The id is stored in the action's data, and the lambda captures it, so each button runs
        // its own command.
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        (id == cmd::kLookupBack      ? m_back
         : id == cmd::kLookupForward ? m_forward
                                     : m_close) = action;
    }
    // The window is created after the tool bar's actions exist, because updateButtons, called from
    // its signal and right after, uses m_back and m_forward.
    m_window = new NLookupWindow(std::move(programFolder), messages, this);
    connect(m_window, &NLookupWindow::positionChanged, this, &NLookupPanel::updateButtons);
    // Sets the buttons from the window's starting position, before any page has been shown.
    updateButtons();
}

QAction* NLookupPanel::action(int command) const
{
    switch (command)
    {
        case cmd::kLookupBack:
            return m_back;
        case cmd::kLookupForward:
            return m_forward;
        case cmd::kLookupClose:
            return m_close;
        default:
            return nullptr;
    }
}

bool NLookupPanel::runCommand(int command)
{
    switch (command)
    {
        case cmd::kLookupBack:
            m_window->Back();
            return true;
        case cmd::kLookupForward:
            m_window->Forward();
            return true;
        case cmd::kLookupClose:
            // A fetch still running is of no use any more.
            m_window->cancelFetch();
            // m_receiver is a QPointer, so a receiver that has been destroyed reads as null and
            // nothing is posted.
            if (m_receiver != nullptr)
            {
                postNotification(m_receiver, kNotifyShowMasterPanel);
            }
            return true;
        default:
            return false;
    }
}

void NLookupPanel::updateButtons()
{
    m_back->setEnabled(m_window->position().CanGoBack());
    m_forward->setEnabled(m_window->position().CanGoForward());
}

void NLookupPanel::showObject(const QString& name)
{
    m_object = name;
    // The tooltip shows the name, so hovering the panel tells which structure was looked up.
    setToolTip(name);
}

std::u16string NLookupPanel::language(int which) const
{
    return m_window->language(which);
}

void NLookupPanel::setLanguages(std::u16string first, std::u16string second)
{
    m_window->setLanguages(std::move(first), std::move(second));
}

void NLookupPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    doLayout();
}

void NLookupPanel::doLayout()
{
    // The tool bar gets its preferred height, and the window fills the rest. With a 20-pixel panel
    // and a 30-pixel tool bar, std::max gives the window 0 rather than -10.
    const int top = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, 0, width(), top);
    m_window->setGeometry(0, top, width(), std::max(height() - top, 0));
}

} // namespace corvane::ui

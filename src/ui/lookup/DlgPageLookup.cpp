/*
 * Fills the Help page with one of two children that it creates lazily and sizes to the whole page.
 * One is a lookup window showing the help page that HelpPageToShow picks for the current language.
 * The other is a label saying that help is not installed. setHelpSource must supply the folders
 * before anything is shown. After that, the first showEvent or a visible setHelpSource runs
 * ShowHelp. m_shown stops later show events from navigating again, but an explicit ShowHelp always
 * reloads.
 */
#include "ui/lookup/DlgPageLookup.h"

#include "core/NFolders.h"
#include "lookup/HelpPage.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/lookup/NLookupWindow.h"

#include <QLabel>
#include <QShowEvent>

namespace corvane::ui
{

DlgPageLookup::DlgPageLookup(QWidget* parent)
  : DlgPageBase(page::kLookup, strings::kHelp, 0, parent)
{
    setObjectName(QStringLiteral("DlgPageLookup"));
}

void DlgPageLookup::setHelpSource(const NFolders* folders, NMessageSink* messages)
{
    m_folders = folders;
    m_messages = messages;
    // A page that is already visible shows the help at once; a hidden one waits for its first
    // showEvent.
    if (m_folders != nullptr && isVisible())
    {
        ShowHelp();
    }
}

void DlgPageLookup::ShowHelp()
{
    // Without folders the page stays empty, and m_shown stays false, so the next showEvent tries
    // again.
    if (m_folders == nullptr)
    {
        return;
    }
    m_shown = true;
    const std::optional<std::string> page = HelpPageToShow(*m_folders, CurrentLanguage());
    if (!page)
    {
        // The note is made once and kept. Later calls only show it again and hide the window that
        // a previous call may have made.
        if (m_note == nullptr)
        {
            m_note = new QLabel(uiText(strings::kHelpNotInstalled), this);
            m_note->setObjectName(QStringLiteral("helpNotInstalled"));
            m_note->setAlignment(Qt::AlignCenter);
            m_note->setWordWrap(true);
            m_note->setGeometry(rect());
        }
        m_note->show();
        if (m_window != nullptr)
        {
            m_window->hide();
        }
        return;
    }
    if (m_note != nullptr)
    {
        m_note->hide();
    }
    if (m_window == nullptr)
    {
        // The window, and so the browser plugin, comes into being only when a help page exists. It
        // is reused for every later ShowHelp, which only navigates it.
        m_window = new NLookupWindow(m_folders->ProgramFolder(), m_messages, this);
        m_window->setGeometry(rect());
    }
    m_window->show();
    m_window->Navigate(QString::fromStdString(*page));
}

bool DlgPageLookup::showsNotInstalled() const
{
    return m_note != nullptr && !m_note->isHidden();
}

void DlgPageLookup::showEvent(QShowEvent* event)
{
    DlgPageBase::showEvent(event);
    if (!m_shown)
    {
        ShowHelp();
    }
}

void DlgPageLookup::resizeEvent(QResizeEvent* event)
{
    DlgPageBase::resizeEvent(event);
    // Both children always cover the whole page; a child that was never made is skipped.
    for (QWidget* child : { static_cast<QWidget*>(m_window), static_cast<QWidget*>(m_note) })
    {
        if (child != nullptr)
        {
            child->setGeometry(rect());
        }
    }
}

} // namespace corvane::ui

#pragma once

#include "ui/app/DlgPageBase.h"

class QLabel;

namespace corvane
{
class NFolders;
class NMessageSink;
} // namespace corvane

namespace corvane::ui
{

class NLookupWindow;

// The "Help" page of the left bar: a look-up window showing the help page of the
// interface language (the English one when that language has none; a note when no help
// is installed). The page opens the help the first time it is shown, so the browser is
// only started when someone looks at it.
class DlgPageLookup : public DlgPageBase
{
    Q_OBJECT

  public:
    explicit DlgPageLookup(QWidget* parent = nullptr);

    // Where the help pages are and where refusals go; until then the page is empty.
    void setHelpSource(const NFolders* folders, NMessageSink* messages);
    // Shows the help page again (the help command).
    void ShowHelp();
    // Null until the help was first shown.
    NLookupWindow* lookupWindow() const
    {
        return m_window;
    }
    // Whether the page shows the note that the help is not installed.
    bool showsNotInstalled() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    const NFolders* m_folders = nullptr;
    NMessageSink* m_messages = nullptr;
    NLookupWindow* m_window = nullptr;
    QLabel* m_note = nullptr;
    bool m_shown = false;
};

} // namespace corvane::ui

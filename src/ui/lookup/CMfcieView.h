#pragma once

#include <QString>
#include <QWebEngineView>

#include <functional>
#include <string>

namespace corvane::ui
{

// The browser view of a look-up window. Every address it navigates to has its
// backslashes turned into slashes; a wait cursor shows from the start of a navigation
// until the page's title arrives (or the load ends without one). Its page refuses to
// leave for any address the address policy does not allow (AddressPolicy.h), whether the
// program or a link asks, so a page cannot lead the browser to other local files.
class CMfcieView : public QWebEngineView
{
    Q_OBJECT

  public:
    // programFolder: the folder whose files may be shown (the help pages).
    explicit CMfcieView(std::string programFolder, QWidget* parent = nullptr);

    // Loads a page; false (and nothing happens) when the policy refuses the address.
    bool Navigate(const QString& address);
    // The title of the page shown last.
    QString pageTitle() const
    {
        return m_title;
    }
    bool isNavigating() const
    {
        return m_navigating;
    }
    const std::string& programFolder() const
    {
        return m_programFolder;
    }

    // Asks for a local page with the open-file dialog and shows it (the refusal message
    // when the policy forbids it). False when nothing was opened.
    bool openFile();
    // Replaces the open-file dialog (tests): returns the chosen file, empty to cancel.
    void setFileChooser(std::function<QString()> chooser)
    {
        m_fileChooser = std::move(chooser);
    }

  signals:
    void pageTitleChanged(const QString& title);
    void addressRefused(const QString& address);

  private:
    void endWait();

    std::string m_programFolder;
    QString m_title;
    bool m_navigating = false;
    std::function<QString()> m_fileChooser;
};

} // namespace corvane::ui

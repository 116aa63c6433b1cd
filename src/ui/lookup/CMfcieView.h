#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <string>

namespace corvane::ui
{

// The browser view of a look-up window. Every address it navigates to has its
// backslashes turned into slashes; a wait cursor shows from the start of a navigation
// until the page's title arrives (or the load ends without one). Its page refuses to
// leave for any address the address policy does not allow (AddressPolicy.h), whether the
// program or a link asks, so a page cannot lead the browser to other local files.
//
// The browser engine itself lives in a plugin loaded on first use (BrowserPlugin.h), so
// a start that shows no page never loads it: this class holds what does not need the
// engine, and the plugin's class derives from it and fills in the engine's part. The
// plugin calls back into this class, so the programs that load it export its symbols
// (cmake/CorvaneBrowserPlugin.cmake); a change of this class's layout needs a new
// interface id in BrowserPlugin.h.
class CMfcieView : public QWidget
{
    Q_OBJECT

  public:
    ~CMfcieView() override;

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

    // The engine's part: one page back or forward in its history, the address shown, and
    // the position in the history (index of the current page, number of pages).
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual QUrl url() const = 0;
    virtual int historyIndex() const = 0;
    virtual int historyCount() const = 0;

    // Whether the page may go to url: the address policy. A refused address of the main
    // frame is reported with addressRefused; those of frames inside a page are dropped
    // quietly. The plugin's page asks this for every navigation.
    bool acceptsNavigation(const QUrl& url, bool isMainFrame);

  signals:
    void pageTitleChanged(const QString& title);
    void addressRefused(const QString& address);
    void urlChanged(const QUrl& url);
    void loadFinished(bool ok);

  protected:
    // programFolder: the folder whose files may be shown (the help pages).
    explicit CMfcieView(std::string programFolder, QWidget* parent = nullptr);

    // Starts loading an address the policy has allowed.
    virtual void load(const QUrl& url) = 0;
    // The engine tells these: the page's title arrived, the load ended.
    void titleArrived(const QString& title);
    void loadEnded(bool ok);

  private:
    void endWait();

    std::string m_programFolder;
    QString m_title;
    bool m_navigating = false;
    std::function<QString()> m_fileChooser;
};

} // namespace corvane::ui

#pragma once

#include "lookup/EncyclopaediaPage.h"
#include "lookup/NLookupPosition.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

#include <string>

namespace corvane
{
class NMessageSink;
}

namespace corvane::ui
{

class CMfcieView;
class EncyclopaediaFetch;

// A window that shows pages in a browser view (CMfcieView), which it creates on first
// use with the browser plugin and fits to its area; when the plugin cannot be loaded it
// shows why in the view's place and tells the user through the message sink. It fetches
// encyclopaedia articles to find the edition in the user's language, keeps the two
// look-up language codes, the lines of the last article fetched, the back and forward
// position and the address shown last. A refused address is told to the user through
// the message sink.
class NLookupWindow : public QWidget
{
    Q_OBJECT

  public:
    NLookupWindow(std::string programFolder, NMessageSink* messages, QWidget* parent = nullptr);
    ~NLookupWindow() override;

    // The browser view, created on first use; null when the browser plugin cannot be
    // loaded (the user is told why).
    CMfcieView* view();
    // Null until the first use.
    CMfcieView* existingView() const
    {
        return m_view;
    }

    // Shows a page; false (and the user told) when the address is refused or the browser
    // cannot be started.
    bool Navigate(const QString& address);

    // Shows the encyclopaedia article for an English title in the edition of the language
    // code: fetches the English article (articleTemplate with "$L" and "$N", in English),
    // looks for the link to the edition and shows that article, else the English one.
    // Runs in the background: fetchFailed is emitted when the connection fails (nothing
    // is shown then), and a new look-up or cancelFetch drops the running one.
    void LookUpArticle(const QString& englishTitle,
                       const QString& languageCode,
                       const QString& articleTemplate);
    void cancelFetch();
    bool isFetching() const;
    // How long a fetch may wait for the server (tests shorten it).
    void setFetchTimeout(int milliseconds);

    // One page back or forward in the pages shown; false at either end.
    bool Back();
    bool Forward();
    const NLookupPosition& position() const
    {
        return m_position;
    }
    QString lastAddress() const
    {
        return m_lastAddress;
    }
    const EncyclopaediaLines& articleLines() const
    {
        return m_lines;
    }
    // The two look-up language codes (first: the language of the last article looked up).
    std::u16string language(int which) const
    {
        return which == 0 ? m_language0 : m_language1;
    }
    void setLanguages(std::u16string first, std::u16string second);

  signals:
    void fetchFailed();
    // The back and forward position changed.
    void positionChanged();
    void pageTitleChanged(const QString& title);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onFetched(int status, const QByteArray& body);
    void followHistory();
    void refuse(const QString& address);
    void showBrowserFailure(const QString& reason);

    std::string m_programFolder;
    NMessageSink* m_messages;
    CMfcieView* m_view = nullptr;
    // Shown in the view's place when the browser cannot be started.
    QLabel* m_failure = nullptr;
    EncyclopaediaFetch* m_fetch = nullptr;
    int m_fetchTimeout;
    NLookupPosition m_position;
    EncyclopaediaLines m_lines;
    QString m_lastAddress;
    std::u16string m_language0 = u"en";
    std::u16string m_language1 = u"en";
    // The article being fetched: where to show it.
    QString m_pendingEnglishAddress;
    QString m_pendingLanguage;
    QString m_pendingTemplate;
};

} // namespace corvane::ui

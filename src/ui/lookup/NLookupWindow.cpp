/*
 * Loads the browser view on first use and replaces it with a reason label when the plugin cannot
 * be loaded. Navigate applies the address policy itself before any view exists, so refused
 * addresses never load the plugin. LookUpArticle fetches the English article and waits for the
 * answer. onFetched then reads the language links from the body and navigates to the wanted
 * edition or to the English page. Back, Forward and followHistory keep m_position in step with the
 * view's history, and each change emits positionChanged.
 */
#include "ui/lookup/NLookupWindow.h"

#include "core/NMessageSink.h"
#include "lookup/AddressPolicy.h"
#include "lookup/LookupAddress.h"
#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/lookup/BrowserPlugin.h"
#include "ui/lookup/CMfcieView.h"
#include "ui/lookup/EncyclopaediaFetch.h"

#include <QLabel>
#include <QResizeEvent>

namespace corvane::ui
{

namespace
{
std::string utf8Of(const QString& text)
{
    // QString::toStdString encodes as UTF-8, which is the form the policy and address helpers
    // take.
    return text.toStdString();
}
} // namespace

NLookupWindow::NLookupWindow(std::string programFolder, NMessageSink* messages, QWidget* parent)
  : QWidget(parent)
  , m_programFolder(std::move(programFolder))
  , m_messages(messages)
  , m_fetchTimeout(EncyclopaediaFetch::kTimeoutMs)
{
    setObjectName(QStringLiteral("NLookupWindow"));
}

NLookupWindow::~NLookupWindow() = default;

CMfcieView* NLookupWindow::view()
{
    // Loading is tried again on each call while no view exists, so a later call can succeed after
    // an earlier failure was shown.
    if (m_view == nullptr)
    {
        QString whyNot;
        m_view = CreateBrowserView(m_programFolder, this, &whyNot);
        if (m_view == nullptr)
        {
            showBrowserFailure(whyNot);
            return nullptr;
        }
        // After a successful load, the failure label from an earlier attempt is hidden so it no
        // longer covers the view.
        if (m_failure != nullptr)
        {
            m_failure->hide();
        }
        m_view->setGeometry(rect());
        connect(m_view, &CMfcieView::addressRefused, this, &NLookupWindow::refuse);
        connect(m_view, &CMfcieView::pageTitleChanged, this, &NLookupWindow::pageTitleChanged);
        // Both a URL change and a finished load re-read the view's history. That way, pages
        // reached by links inside the browser also move the Back/Forward position.
        connect(m_view, &CMfcieView::urlChanged, this, &NLookupWindow::followHistory);
        connect(m_view, &CMfcieView::loadFinished, this, &NLookupWindow::followHistory);
        m_view->show();
    }
    return m_view;
}

void NLookupWindow::showBrowserFailure(const QString& reason)
{
    // The reason takes the place of "%s" in the translated text. The label uses plain text, so
    // markup-like characters in the reason are shown as they are.
    const QString text = uiText(strings::kBrowserNotStarted).replace(QStringLiteral("%s"), reason);
    if (m_failure == nullptr)
    {
        m_failure = new QLabel(this);
        m_failure->setObjectName(QStringLiteral("browserNotStarted"));
        m_failure->setAlignment(Qt::AlignCenter);
        m_failure->setWordWrap(true);
        m_failure->setMargin(fontMetrics().height());
        m_failure->setTextFormat(Qt::PlainText);
        m_failure->setGeometry(rect());
    }
    m_failure->setText(text);
    m_failure->show();
    // The same text goes to the message sink as a warning, so the failure is reported even when
    // the label is hidden behind other widgets.
    if (m_messages != nullptr)
    {
        m_messages->ShowMessage(text.toStdU16String(), NMessageSink::Kind::Warning);
    }
}

void NLookupWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* child : { static_cast<QWidget*>(m_view), static_cast<QWidget*>(m_failure) })
    {
        if (child != nullptr)
        {
            child->setGeometry(rect());
        }
    }
}

bool NLookupWindow::Navigate(const QString& address)
{
    const std::string utf8 = utf8Of(address);
    // The policy is checked here as well as in the view, so a refused address is reported without
    // loading the browser plugin.
    if (!IsNavigableAddress(utf8, m_programFolder))
    {
        refuse(address);
        return false;
    }
    CMfcieView* shown = view();
    if (shown == nullptr || !shown->Navigate(address))
    {
        return false;
    }
    // Only an address the view accepted becomes the last address; a refused or failed one leaves
    // the previous one.
    m_lastAddress = address;
    return true;
}

void NLookupWindow::refuse(const QString& address)
{
    if (m_messages != nullptr)
    {
        // Only the first 200 characters of the address are added under the refusal text, which
        // keeps a very long URL from filling the message.
        m_messages->ShowMessage(uiText(strings::kAddressRefused).toStdU16String() + u"\n" +
                                  address.left(200).toStdU16String(),
                                NMessageSink::Kind::Warning);
    }
}

void NLookupWindow::LookUpArticle(const QString& englishTitle,
                                  const QString& languageCode,
                                  const QString& articleTemplate)
{
    // The template and language are kept until the answer arrives, because onFetched builds the
    // final address from them.
    m_pendingTemplate = articleTemplate;
    m_pendingLanguage = languageCode;
    m_pendingEnglishAddress = QString::fromStdString(
      EncyclopaediaArticleAddress(utf8Of(articleTemplate), "en", utf8Of(englishTitle)));
    const QString fetchAddress =
      QString::fromStdString(FetchAddressOf(utf8Of(m_pendingEnglishAddress)));
    // FetchAddressOf derives the address actually fetched from the English article address; only
    // that derived address must be a web address.
    if (!IsWebAddress(utf8Of(fetchAddress)))
    {
        // Only web pages are fetched; a template that names none cannot be looked up. The
        // failure arrives like any other, after the caller has shown the look-up.
        cancelFetch();
        QMetaObject::invokeMethod(this, &NLookupWindow::fetchFailed, Qt::QueuedConnection);
        return;
    }
    // The fetch object is made once and connected once; later lookups reuse it, and its start
    // drops any answer still pending.
    if (m_fetch == nullptr)
    {
        m_fetch = new EncyclopaediaFetch(this);
        connect(m_fetch, &EncyclopaediaFetch::finished, this, &NLookupWindow::onFetched);
    }
    // The timeout is applied at each start, so setFetchTimeout takes effect from the next lookup.
    m_fetch->setTimeout(m_fetchTimeout);
    m_fetch->start(QUrl(fetchAddress, QUrl::TolerantMode));
}

void NLookupWindow::onFetched(int status, const QByteArray& body)
{
    // On a failed connection nothing is shown, and the lines and language from the previous
    // article stay as they were.
    if (status == 0)
    {
        emit fetchFailed();
        return;
    }
    // A status other than 200 empties the lines, but the English page is still navigated to below.
    m_lines = status == 200
                ? SortEncyclopaediaLines(std::string_view(body.constData(), body.size()))
                : EncyclopaediaLines{};
    m_language0 = m_pendingLanguage.toStdU16String();
    QString page = m_pendingEnglishAddress;
    const std::string code = utf8Of(m_pendingLanguage);
    // For example, for code "de", a language link found in the English article gives a title, and
    // the template is filled with "de" and that title. If no title is found, the English address
    // stays.
    if (code != "en")
    {
        const std::string title = FindLanguageTitle(m_lines.languageLinks, code);
        if (!title.empty())
        {
            page = QString::fromStdString(
              EncyclopaediaArticleAddress(utf8Of(m_pendingTemplate), code, title));
        }
    }
    // The result is not needed here: a refusal or a browser failure has already been reported by
    // Navigate.
    Navigate(page);
}

void NLookupWindow::cancelFetch()
{
    if (m_fetch != nullptr)
    {
        m_fetch->cancel();
    }
}

bool NLookupWindow::isFetching() const
{
    return m_fetch != nullptr && m_fetch->isRunning();
}

void NLookupWindow::setFetchTimeout(int milliseconds)
{
    m_fetchTimeout = milliseconds;
}

void NLookupWindow::setLanguages(std::u16string first, std::u16string second)
{
    // An empty code falls back to "en" for either language.
    m_language0 = first.empty() ? u"en" : std::move(first);
    m_language1 = second.empty() ? u"en" : std::move(second);
}

bool NLookupWindow::Back()
{
    // With no view, there is no history to move in, whatever the position says.
    if (m_view == nullptr || !m_position.CanGoBack())
    {
        return false;
    }
    m_view->back();
    // The view is moved first, then the kept position, so both take the same step.
    m_position.Back();
    emit positionChanged();
    return true;
}

bool NLookupWindow::Forward()
{
    if (m_view == nullptr || !m_position.CanGoForward())
    {
        return false;
    }
    m_view->forward();
    m_position.Forward();
    emit positionChanged();
    return true;
}

void NLookupWindow::followHistory()
{
    // The browser's own history counts every page, those reached by links included.
    m_position.Follow(m_view->historyIndex(), m_view->historyCount());
    emit positionChanged();
}

} // namespace corvane::ui

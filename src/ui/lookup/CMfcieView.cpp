/*
 * Wraps a browser view in the lookup policy: Navigate and acceptsNavigation pass each address
 * through IsNavigableAddress with the program folder before the engine sees it. Both the program's
 * own requests and the engine's link requests are checked, and refusals of either go out as
 * addressRefused. Navigate turns on a wait cursor and m_navigating. The first of titleArrived or
 * loadEnded clears them through endWait. openFile gets a path from a test chooser or a file dialog
 * and sends it through the same Navigate check.
 */
#include "ui/lookup/CMfcieView.h"

#include "lookup/AddressPolicy.h"
#include "names/StringIds.h"
#include "ui/core/UiText.h"

#include <QFileDialog>
#include <QFileInfo>

namespace corvane::ui
{

namespace
{
// An address that LocalPathOfAddress accepts and that starts with a slash is an absolute local
// path, so it becomes a file URL as it stands. Anything else is left to fromUserInput, which can
// add a scheme to text such as a bare host name.
QUrl urlOf(const QString& address)
{
    const QByteArray utf8 = address.toUtf8();
    if (LocalPathOfAddress(std::string_view(utf8.constData(), utf8.size())) &&
        address.startsWith(QLatin1Char('/')))
    {
        return QUrl::fromLocalFile(address);
    }
    return QUrl::fromUserInput(address);
}
} // namespace

CMfcieView::CMfcieView(std::string programFolder, QWidget* parent)
  : QWidget(parent)
  , m_programFolder(std::move(programFolder))
{
    setWindowTitle(QStringLiteral("Online Lookup"));
    setObjectName(QStringLiteral("CMfcieView"));
}

CMfcieView::~CMfcieView() = default;

bool CMfcieView::Navigate(const QString& address)
{
    // Backslashes become slashes before the policy check, so the policy, the refusal message and
    // the loaded URL all see the same text.
    const QString slashed = QString(address).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray utf8 = slashed.toUtf8();
    if (!IsNavigableAddress(std::string_view(utf8.constData(), utf8.size()), m_programFolder))
    {
        emit addressRefused(slashed);
        return false;
    }
    // The wait state begins only after the policy has allowed the address; a refused address never
    // sets the cursor.
    m_navigating = true;
    setCursor(Qt::WaitCursor);
    // Surrounding spaces are trimmed only for loading; the policy was asked about the untrimmed
    // text.
    load(urlOf(slashed.trimmed()));
    return true;
}

bool CMfcieView::acceptsNavigation(const QUrl& url, bool isMainFrame)
{
    // The fully encoded form is what the policy checks, while a refusal reports the readable
    // toString form.
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
    if (IsNavigableAddress(std::string_view(address.constData(), address.size()), m_programFolder))
    {
        return true;
    }
    // Refusals inside subframes are not reported, so a page whose frames link elsewhere does not
    // flood the user with messages.
    if (isMainFrame)
    {
        emit addressRefused(url.toString());
    }
    return false;
}

void CMfcieView::titleArrived(const QString& title)
{
    m_title = title;
    // The title ends the wait without waiting for the load to finish, and the cursor is already
    // back before listeners hear the new title.
    endWait();
    emit pageTitleChanged(title);
}

void CMfcieView::loadEnded(bool ok)
{
    endWait();
    emit loadFinished(ok);
}

void CMfcieView::endWait()
{
    // The flag makes endWait run only once per navigation, so a title followed by a load end
    // unsets the cursor a single time.
    if (m_navigating)
    {
        m_navigating = false;
        unsetCursor();
    }
}

bool CMfcieView::openFile()
{
    QString path;
    if (m_fileChooser)
    {
        path = m_fileChooser();
    }
    else
    {
        // The dialog lists .htm and .html files under the translated label first, then every file
        // through the second pattern "*".
        const QString filter = uiText(strings::kWebPages) + QStringLiteral(" (*.htm *.html);;*");
        path = QFileDialog::getOpenFileName(this,
                                            QString(),
                                            QString::fromStdString(m_programFolder),
                                            filter,
                                            nullptr,
                                            QFileDialog::ReadOnly);
    }
    if (path.isEmpty())
    {
        return false;
    }
    // A relative path from the chooser is made absolute against the current directory before the
    // policy sees it.
    return Navigate(QFileInfo(path).absoluteFilePath());
}

} // namespace corvane::ui

#include "ui/lookup/CMfcieView.h"

#include "lookup/AddressPolicy.h"
#include "names/StringIds.h"
#include "ui/core/UiText.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWebEnginePage>

namespace corvane::ui
{

namespace
{
// Lets the page go only where the address policy allows; refused navigations of the
// main frame are reported, those of frames inside a page are dropped quietly.
class PolicyPage : public QWebEnginePage
{
  public:
    PolicyPage(CMfcieView* view, QObject* parent)
      : QWebEnginePage(parent)
      , m_view(view)
    {
    }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
        if (IsNavigableAddress(std::string_view(address.constData(), address.size()),
                               m_view->programFolder()))
        {
            return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        }
        if (isMainFrame)
        {
            emit m_view->addressRefused(url.toString());
        }
        return false;
    }

  private:
    CMfcieView* m_view;
};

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
  : QWebEngineView(parent)
  , m_programFolder(std::move(programFolder))
{
    setWindowTitle(QStringLiteral("Online Lookup"));
    setObjectName(QStringLiteral("CMfcieView"));
    setPage(new PolicyPage(this, this));
    connect(this,
            &QWebEngineView::titleChanged,
            this,
            [this](const QString& title)
            {
                m_title = title;
                endWait();
                emit pageTitleChanged(title);
            });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool) { endWait(); });
}

bool CMfcieView::Navigate(const QString& address)
{
    const QString slashed = QString(address).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray utf8 = slashed.toUtf8();
    if (!IsNavigableAddress(std::string_view(utf8.constData(), utf8.size()), m_programFolder))
    {
        emit addressRefused(slashed);
        return false;
    }
    m_navigating = true;
    setCursor(Qt::WaitCursor);
    load(urlOf(slashed.trimmed()));
    return true;
}

void CMfcieView::endWait()
{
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
    return Navigate(QFileInfo(path).absoluteFilePath());
}

} // namespace corvane::ui

/*
 * Wraps a QWebEngineView in a CMfcieView. The constructor installs a page that checks every
 * navigation, fills the view with the web view and forwards the title, load and address signals.
 * The history and loading overrides pass straight through to the engine.
 */
#include "ui/browser/WebEngineBrowserView.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace corvane::ui
{

namespace
{
// Lets the page go only where the view's address policy allows.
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
        // The view's policy is asked first; only when it accepts is the engine's own default check
        // asked, and navigation goes ahead only if both agree.
        return m_view->acceptsNavigation(url, isMainFrame) &&
               QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

  private:
    CMfcieView* m_view;
};
} // namespace

WebEngineBrowserView::WebEngineBrowserView(std::string programFolder, QWidget* parent)
  : CMfcieView(std::move(programFolder), parent)
  , m_web(new QWebEngineView(this))
{
    // The page is parented to m_web and is deleted with it; it is installed before anything is
    // loaded, so the first request is checked too.
    m_web->setPage(new PolicyPage(this, m_web));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_web);
    setFocusProxy(m_web);
    connect(m_web, &QWebEngineView::titleChanged, this, &WebEngineBrowserView::titleArrived);
    connect(m_web, &QWebEngineView::loadFinished, this, &WebEngineBrowserView::loadEnded);
    // Address changes are re-emitted directly as the CMfcieView signal, with no slot in between.
    connect(m_web, &QWebEngineView::urlChanged, this, &CMfcieView::urlChanged);
}

void WebEngineBrowserView::back()
{
    m_web->back();
}

void WebEngineBrowserView::forward()
{
    m_web->forward();
}

QUrl WebEngineBrowserView::url() const
{
    return m_web->url();
}

int WebEngineBrowserView::historyIndex() const
{
    // The position of the current entry in the history; together with historyCount it shows
    // whether back or forward can move.
    return m_web->history()->currentItemIndex();
}

int WebEngineBrowserView::historyCount() const
{
    return m_web->history()->count();
}

void WebEngineBrowserView::load(const QUrl& url)
{
    m_web->load(url);
}

} // namespace corvane::ui

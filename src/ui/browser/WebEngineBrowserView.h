#pragma once

#include "ui/lookup/CMfcieView.h"

class QWebEngineView;

namespace corvane::ui
{

// The browser view on the browser engine: a QWebEngineView filling the view, with a page
// that asks the address policy (CMfcieView::acceptsNavigation) before every navigation.
// The keyboard focus given to the view goes to the page.
class WebEngineBrowserView : public CMfcieView
{
    Q_OBJECT

  public:
    WebEngineBrowserView(std::string programFolder, QWidget* parent);

    void back() override;
    void forward() override;
    QUrl url() const override;
    int historyIndex() const override;
    int historyCount() const override;

  protected:
    void load(const QUrl& url) override;

  private:
    QWebEngineView* m_web;
};

} // namespace corvane::ui

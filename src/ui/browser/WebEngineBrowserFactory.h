#pragma once

#include "ui/lookup/BrowserPlugin.h"

#include <QObject>

namespace corvane::ui
{

// The browser plugin's entry point: it makes WebEngineBrowserView views. Everything that
// needs the browser engine is in this plugin, which the program loads when it shows its
// first page (BrowserPlugin.h).
class WebEngineBrowserFactory
  : public QObject
  , public BrowserViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CORVANE_BROWSER_VIEW_FACTORY_IID)
    Q_INTERFACES(corvane::ui::BrowserViewFactory)

  public:
    CMfcieView* CreateView(std::string programFolder, QWidget* parent) override;
};

} // namespace corvane::ui

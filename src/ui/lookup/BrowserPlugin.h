#pragma once

#include <QString>
#include <QtPlugin>

#include <string>

class QWidget;

namespace corvane::ui
{

class CMfcieView;

// What the browser plugin offers: browser views. The plugin is built with the program
// and derives its view from CMfcieView, so the interface id changes whenever
// CMfcieView's layout or virtual functions do.
class BrowserViewFactory
{
  public:
    virtual ~BrowserViewFactory() = default;
    // A new browser view showing files of programFolder at most; never null.
    virtual CMfcieView* CreateView(std::string programFolder, QWidget* parent) = 0;
};

// The plugin's file name, the same in every folder it is looked for.
QString BrowserPluginFileName();

// Makes a browser view with the browser plugin, which is loaded on the first call that
// finds it and stays loaded. The plugin is looked for only under its own file name in
// the program's folders: beside the executable (the build tree), then in the installed
// plugin folder ("../lib/corvane" from the executable's folder), or only in the folder
// SetBrowserPluginFolder named. Null when it cannot be loaded, with
// the reason in whyNot (when given); the next call tries again.
CMfcieView* CreateBrowserView(std::string programFolder, QWidget* parent, QString* whyNot);

// Looks for the plugin in this folder alone (tests, whose programs live elsewhere in the
// build tree); an empty folder goes back to the program's folders. Call it before the
// first CreateBrowserView: a plugin once loaded stays.
void SetBrowserPluginFolder(const QString& folder);

} // namespace corvane::ui

#define CORVANE_BROWSER_VIEW_FACTORY_IID "net.ardentis.Corvane.BrowserViewFactory/1"
Q_DECLARE_INTERFACE(corvane::ui::BrowserViewFactory, CORVANE_BROWSER_VIEW_FACTORY_IID)

/*
 * Creates WebEngineBrowserView views for the browser plugin interface, passing on the program
 * folder and the parent.
 */
#include "ui/browser/WebEngineBrowserFactory.h"

#include "ui/browser/WebEngineBrowserView.h"

namespace corvane::ui
{

CMfcieView* WebEngineBrowserFactory::CreateView(std::string programFolder, QWidget* parent)
{
    return new WebEngineBrowserView(std::move(programFolder), parent);
}

} // namespace corvane::ui

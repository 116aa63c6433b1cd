#include "ui/lookup/BrowserPlugin.h"

#include "ui/lookup/CMfcieView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

#include <memory>

namespace corvane::ui
{

namespace
{
// The loader state of the process; the browser is made in the interface thread only.
QString& pluginFolderOverride()
{
    static QString folder;
    return folder;
}

BrowserViewFactory*& loadedFactory()
{
    static BrowserViewFactory* factory = nullptr;
    return factory;
}

QStringList foldersToSearch()
{
    if (!pluginFolderOverride().isEmpty())
    {
        return { pluginFolderOverride() };
    }
    const QString executableFolder = QCoreApplication::applicationDirPath();
    return { executableFolder,
             QDir::cleanPath(executableFolder + QLatin1Char('/') +
                             QString::fromUtf8(CORVANE_PLUGIN_FROM_BIN)) };
}

// Loads the plugin and keeps it loaded; null with the reason when that fails. Loading
// code is running code: only the plugin's own file name in the program's folders is
// tried, never a search path of the environment or the user's data.
BrowserViewFactory* loadFactory(QString& whyNot)
{
    if (loadedFactory() != nullptr)
    {
        return loadedFactory();
    }
    const QStringList folders = foldersToSearch();
    QString path;
    for (const QString& folder : folders)
    {
        const QFileInfo candidate(QDir(folder).filePath(BrowserPluginFileName()));
        if (candidate.isFile())
        {
            path = candidate.absoluteFilePath();
            break;
        }
    }
    if (path.isEmpty())
    {
        whyNot = QStringLiteral("no %1 in %2")
                   .arg(BrowserPluginFileName(), folders.join(QStringLiteral(" or ")));
        return nullptr;
    }
    auto loader = std::make_unique<QPluginLoader>(path);
    // A plugin that needs a function nobody offers fails now, not when it is called.
    loader->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QObject* instance = loader->instance();
    auto* factory = qobject_cast<BrowserViewFactory*>(instance);
    if (factory == nullptr)
    {
        whyNot =
          instance != nullptr
            ? QStringLiteral("%1 is not a browser plugin of this program's version").arg(path)
            : loader->errorString();
        loader->unload();
        return nullptr;
    }
    // The browser engine cannot be unloaded safely: the loader is never deleted.
    loader.release();
    loadedFactory() = factory;
    return factory;
}
} // namespace

QString BrowserPluginFileName()
{
    return QStringLiteral(CORVANE_BROWSER_PLUGIN_FILE);
}

CMfcieView* CreateBrowserView(std::string programFolder, QWidget* parent, QString* whyNot)
{
    QString reason;
    BrowserViewFactory* factory = loadFactory(reason);
    if (factory == nullptr)
    {
        if (whyNot != nullptr)
        {
            *whyNot = reason;
        }
        return nullptr;
    }
    return factory->CreateView(std::move(programFolder), parent);
}

void SetBrowserPluginFolder(const QString& folder)
{
    pluginFolderOverride() = folder;
}

} // namespace corvane::ui

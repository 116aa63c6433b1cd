#include "ui/app/CExplorerApp.h"

#include "core/AppIdentity.h"
#include "core/StaleTemporaryFiles.h"
#include "ui/app/CMainFrame.h"

#include <QApplication>
#include <QIcon>

namespace corvane::ui
{

CExplorerApp::CExplorerApp(NConfigStore& config,
                           NMessageSink& messages,
                           PlatformFolders platform,
                           NLanguageChooser* languageChooser)
  : m_config(config)
  , m_messages(messages)
  , m_languageChooser(languageChooser)
  , m_tracer(config, messages)
  , m_folders(std::move(platform))
{
}

CExplorerApp::~CExplorerApp() = default;

bool CExplorerApp::InitInstance()
{
    m_tracer.Trace(u"InitInstance");
    // Qt needs no control-class registration or control hosting before windows exist.
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationName));
    QCoreApplication::setOrganizationName(QString::fromUtf8(kMakerName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kVersionText));
    m_helpFilePath = QString::fromStdString(m_folders.HelpFilePath());

    // What a killed save or unpacking left behind, before the model data is read (the
    // start-up load has done so when there is one).
    if (m_startupLoad == nullptr)
    {
        removeStaleTemporaryFiles(m_folders.UserDataFolder());
    }
    m_tracer.Trace(u"start Creating mainframe");
    m_mainFrame = std::make_unique<CMainFrame>(MainFrameContext{
      m_config, m_tracer, m_folders, m_messages, m_languageChooser, m_startupLoad });
    if (!m_mainFrame->create())
    {
        m_mainFrame.reset();
        return false;
    }
    m_tracer.Trace(u"Created mainframe");
    m_mainFrame->setWindowIcon(QIcon(QStringLiteral(":/corvane/corvane.png")));
    m_tracer.Trace(u"end init instance");
    return true;
}

} // namespace corvane::ui

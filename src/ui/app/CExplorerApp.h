#pragma once

#include "core/NConfigStore.h"
#include "core/NFolders.h"
#include "core/NMessageSink.h"
#include "core/NTracer.h"

#include <QString>

#include <memory>

namespace corvane
{
class NLanguageChooser;
class NStartupLoad;
}

namespace corvane::ui
{

class CMainFrame;

// The application object: fixes the program folder and help file, names the
// configuration store and creates the main window, tracing each step.
class CExplorerApp
{
  public:
    // languageChooser: asks for the interface language when none is stored (null:
    // never asks).
    CExplorerApp(NConfigStore& config,
                 NMessageSink& messages,
                 PlatformFolders platform,
                 NLanguageChooser* languageChooser = nullptr);
    ~CExplorerApp();

    // Hands over the model catalog a start began loading before the application object
    // (NStartupLoad, which also cleared the user data folder of stale temporary files);
    // without one, InitInstance does both itself.
    void SetStartupLoad(NStartupLoad* load)
    {
        m_startupLoad = load;
    }
    // Runs the start-up; false when the main window could not be created.
    bool InitInstance();

    CMainFrame* mainFrame() const
    {
        return m_mainFrame.get();
    }
    const NFolders& folders() const
    {
        return m_folders;
    }
    const QString& helpFilePath() const
    {
        return m_helpFilePath;
    }

  private:
    NConfigStore& m_config;
    NMessageSink& m_messages;
    NLanguageChooser* m_languageChooser;
    NStartupLoad* m_startupLoad = nullptr;
    NTracer m_tracer;
    NFolders m_folders;
    QString m_helpFilePath;
    std::unique_ptr<CMainFrame> m_mainFrame;
};

} // namespace corvane::ui

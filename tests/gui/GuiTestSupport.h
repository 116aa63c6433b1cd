#pragma once

// What every window test needs: the OpenGL and browser set-up the program makes before
// its application object exists, and a message sink that records instead of showing.

#include "core/NMessageSink.h"
#include "ui/lookup/BrowserPlugin.h"
#include "ui/lookup/WebEngineSetup.h"
#include "ui/render/OpenGLFormat.h"

#include <QCoreApplication>
#include <QStringList>

namespace corvane::test
{

inline void prepareOpenGl()
{
    corvane::ui::PrepareSharedOpenGL();
    // Any test may open the help page and with it the browser, whose plugin is built
    // beside the program, not beside the tests.
    corvane::ui::PrepareWebEngine();
    corvane::ui::SetBrowserPluginFolder(QStringLiteral(CORVANE_PROGRAM_DIR));
}

class RecordingSink : public NMessageSink
{
  public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        texts.push_back(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    QStringList texts;
};

} // namespace corvane::test

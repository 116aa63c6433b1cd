#pragma once

#include "core/NConfigStore.h"
#include "core/NFolders.h"
#include "core/NTracer.h"

#include <QMainWindow>

namespace corvane::ui
{

// What the main window needs from the application object.
struct MainFrameContext
{
    NConfigStore& config;
    const NTracer& tracer;
    const NFolders& folders;
};

// The program's main window. create() runs the main controller's start-up in its
// fixed order (traces, settings, placement); closing it saves the placement and
// the version text.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(MainFrameContext context, QWidget* parent = nullptr);

    // Runs the start-up; false when the window cannot be created.
    bool create();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void trace(const char16_t* step) const;
    void restorePlacement();
    void savePlacement();

    MainFrameContext m_context;
};

} // namespace corvane::ui

#pragma once

// The program started on a fixture data set with an in-memory configuration, its main
// window shown and active, and the helpers the main view tests share.

#include "core/MemoryConfigStore.h"
#include "model/NMesh.h"
#include "render/NSceneRenderer.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/views/NTileView.h"
#include "views/NDocument.h"
#include "views/NScene.h"

#include <QtTest>

#include <array>
#include <memory>
#include <string_view>

#include "GuiFixture.h"
#include "GuiTestSupport.h"

namespace corvane::test
{

struct RunningProgram
{
    MemoryConfigStore config;
    RecordingSink sink;
    std::unique_ptr<ui::CExplorerApp> app;

    bool start(const GuiFixture& fixture, QSize size = QSize(640, 480))
    {
        app = std::make_unique<ui::CExplorerApp>(config, sink, fixture.folders());
        if (!app->InitInstance())
        {
            return false;
        }
        frame()->resize(size);
        frame()->show();
        if (!QTest::qWaitForWindowExposed(frame()))
        {
            return false;
        }
        view()->setAnimated(false);
        return activate();
    }
    // The command keys are shortcuts of the active main window: after a dialog it is
    // made active again.
    bool activate() const
    {
        frame()->activateWindow();
        return QTest::qWaitForWindowActive(frame());
    }
    ui::CMainFrame* frame() const
    {
        return app->mainFrame();
    }
    ui::NTileView* view() const
    {
        return frame()->mainView();
    }
    NScene& scene() const
    {
        return frame()->currentScene();
    }
    NDocument& document() const
    {
        return frame()->document();
    }
    QString title() const
    {
        return frame()->windowTitle();
    }
};

// The window position (device-independent, y down) where a model point is drawn.
inline QPoint screenPointOf(ui::NTileView* view, const std::array<double, 3>& point)
{
    view->grabFramebuffer(); // the matrices of a fresh frame
    double x = 0;
    double y = 0;
    double depth = 0;
    if (!view->renderer()->Matrices().Project(point, x, y, depth))
    {
        return {};
    }
    const double ratio = view->devicePixelRatioF();
    const int height = view->framebufferSize().height();
    return { static_cast<int>(x / ratio), static_cast<int>((height - y) / ratio) };
}

// The centre of label i's box as the view last drew it (device-independent), or
// nothing when it was not drawn.
inline std::optional<QPoint> labelBoxCentre(ui::NTileView* view, int32_t label)
{
    view->grabFramebuffer();
    const NLabelPlacement* placement = view->renderer()->LabelPlacements().At(0, label);
    if (placement == nullptr || !placement->boxValid)
    {
        return std::nullopt;
    }
    const double ratio = view->devicePixelRatioF();
    return QPoint(static_cast<int>((placement->box.left + placement->box.width / 2) / ratio),
                  static_cast<int>((placement->box.top + placement->box.height / 2) / ratio));
}

// The loaded object whose mesh carries the name, or -1.
inline int loadedObjectNamed(const NScene& scene, std::u16string_view name)
{
    for (int i = 0; i < scene.LoadedCount(); ++i)
    {
        const NMesh* mesh = scene.objects[static_cast<size_t>(i)];
        if (mesh != nullptr && mesh->name == name)
        {
            return i;
        }
    }
    return -1;
}

inline void click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, at);
    QCoreApplication::processEvents(); // the queued notifications
}

} // namespace corvane::test

// Measures the views page on the built data set: the program starts (settings in memory,
// user folders in a temporary folder), a folder of view files of the body model is
// written (each view a different run of structures), and the page is told to show it.
// Prints the milliseconds until the grid's first frame with a tile read, until every file
// is read and until the frame that drew the last tile, for a first showing (meshes of the views not
// yet drawn in a tile) and the median of later showings.
#include "core/MemoryConfigStore.h"
#include "model/NModel.h"
#include "render/NSceneRenderer.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/library/DlgPageViews3.h"
#include "ui/library/ViewTileSet.h"
#include "ui/render/OpenGLFormat.h"
#include "ui/views/NMultiView.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
class QuietSink : public corvane::NMessageSink
{
  public:
    void ShowMessage(std::u16string_view, Kind) override
    {
    }
};

struct Showing
{
    double firstTiles = -1;
    double allRead = -1;
    double allDrawn = -1;
};

// Shows the folder and waits for the three moments.
Showing Measure(corvane::ui::DlgPageViews3& page, const std::string& folder)
{
    Showing result;
    QElapsedTimer timer;
    QEventLoop loop;
    bool read = false;
    const auto frame =
      QObject::connect(page.grid(),
                       &QOpenGLWidget::frameSwapped,
                       &loop,
                       [&]
                       {
                           const double ms = double(timer.nsecsElapsed()) / 1e6;
                           if (result.firstTiles < 0 && page.tiles().isLoaded(0))
                           {
                               result.firstTiles = ms;
                           }
                           const auto& cached = page.grid()->renderer()->Layout().cachedImages;
                           const bool complete = std::ranges::none_of(
                             cached, [](const auto& image) { return image.empty(); });
                           if (read && complete)
                           {
                               result.allDrawn = ms;
                               loop.quit();
                           }
                       });
    const auto done = QObject::connect(&page,
                                       &corvane::ui::DlgPageViews3::folderShown,
                                       &loop,
                                       [&]
                                       {
                                           result.allRead = double(timer.nsecsElapsed()) / 1e6;
                                           read = true;
                                           page.grid()->update();
                                       });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    timer.start();
    page.showFolder(folder);
    loop.exec();
    QObject::disconnect(frame);
    QObject::disconnect(done);
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    corvane::ui::PrepareSharedOpenGL();
    QApplication app(argc, argv);
    const int views = argc >= 2 ? std::max(2, std::atoi(argv[1])) : 50;
    QTemporaryDir home;
    corvane::MemoryConfigStore config;
    config.WriteInt("language", "lang", 0);
    config.WriteText("layout", "position", u"0,1,-1,-1,-1,-1,0,0,1280,800");
    QuietSink sink;
    const std::string data = home.path().toStdString() + "/";
    corvane::ui::CExplorerApp explorer(config, sink, { CORVANE_PROGRAM_DIR, data, data });
    if (!explorer.InitInstance())
    {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    corvane::ui::CMainFrame* frame = explorer.mainFrame();
    frame->show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
    {
        QApplication::processEvents();
    }
    auto* page =
      dynamic_cast<corvane::ui::DlgPageViews3*>(frame->leftBar()->page(corvane::ui::page::kViews));
    if (page == nullptr || !page->isVisible())
    {
        std::fprintf(stderr, "no views page\n");
        return 1;
    }

    // Each view shows its own run of structures, selected.
    const std::string folder = home.path().toStdString() + "/bench-views/";
    QDir().mkpath(QString::fromStdString(folder));
    const int32_t objects = frame->model()->ObjectCount();
    const int32_t run = std::max<int32_t>(objects / views, 1);
    for (int i = 0; i < views; ++i)
    {
        corvane::NViewState view{ corvane::NStateArray(objects) };
        for (int32_t k = i * run; k < std::min(objects, (i + 1) * run); ++k)
        {
            view.states.Set(k, corvane::kStateShown | corvane::kStateSelected);
        }
        char name[32];
        std::snprintf(name, sizeof name, "view %02d.set", i);
        if (!corvane::SaveView(view, folder + name, corvane::ProgramImageList()))
        {
            std::fprintf(stderr, "cannot write the views\n");
            return 1;
        }
    }

    const Showing first = Measure(*page, folder);
    std::printf("%d views, %d structures each, grid %dx%d\n",
                views,
                run,
                page->grid()->width(),
                page->grid()->height());
    std::printf("first showing: first tiles drawn %.0f ms, all read %.0f ms, all drawn %.0f ms\n",
                first.firstTiles,
                first.allRead,
                first.allDrawn);
    std::vector<double> firstTiles;
    std::vector<double> allDrawn;
    for (int i = 0; i < 5; ++i)
    {
        const Showing again = Measure(*page, folder);
        firstTiles.push_back(again.firstTiles);
        allDrawn.push_back(again.allDrawn);
    }
    std::sort(firstTiles.begin(), firstTiles.end());
    std::sort(allDrawn.begin(), allDrawn.end());
    std::printf("again, median of 5: first tiles drawn %.0f ms, all drawn %.0f ms\n",
                firstTiles[2],
                allDrawn[2]);
    return 0;
}

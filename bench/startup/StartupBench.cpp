// Measures how long the program takes from process start to its first drawn frame.
//
// The parent starts itself again as a child for every run and times from the moment it
// starts the child to the line the child prints once the main view has shown its first
// frame. The child runs the program's own start-up (application object, main window,
// model catalog, last view) on the data set beside the program, with its settings in
// memory and its user folders in a temporary folder shared by all runs: the first run
// is a first start (the model data is installed and unpacked), the later ones are warm
// starts.
#include "core/MemoryConfigStore.h"
#include "core/NFolders.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/views/NTileView.h"
#include "ui/render/OpenGLFormat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// With --steps, the start-up trace points print the time they are reached.
class StepSink : public corvane::NMessageSink
{
  public:
    explicit StepSink(bool print)
      : m_print(print)
    {
        m_timer.start();
    }
    void ShowMessage(std::u16string_view text, Kind) override
    {
        if (m_print)
        {
            const QString step = QString::fromUtf16(text.data(), qsizetype(text.size()));
            std::fprintf(stderr,
                         "  %6.0f ms  %s\n",
                         double(m_timer.nsecsElapsed()) / 1e6,
                         qPrintable(step.simplified().left(60)));
        }
    }

  private:
    QElapsedTimer m_timer;
    bool m_print;
};

int runChild(int argc, char** argv, const char* dataHome, bool steps)
{
    corvane::ui::PrepareSharedOpenGL();
    QApplication app(argc, argv);

    corvane::MemoryConfigStore config;
    config.WriteInt("language", "lang", 0);
    config.WriteText("layout", "position", u"0,1,-1,-1,-1,-1,0,0,1280,800");
    config.WriteInt("layout", "trace", steps ? 1 : 0);
    StepSink sink(steps);
    const std::string home = std::string(dataHome) + "/";
    corvane::ui::CExplorerApp explorer(config, sink, { CORVANE_PROGRAM_DIR, home, home });
    if (!explorer.InitInstance())
    {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    auto* view = explorer.mainFrame()->mainView();
    QObject::connect(view,
                     &QOpenGLWidget::frameSwapped,
                     &app,
                     [&]
                     {
                         sink.ShowMessage(u"first frame", corvane::NMessageSink::Kind::Information);
                         std::printf("frame %d\n",
                                     explorer.mainFrame()->currentScene().LoadedCount());
                         std::fflush(stdout);
                         app.quit();
                     });
    explorer.mainFrame()->show();
    return QApplication::exec();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--child")
    {
        return runChild(argc, argv, argv[2], argc >= 4);
    }
    const bool steps = argc >= 3 && std::string(argv[2]) == "--steps";
    const int runs = argc >= 2 ? std::max(2, std::atoi(argv[1])) : 6;
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    std::vector<double> warm;
    for (int i = 0; i < runs; ++i)
    {
        QProcess child;
        child.setProcessChannelMode(steps ? QProcess::ForwardedErrorChannel
                                          : QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        QStringList arguments{ "--child", home.path() };
        if (steps)
        {
            arguments << "--steps";
        }
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QByteArray line;
        while (!line.contains('\n') && child.waitForReadyRead(60000))
        {
            line += child.readAllStandardOutput();
        }
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        child.waitForFinished(60000);
        if (!line.startsWith("frame"))
        {
            std::fprintf(
              stderr, "run %d drew no frame: %s\n", i, child.readAllStandardError().constData());
            return 1;
        }
        std::printf("run %d (%s): %.0f ms to the first frame (%s)\n",
                    i,
                    i == 0 ? "first start" : "warm",
                    ms,
                    line.trimmed().constData());
        if (i > 0)
        {
            warm.push_back(ms);
        }
    }
    std::sort(warm.begin(), warm.end());
    std::printf("warm start, median of %zu: %.0f ms\n", warm.size(), warm[warm.size() / 2]);
    return 0;
}

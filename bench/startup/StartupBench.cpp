// Measures how long the program takes from process start to its first drawn frame, side
// by side with two floors: a bare program that reads the same meshes from the same
// unpacked copy and draws them once in a window of the main view's size (bench_floor
// --window), and the same drawn by an OpenGL widget of that size in a widget window
// (bench_floor --widget), which pays the composition every Qt widget window with OpenGL
// in it pays.
//
// The parent starts itself again as a child for every run and times from the moment it
// starts the child to the line the child prints once the main view has shown its first
// frame. The child runs the program's own start-up (application object, main window,
// model catalog, last view) on the data set beside the program, with its settings in
// memory and its user folders in a temporary folder shared by all runs: the first run
// is a first start (the model data is installed and unpacked), the later ones are warm
// starts, each followed by a run of the floor on the unpacked copy the first run left.
#include "core/MemoryConfigStore.h"
#include "core/NFolders.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/views/NTileView.h"
#include "ui/render/OpenGLFormat.h"
#include "views/StartupLoad.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace
{
// With --steps, the start-up trace points print the time they are reached, counted from
// the moment the parent started this child (a steady-clock reading it passes along).
class StepSink : public corvane::NMessageSink
{
  public:
    explicit StepSink(bool print, std::int64_t startNs)
      : m_print(print)
      , m_startNs(startNs)
    {
    }
    void ShowMessage(std::u16string_view text, Kind) override
    {
        if (m_print)
        {
            const QString step = QString::fromUtf16(text.data(), qsizetype(text.size()));
            std::fprintf(stderr,
                         "  %6.0f ms  %s\n",
                         double(steadyNs() - m_startNs) / 1e6,
                         qPrintable(step.simplified().left(60)));
        }
    }
    static std::int64_t steadyNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    }

  private:
    bool m_print;
    std::int64_t m_startNs;
};

int runChild(int argc, char** argv, const char* dataHome, const char* stepsFrom)
{
    const bool steps = stepsFrom != nullptr;
    StepSink sink(steps, steps ? std::atoll(stepsFrom) : 0);
    corvane::ui::PrepareSharedOpenGL();
    // As the program does: the model loads on a second thread from the start.
    const std::string home = std::string(dataHome) + "/";
    const corvane::PlatformFolders platform{ CORVANE_PROGRAM_DIR, home, home };
    corvane::NStartupLoad startupLoad{ corvane::NFolders(platform) };
    QApplication app(argc, argv);
    sink.ShowMessage(u"application object made", corvane::NMessageSink::Kind::Information);

    corvane::MemoryConfigStore config;
    config.WriteInt("language", "lang", 0);
    config.WriteText("layout", "position", u"0,1,-1,-1,-1,-1,0,0,1280,800");
    config.WriteInt("layout", "trace", steps ? 1 : 0);
    corvane::ui::CExplorerApp explorer(config, sink, platform);
    explorer.SetStartupLoad(&startupLoad);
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
                         // The floor draws a window of the same size.
                         std::printf("frame %d %d %d\n",
                                     explorer.mainFrame()->currentScene().LoadedCount(),
                                     view->width(),
                                     view->height());
                         std::fflush(stdout);
                         app.quit();
                     });
    explorer.mainFrame()->show();
    return QApplication::exec();
}

// Starts `program` with `arguments` and waits for the first line it prints; the time to
// that line in ms, or a negative number after telling why.
double timeToFirstLine(const QString& program,
                       const QStringList& arguments,
                       bool forwardErrors,
                       QByteArray& line)
{
    QProcess child;
    child.setProcessChannelMode(forwardErrors ? QProcess::ForwardedErrorChannel
                                              : QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    line.clear();
    while (!line.contains('\n') && child.waitForReadyRead(60000))
    {
        line += child.readAllStandardOutput();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    if (!line.startsWith("frame"))
    {
        std::fprintf(stderr,
                     "%s drew no frame: %s\n",
                     qPrintable(program),
                     child.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--child")
    {
        return runChild(argc, argv, argv[2], argc >= 5 ? argv[4] : nullptr);
    }
    const bool steps = argc >= 3 && std::string(argv[2]) == "--steps";
    const int runs = argc >= 2 ? std::max(2, std::atoi(argv[1])) : 6;
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    const std::string homeFolder = home.path().toStdString() + "/";
    const QString unpackFolder = QString::fromStdString(
      corvane::NFolders({ CORVANE_PROGRAM_DIR, homeFolder, homeFolder }).UserDataFolder());
    const QString floorProgram = QCoreApplication::applicationDirPath() + "/bench_floor";
    std::vector<double> warm;
    std::vector<double> floor;
    std::vector<double> widgetFloor;
    for (int i = 0; i < runs; ++i)
    {
        QStringList arguments{ "--child", home.path() };
        if (steps)
        {
            arguments << "--steps" << QString::number(StepSink::steadyNs());
        }
        QByteArray line;
        const double ms =
          timeToFirstLine(QCoreApplication::applicationFilePath(), arguments, steps, line);
        if (ms < 0)
        {
            return 1;
        }
        std::printf("run %d (%s): %.0f ms to the first frame (%s)",
                    i,
                    i == 0 ? "first start" : "warm",
                    ms,
                    line.trimmed().constData());
        if (i == 0)
        {
            std::printf("\n");
            continue;
        }
        warm.push_back(ms);
        // "frame COUNT WIDTH HEIGHT": the floors draw at the main view's size.
        const QList<QByteArray> words = line.trimmed().split(' ');
        const auto runFloor = [&](const char* form)
        {
            QByteArray floorLine;
            return timeToFirstLine(floorProgram,
                                   { QString::fromLatin1(form),
                                     QStringLiteral(CORVANE_PROGRAM_DIR),
                                     unpackFolder,
                                     QString::fromLatin1(words.value(2, "1280")),
                                     QString::fromLatin1(words.value(3, "800")) },
                                   false,
                                   floorLine);
        };
        const double floorMs = runFloor("--window");
        const double widgetMs = runFloor("--widget");
        if (floorMs < 0 || widgetMs < 0)
        {
            return 1;
        }
        floor.push_back(floorMs);
        widgetFloor.push_back(widgetMs);
        std::printf(", floor %.0f ms, widget floor %.0f ms\n", floorMs, widgetMs);
    }
    const double warmMedian = medianOf(warm);
    const double floorMedian = medianOf(floor);
    const double widgetMedian = medianOf(widgetFloor);
    std::printf("warm start, median of %zu: %.0f ms\n", warm.size(), warmMedian);
    std::printf("floor (bare window), median of %zu: %.0f ms\n", floor.size(), floorMedian);
    std::printf("floor (OpenGL widget in a widget window), median of %zu: %.0f ms\n",
                widgetFloor.size(),
                widgetMedian);
    std::printf("ratio warm start / floor: %.2f (bare window), %.2f (widget window)\n",
                warmMedian / floorMedian,
                warmMedian / widgetMedian);
    return 0;
}

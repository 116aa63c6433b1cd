#include "app/Commands.h"
#include "app/DisplayCheck.h"
#include "core/AppIdentity.h"
#include "core/NFolders.h"
#include "names/NameSearch.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/core/QtConfigStore.h"
#include "ui/core/QtMessageSink.h"
#include "ui/lookup/WebEngineSetup.h"
#include "ui/names/LanguageDialog.h"
#include "ui/render/OpenGLFormat.h"
#include "views/StartupLoad.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace
{
using corvane::app::RenderOptions;

struct Options
{
    QCommandLineOption help{ { QStringLiteral("h"), QStringLiteral("help") },
                             QStringLiteral("Show these options.") };
    QCommandLineOption version{ QStringLiteral("version"), QStringLiteral("Print the version.") };
    QCommandLineOption info{ QStringLiteral("info"),
                             QStringLiteral("Describe the model catalog, or the view file given, "
                                            "as JSON.") };
    QCommandLineOption exportTable{ QStringLiteral("export-table"),
                                    QStringLiteral(
                                      "Print a table: objects, strings, dictionary or tree."),
                                    QStringLiteral("table") };
    QCommandLineOption find{ QStringLiteral("find"),
                             QStringLiteral("Print the structures whose names in any language "
                                            "match TEXT, best first, as tab-separated lines."),
                             QStringLiteral("text") };
    QCommandLineOption language{ QStringLiteral("language"),
                                 QStringLiteral("Language of the names --export-table tree and "
                                                "--find print: en, de, es, pt, fr or it (--find "
                                                "also la); default en."),
                                 QStringLiteral("code") };
    QCommandLineOption convert{ QStringLiteral("convert"),
                                QStringLiteral("Read the view file IN (any version) and write it "
                                               "to OUT in the current version.") };
    QCommandLineOption render{ QStringLiteral("render"),
                               QStringLiteral("Draw the view file given (or the first-start view) "
                                              "into a PNG image.") };
    QCommandLineOption output{ QStringLiteral("output"),
                               QStringLiteral("The PNG file --render writes."),
                               QStringLiteral("file") };
    QCommandLineOption resolution{ QStringLiteral("resolution"),
                                   QStringLiteral("Image size for --render (default 1280x800)."),
                                   QStringLiteral("WxH") };
    QCommandLineOption direction{ QStringLiteral("direction"),
                                  QStringLiteral("Standard orientation 0-5 applied before "
                                                 "--render draws."),
                                  QStringLiteral("N") };

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({ help,
                            version,
                            info,
                            exportTable,
                            find,
                            language,
                            convert,
                            render,
                            output,
                            resolution,
                            direction });
        parser.addPositionalArgument(QStringLiteral("files"),
                                     QStringLiteral("View files for --info, --convert and "
                                                    "--render."),
                                     QStringLiteral("[files...]"));
    }
};

int usageError(const QString& message)
{
    std::fprintf(stderr, "corvane: %s\nTry 'corvane --help'.\n", qPrintable(message));
    return 2;
}

bool parseResolution(const QString& text, int& width, int& height)
{
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2)
    {
        return false;
    }
    bool okW = false;
    bool okH = false;
    width = parts[0].toInt(&okW);
    height = parts[1].toInt(&okH);
    return okW && okH && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

int runCommandLineMode(const QCommandLineParser& parser, const Options& o)
{
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(o.info))
    {
        if (files.size() > 1)
        {
            return usageError(QStringLiteral("--info takes at most one view file"));
        }
        return files.isEmpty() ? corvane::app::runModelInfo()
                               : corvane::app::runViewInfo(files.front());
    }
    if (parser.isSet(o.exportTable))
    {
        return corvane::app::runExportTable(parser.value(o.exportTable), parser.value(o.language));
    }
    if (parser.isSet(o.find))
    {
        if (!files.isEmpty())
        {
            return usageError(QStringLiteral("unexpected argument %1").arg(files.front()));
        }
        if (corvane::FoldForSearch(parser.value(o.find).toStdU16String()).empty())
        {
            return usageError(QStringLiteral("--find needs a name to look for"));
        }
        return corvane::app::runFind(parser.value(o.find),
                                     parser.isSet(o.language) ? parser.value(o.language)
                                                              : QStringLiteral("en"));
    }
    if (files.size() != 2)
    {
        return usageError(QStringLiteral("--convert needs an input and an output file"));
    }
    return corvane::app::runConvert(files[0], files[1]);
}

int runRenderMode(const QCommandLineParser& parser, const Options& o)
{
    RenderOptions options;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
    {
        return usageError(QStringLiteral("--render takes at most one view file"));
    }
    if (!files.isEmpty())
    {
        options.viewPath = files.front();
    }
    if (!parser.isSet(o.output))
    {
        return usageError(QStringLiteral("--render needs --output FILE"));
    }
    options.outputPath = parser.value(o.output);
    if (parser.isSet(o.resolution) &&
        !parseResolution(parser.value(o.resolution), options.width, options.height))
    {
        return usageError(QStringLiteral("--resolution must look like 1280x800"));
    }
    if (parser.isSet(o.direction))
    {
        bool ok = false;
        options.direction = parser.value(o.direction).toInt(&ok);
        if (!ok || options.direction < 0 || options.direction > 5)
        {
            return usageError(QStringLiteral("--direction must be a number from 0 to 5"));
        }
    }
    return corvane::app::runRender(options);
}

int runProgram(int argc, char** argv)
{
    corvane::app::DisplayConnection display;
    if (!display.problem().empty())
    {
        std::fprintf(stderr, "corvane: %s\n", display.problem().c_str());
        return 1;
    }
    corvane::ui::PrepareSharedOpenGL();
    corvane::ui::PrepareWebEngine();
    // The model catalog and the first view's meshes load on a second thread while the
    // toolkit starts and the windows are built.
    const corvane::PlatformFolders platform = corvane::detectPlatformFolders();
    corvane::NStartupLoad startupLoad{ corvane::NFolders(platform) };

    QApplication app(argc, argv);
    display.close();
    corvane::ui::QtConfigStore config;
    corvane::ui::QtMessageSink messages;
    // The first start asks for the interface language; command-line modes never do.
    corvane::ui::QtLanguageChooser languageChooser;
    corvane::ui::CExplorerApp explorer(config, messages, platform, &languageChooser);
    explorer.SetStartupLoad(&startupLoad);
    if (!explorer.InitInstance())
    {
        return 1;
    }
    messages.setParent(explorer.mainFrame());
    explorer.mainFrame()->show();
    return QApplication::exec();
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
        {
            arguments << QString::fromLocal8Bit(argv[i]);
        }
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Corvane, a 3D atlas of human anatomy."));
        const Options options;
        options.addTo(parser);
        if (!parser.parse(arguments))
        {
            return usageError(parser.errorText());
        }
        if (parser.isSet(options.help))
        {
            // Without an application object Qt cannot know the program's name.
            QString text = parser.helpText();
            text.replace(QStringLiteral("<executable_name>"), QStringLiteral("corvane"));
            std::fputs(qPrintable(text), stdout);
            return 0;
        }
        if (parser.isSet(options.version))
        {
            std::printf("Corvane %s\n", corvane::kVersionText);
            return 0;
        }
        const int modes = int(parser.isSet(options.info)) + int(parser.isSet(options.exportTable)) +
                          int(parser.isSet(options.find)) + int(parser.isSet(options.convert)) +
                          int(parser.isSet(options.render));
        if (modes > 1)
        {
            return usageError(QStringLiteral("choose one of --info, --export-table, --find, "
                                             "--convert and --render"));
        }
        if (parser.isSet(options.language) && !parser.isSet(options.find) &&
            !parser.isSet(options.exportTable))
        {
            return usageError(QStringLiteral("--language goes with --find or --export-table tree"));
        }
        if (parser.isSet(options.render))
        {
            // Drawing needs a display connection, so this mode builds its own GUI
            // application object.
            return runRenderMode(parser, options);
        }
        if (modes == 1)
        {
            QCoreApplication app(argc, argv);
            return runCommandLineMode(parser, options);
        }
        if (!parser.positionalArguments().isEmpty())
        {
            return usageError(
              QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().front()));
        }
        return runProgram(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "corvane: internal error: %s\n", error.what());
        return 3;
    }
}

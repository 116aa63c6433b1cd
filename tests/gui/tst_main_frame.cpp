// Start-up of the application object and the main window: traces, window, close.
#include "core/MemoryConfigStore.h"
#include "core/NFolders.h"
#include "names/LanguageSelection.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/NHeaderBar.h"
#include "ui/render/OpenGLFormat.h"
#include "ui/views/NTileView.h"
#include "views/MainViewCommands.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QtTest>

#include <optional>
#include <vector>

#include "GuiFixture.h"

namespace
{
// Collects every shown message as a QString in arrival order and ignores the Kind, so error texts
// and tracer lines land in one list whose order the tests check.
class RecordingSink : public corvane::NMessageSink
{
  public:
    // Converts the UTF-16 view with its explicit length, so the text need not be null-terminated.
    void ShowMessage(std::u16string_view text, Kind) override
    {
        texts.push_back(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Public so the chooser below can push into it and tests can read it or clear it between two
    // starts.
    QStringList texts;
};

// Answers the language question with English and notes in the sink when it was asked.
class AnsweringChooser : public corvane::NLanguageChooser
{
  public:
    // Keeps only a reference, so the sink must outlive the chooser; in the test both are locals
    // with the sink declared first.
    explicit AnsweringChooser(RecordingSink& sink)
      : m_sink(sink)
    {
    }
    // Ignores the request and always answers the same position. It first pushes a marker into the
    // shared sink, so the moment of the question can be placed among the tracer lines.
    std::optional<int> ChooseLanguage(const corvane::LanguageDialogRequest&) override
    {
        m_sink.texts.push_back(QStringLiteral("language asked"));
        return 1; // list position of English
    }

  private:
    RecordingSink& m_sink;
};

} // namespace

// Each slot builds its own MemoryConfigStore and CExplorerApp, so settings never carry from one
// test to the next. A second app built on the same store is how a test checks what the first one
// wrote.
class TestMainFrame : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

    corvane::PlatformFolders testFolders() const
    {
        return m_fixture.folders();
    }

  public:
    // QTest calls initMain before QTEST_MAIN creates the application object, which is when shared
    // OpenGL settings have to be in place.
    static void initMain()
    {
        corvane::ui::PrepareSharedOpenGL();
    }

  private slots:
    // Turning the trace setting on makes InitInstance report each start-up step through the sink,
    // so the order of the steps becomes observable.
    void tracingShowsEveryStartUpStepInOrder()
    {
        corvane::MemoryConfigStore config;
        // Any non-zero "layout/trace" enables tracing; the test without this key expects the sink
        // to stay empty.
        config.WriteInt("layout", "trace", 1);
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, testFolders());
        QVERIFY(app.InitInstance());

        // At least the five named steps plus the roaming-path message that follows OnCreate.
        QVERIFY(sink.texts.size() >= 6);
        QCOMPARE(sink.texts.front(), QStringLiteral("TRACER: InitInstance"));
        QCOMPARE(sink.texts.back(), QStringLiteral("TRACER: end init instance"));
        const int start = sink.texts.indexOf(QStringLiteral("TRACER: start Creating mainframe"));
        const int onCreate = sink.texts.indexOf(QStringLiteral("TRACER: OnCreate Mtv..."));
        const int exitCreate = sink.texts.indexOf(QStringLiteral("TRACER: exit OnCreate Mtv..."));
        const int created = sink.texts.indexOf(QStringLiteral("TRACER: Created mainframe"));
        const int loaded = sink.texts.indexOf(QStringLiteral("TRACER: Model Data Loaded"));
        // start must be greater than 0 because the InitInstance line always comes first; a step
        // that is not found gives -1 and fails the chain.
        QVERIFY(0 < start && start < onCreate && onCreate < exitCreate && exitCreate < created);
        // The model data is loaded inside OnCreate, between its entry and exit traces.
        QVERIFY(onCreate < loaded && loaded < exitCreate);
        const auto folders = testFolders();
        // The line right after OnCreate lists both data folders from the fixture with the same
        // organisation and application subfolder appended to each. The folders therefore must
        // already end in a separator.
        QCOMPARE(sink.texts[onCreate + 1],
                 QStringLiteral("TRACER: \nCurrent Roaming Path:\n%1Ardentis/Corvane 2/"
                                "\nDefault Roaming Path:\n%2Ardentis/Corvane 2/")
                   .arg(QString::fromStdString(folders.dataHome),
                        QString::fromStdString(folders.defaultDataHome)));
        // The help path is the program folder joined directly to the file name, so programFolder
        // also carries its trailing separator.
        QCOMPARE(app.helpFilePath(),
                 QString::fromStdString(folders.programFolder) + QStringLiteral("HelpTopics.chm"));
        // InitInstance sets the application and organisation names that appear as the subfolder in
        // the path message above.
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Corvane 2"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Ardentis"));
    }

    // The question must come after OnCreate starts and before the model loads, because the loaded
    // names depend on the language. A second start on the same store must not ask again.
    void theLanguageIsAskedOnTheFirstStartOnlyBeforeTheModelLoads()
    {
        corvane::MemoryConfigStore config;
        config.WriteInt("layout", "trace", 1);
        RecordingSink sink;
        AnsweringChooser chooser(sink);
        {
            corvane::ui::CExplorerApp app(config, sink, testFolders(), &chooser);
            QVERIFY(app.InitInstance());
        }
        const QStringList steps{ QStringLiteral("TRACER: OnCreate Mtv..."),
                                 QStringLiteral("language asked"),
                                 QStringLiteral("TRACER: Model Data Loaded"),
                                 QStringLiteral("TRACER: Create MasterPanel Start"),
                                 QStringLiteral("TRACER: Create MasterPanel Done"),
                                 QStringLiteral("TRACER: exit OnCreate Mtv...") };
        // Starting at -1 lets the first step sit anywhere. Each later step must be found after the
        // one before it, and a step that is not found gives -1 and fails.
        int previous = -1;
        for (const QString& step : steps)
        {
            const int at = sink.texts.indexOf(step);
            QVERIFY2(at > previous, qPrintable(step));
            previous = at;
        }
        // The chooser answered list position 1, yet the stored code is 0, so list positions and
        // stored language codes differ. The default 99 proves that the key was written.
        QCOMPARE(config.GetInt("language", "lang", 99), 0u);

        // Clearing the sink leaves only the second start's messages to check.
        sink.texts.clear();
        corvane::ui::CExplorerApp again(config, sink, testFolders(), &chooser);
        QVERIFY(again.InitInstance());
        // With "language/lang" now stored, the chooser is not consulted, yet the model still
        // loads.
        QVERIFY(!sink.texts.contains(QStringLiteral("language asked")));
        QVERIFY(sink.texts.contains(QStringLiteral("TRACER: Model Data Loaded")));
    }

    // With no trace key, a normal start shows nothing. It still sets the window title and writes
    // the "config/zoffset" text, even though nothing in the store set it.
    void withoutTracingNothingIsShown()
    {
        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, testFolders());
        QVERIFY(app.InitInstance());
        QVERIFY(sink.texts.isEmpty());
        QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("Corvane"));
        QVERIFY(config.GetText("config", "zoffset", u"") == u"0.0001f");
    }

    // The version and the window placement are written only when the frame closes, not during
    // start-up.
    void closingWritesTheVersionAndThePlacement()
    {
        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, testFolders());
        QVERIFY(app.InitInstance());
        auto* frame = app.mainFrame();
        frame->show();
        // Waiting for exposure gives the frame a real on-screen geometry to save.
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // Nothing has written the version before the close.
        QVERIFY(config.GetText("config", "version", u"") == u"");
        frame->close();
        QVERIFY(config.GetText("config", "version", u"") == u"2.3.36");
        const std::u16string position = config.GetText("layout", "position", u"");
        QCOMPARE(std::count(position.begin(), position.end(), u','), 9);
    }

    // "BackColor" holds a theme index: it survives a restart as one, and a value that is
    // no theme (the colour older versions stored there) starts with the default theme.
    void theMainViewKeepsItsStoredBackgroundTheme_data()
    {
        // Each row gives the stored theme value, the colour expected in the rendered view and the
        // value expected back in the store after close.
        QTest::addColumn<uint>("stored");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<uint>("written");
        QTest::newRow("Dark Blue") << 9u << QColor(60, 60, 120) << 9u;
        QTest::newRow("Book Style") << 1u << QColor(255, 255, 255) << 1u;
        // A value outside the valid themes, here 0xC0 and 11, falls back to theme 5, which renders
        // as (124,124,120). Theme 5 is then written back in place of the bad value.
        QTest::newRow("old colour value") << 0x0000C0u << QColor(124, 124, 120) << 5u;
        QTest::newRow("one past the table") << 11u << QColor(124, 124, 120) << 5u;
    }
    void theMainViewKeepsItsStoredBackgroundTheme()
    {
        QFETCH(uint, stored);
        QFETCH(QColor, shown);
        QFETCH(uint, written);
        corvane::MemoryConfigStore config;
        config.WriteInt("MainView", "BackColor", stored);
        RecordingSink sink;
        {
            corvane::ui::CExplorerApp app(config, sink, testFolders());
            QVERIFY(app.InitInstance());
            auto* frame = app.mainFrame();
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(frame));
            // grabFramebuffer renders the GL view into an image, and pixel (2,2) near the corner
            // is compared against the expected background colour.
            const QImage image = frame->mainView()->grabFramebuffer();
            QCOMPARE(image.pixelColor(2, 2), shown);
            // Closing inside the scope triggers the appearance writes before the store is read
            // below.
            frame->close();
        }
        QCOMPARE(config.GetInt("MainView", "BackColor", 99), written);
        // Both gradient keys are written regardless of the theme. The default 9 distinguishes a
        // written 0 or 1 from an absent key.
        QCOMPARE(config.GetInt("MainView", "BackGradient", 9), 0u);
        QCOMPARE(config.GetInt("config", "BackGradient", 9), 1u);

        // The next start reads back what the last one wrote.
        corvane::ui::CExplorerApp again(config, sink, testFolders());
        QVERIFY(again.InitInstance());
        // The restored theme must equal what was written, so a fallback sticks as 5 instead of the
        // old invalid value.
        QCOMPARE(again.mainFrame()->mainView()->backgroundTheme(), static_cast<int>(written));
    }

    // The label font size choice is read at start; the drawing styles and the view's
    // style word are written when the window goes.
    void theMainViewKeepsItsOtherAppearanceSettings()
    {
        corvane::MemoryConfigStore config;
        config.WriteInt("MainView", "FontSize", 2);
        RecordingSink sink;
        {
            corvane::ui::CExplorerApp app(config, sink, testFolders());
            QVERIFY(app.InitInstance());
            auto* view = app.mainFrame()->mainView();
            QCOMPARE(view->labelFontSize(), 2);
            // Toggling labels hides them, which shows up as bit 0x4 of the stored style word.
            view->runCommand(corvane::cmd::kToggleLabels); // labels hidden
            app.mainFrame()->close();
        }
        // The plane and line styles are written as 0 at close although the test never set them;
        // the default 9 proves they were written.
        QCOMPARE(config.GetInt("MainView", "PlaneStyle", 9), 0u);
        QCOMPARE(config.GetInt("MainView", "LineStyle", 9), 0u);
        const uint32_t style = config.GetInt("MainView", "Style", 0);
        // The context-menu option bit is always present in the written style word.
        QVERIFY(style & corvane::kOptionContextMenu);
        // The low six bits must be exactly 0x34, that is 0x4 + 0x10 + 0x20, so any other bit in
        // that range fails.
        QCOMPARE(style & 0x3Fu, 0x4u | 0x10u | 0x20u); // hidden labels, in front, captions
        // The font size read at start is written back unchanged.
        QCOMPARE(config.GetInt("MainView", "FontSize", 9), 2u);
    }

    void withoutTheDataSetTheUserIsToldAndTheProgramEnds()
    {
        // These fixture arguments give folders without the data set, so loading fails.
        corvane::test::GuiFixture empty({}, false);
        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, empty.folders());
        // Start-up fails before a main frame exists. The error text reaches the sink even without
        // tracing, and it is the only message.
        QVERIFY(!app.InitInstance());
        QVERIFY(app.mainFrame() == nullptr);
        QCOMPARE(
          sink.texts,
          QStringList{ QStringLiteral("Error loading data.\nPlease reinstall the application.") });
    }

    void theHelpMenuOpensTheAboutBoxWithTheCredits()
    {
        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, testFolders());
        QVERIFY(app.InitInstance());
        auto* frame = app.mainFrame();
        // findChildren searches recursively, so exactly one QMenu under the menu bar means File is
        // the only menu.
        const QList<QMenu*> menus = frame->menuBar()->findChildren<QMenu*>();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.front()->title(), QStringLiteral("File"));
        QCOMPARE(menus.front()->actions().size(), 1);
        QCOMPARE(menus.front()->actions().front()->text(), QStringLiteral("Language"));
        // Help is not in the menu bar; the header bar opens it by command id and returns null if
        // it has no such menu.
        QMenu* help = frame->headerBar()->openMenu(corvane::cmd::kHelpMenu);
        QVERIFY(help != nullptr);
        QCOMPARE(help->actions().size(), 2);
        // The tab separates the item text from the shortcut hint that Qt shows right-aligned in
        // menus.
        QCOMPARE(help->actions().front()->text(), QStringLiteral("Help\tF1"));
        QCOMPARE(help->actions().back()->text(), QStringLiteral("About"));

        // The box is visible as soon as trigger returns, so it is opened without a blocking exec,
        // and it is parented to the frame, which is how findChild finds it.
        help->actions().back()->trigger();
        auto* box = frame->findChild<QMessageBox*>();
        QVERIFY(box != nullptr);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("About"));
        const QString text = box->text();
        for (const char* credit : { "Corvane 2.3.36",
                                    "BodyParts3D",
                                    "DBCLS",
                                    "CC BY 4.0",
                                    "CC BY-SA 2.1 JP",
                                    "whole-body set",
                                    "Terminologia Anatomica",
                                    "FIPAT",
                                    "Z-Anatomy",
                                    "CC BY-SA 4.0" })
        {
            // Each credit string is checked separately, and the failing one is named in the
            // message.
            QVERIFY2(text.contains(QLatin1String(credit)), credit);
        }
        // Closing the box keeps it from lingering on screen.
        box->close();
    }

    void aStoredPlacementIsRestoredAndAMalformedOneCentres()
    {
        corvane::MemoryConfigStore config;
        // The stored rectangle runs from 40,60 to 640,460, which gives 640-40 = 600 wide and
        // 460-60 = 400 high; only the size is compared.
        config.WriteText("layout", "position", u"0,1,-1,-1,-1,-1,40,60,640,460");
        RecordingSink sink;
        {
            corvane::ui::CExplorerApp app(config, sink, testFolders());
            QVERIFY(app.InitInstance());
            QCOMPARE(app.mainFrame()->geometry().size(), QSize(600, 400));
        }
        // Three fields, one of them not a number, cannot be parsed as a placement, so the window
        // is centred on the primary screen instead.
        config.WriteText("layout", "position", u"40,60,garbage");
        corvane::ui::CExplorerApp app(config, sink, testFolders());
        QVERIFY(app.InitInstance());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect geometry = app.mainFrame()->geometry();
        // A tolerance of one pixel absorbs the rounding when the free space is odd.
        QVERIFY(qAbs(geometry.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(geometry.center().y() - area.center().y()) <= 1);
    }

    void startingRemovesTheStaleTemporaryFilesOfKilledWriters()
    {
        corvane::test::GuiFixture empty({}, false);
        // The data folder comes from the fixture without a data set, so start-up stops right after
        // its clean-up.
        const QString data =
          QString::fromStdString(corvane::NFolders(empty.folders()).UserDataFolder());
        QVERIFY(QDir().mkpath(data + QStringLiteral("views")));
        // The stale name has no process id and is backdated a day below. The live name carries
        // this process's pid, and that file must survive.
        const QString stale = data + QStringLiteral("views/course.set.tmp-Ab12Cd");
        const QString live =
          data +
          QStringLiteral("default.set.tmp-%1-Ab12Cd").arg(QCoreApplication::applicationPid());
        for (const QString& path : { stale, live })
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Some bytes are written so both files exist with content, as a half-written view
            // would.
            file.write("half a view");
        }
        // Reopening the file is needed because setFileTime works only on an open file; the
        // modification time goes back one day.
        QFile old(stale);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                QFileDevice::FileModificationTime));
        old.close();

        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, empty.folders());
        QVERIFY(!app.InitInstance()); // no data set: start-up ends after the clean-up
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(live)); // this process still runs
    }

    void aPlacementLargerThanTheScreenIsShrunkOntoIt()
    {
        corvane::MemoryConfigStore config;
        // A 100000 by 100000 placement cannot fit on any screen, so start-up must shrink the
        // window to the available area.
        config.WriteText("layout", "position", u"0,1,0,0,0,0,0,0,100000,100000");
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, testFolders());
        QVERIFY(app.InitInstance());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // On failure, the message prints the window and screen sizes.
        QVERIFY2(area.contains(app.mainFrame()->geometry()),
                 qPrintable(QStringLiteral("window %1x%2 on a screen of %3x%4")
                              .arg(app.mainFrame()->width())
                              .arg(app.mainFrame()->height())
                              .arg(area.width())
                              .arg(area.height())));
    }
};

// QTEST_MAIN builds the application object after calling initMain, then runs every private slot in
// order.
QTEST_MAIN(TestMainFrame)
#include "tst_main_frame.moc"

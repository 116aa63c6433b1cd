// The browser plugin loaded when the first page is shown: while it cannot be loaded, the
// help page says why in the interface language and the program goes on; once it is
// found, the page shows. This process must not have used the loader before: the plugin,
// once loaded, stays.

#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/CMainFrame.h"
#include "ui/lookup/BrowserPlugin.h"
#include "ui/lookup/CMfcieView.h"
#include "ui/lookup/DlgPageLookup.h"
#include "ui/lookup/NLookupWindow.h"
#include "views/MainViewCommands.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using namespace corvane;
using namespace corvane::ui;

namespace
{
QString uiTextIn(int language, int id)
{
    const int previous = CurrentLanguage();
    SetCurrentLanguage(language);
    const std::u16string text(LString(id));
    SetCurrentLanguage(previous);
    return QString::fromStdU16String(text);
}

QString builtPlugin()
{
    return QStringLiteral(CORVANE_PROGRAM_DIR) + BrowserPluginFileName();
}
} // namespace

class TestBrowserPlugin : public QObject
{
    Q_OBJECT

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void initTestCase();
    void unavailablePluginIsExplained_data();
    void unavailablePluginIsExplained();
    void pluginFoundLaterShowsThePage();

  private:
    CMainFrame* frame() const
    {
        return m_run.frame();
    }
    QLabel* failureNote() const
    {
        return frame()->helpPage()->lookupWindow()->findChild<QLabel*>(
          QStringLiteral("browserNotStarted"));
    }

    corvane::test::GuiFixture m_fixture;
    corvane::test::RunningProgram m_run;
    QTemporaryDir m_pluginFolder;
};

void TestBrowserPlugin::initTestCase()
{
    QVERIFY(m_pluginFolder.isValid());
    SetBrowserPluginFolder(m_pluginFolder.path());
    const QString programFolder = QString::fromStdString(m_fixture.folders().programFolder);
    QVERIFY(QDir(programFolder).mkpath(QStringLiteral("htm")));
    QFile page(programFolder + QStringLiteral("htm/cv2helpen.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><title>Help</title></head><body>Help</body></html>");
    page.close();
    QVERIFY(QFile::exists(builtPlugin()));
    QVERIFY(m_run.start(m_fixture, QSize(900, 700)));
    QVERIFY(frame()->helpPage() != nullptr);
}

void TestBrowserPlugin::unavailablePluginIsExplained_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("language");
    // The file in the plugin folder (none when empty; bytes empty: a copy of the built
    // plugin).
    QTest::newRow("empty folder") << QString() << QByteArray() << 0;
    QTest::newRow("not a plugin, German")
      << BrowserPluginFileName() << QByteArray("no shared library") << 1;
    QTest::newRow("the plugin under another name")
      << BrowserPluginFileName() + QStringLiteral(".1") << QByteArray() << 0;
}

void TestBrowserPlugin::unavailablePluginIsExplained()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, language);
    QDir folder(m_pluginFolder.path());
    for (const QString& old : folder.entryList(QDir::Files))
    {
        QVERIFY(folder.remove(old));
    }
    if (!file.isEmpty() && bytes.isEmpty())
    {
        QVERIFY(QFile::copy(builtPlugin(), folder.filePath(file)));
    }
    else if (!file.isEmpty())
    {
        QFile written(folder.filePath(file));
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(bytes);
    }
    SetCurrentLanguage(language);
    m_run.sink.texts.clear();

    // F1 shows the help page, which asks for the browser.
    QVERIFY(frame()->runCommand(cmd::kHelp));
    NLookupWindow* window = frame()->helpPage()->lookupWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->existingView() == nullptr);
    QCOMPARE(m_run.sink.texts.size(), 1);
    const QString message = m_run.sink.texts[0];
    const QString lead =
      uiTextIn(language, strings::kBrowserNotStarted).section(QStringLiteral("%s"), 0, 0);
    QVERIFY2(message.startsWith(lead), qPrintable(message));
    // The reason follows and names the file that was looked for or tried.
    QVERIFY2(message.size() > lead.size() && message.contains(BrowserPluginFileName()),
             qPrintable(message));
    QVERIFY(failureNote() != nullptr);
    QVERIFY(failureNote()->isVisible());
    QCOMPARE(failureNote()->text(), message);

    // The program goes on: another page is refused the same way, the main view works.
    m_run.sink.texts.clear();
    QVERIFY(!window->Navigate(QString::fromStdString(m_fixture.folders().programFolder) +
                              QStringLiteral("htm/cv2helpen.htm")));
    QCOMPARE(m_run.sink.texts, QStringList{ message });
    QVERIFY(!window->Back());
    QVERIFY(frame()->isVisible());
    QVERIFY(m_run.view()->grabFramebuffer().width() > 0);
    SetCurrentLanguage(0);
}

void TestBrowserPlugin::pluginFoundLaterShowsThePage()
{
    // Loaded from a plugin after the application object exists, the browser engine
    // needs the shared OpenGL contexts the program asks for before; it warns otherwise.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("AA_ShareOpenGLContexts")));
    SetBrowserPluginFolder(QStringLiteral(CORVANE_PROGRAM_DIR));
    m_run.sink.texts.clear();
    QVERIFY(frame()->runCommand(cmd::kHelp));
    NLookupWindow* window = frame()->helpPage()->lookupWindow();
    CMfcieView* view = window->existingView();
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitFor([view] { return view->pageTitle() == QLatin1String("Help"); }, 30000));
    QVERIFY(view->isVisible());
    QVERIFY(failureNote()->isHidden());
    QCOMPARE(m_run.sink.texts, QStringList());
    // The page takes the keyboard focus given to the view.
    view->setFocus();
    QTRY_VERIFY(view->hasFocus() && view->isAncestorOf(QApplication::focusWidget()));
}

QTEST_MAIN(TestBrowserPlugin)
#include "tst_browser_plugin.moc"

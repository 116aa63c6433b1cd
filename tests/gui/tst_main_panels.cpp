// The main window's panels: the window tree, the creation order, dividers and splits,
// side-bar pages and their refresh, the status bar, the closing writes and the
// commands and notifications the window carries out itself.
#include "core/MemoryConfigStore.h"
#include "names/LanguageSelection.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/DlgPageBase.h"
#include "ui/app/NDivBar.h"
#include "ui/app/NMasterPanel.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/CommandActions.h"
#include "ui/views/NTileView.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/PanelLayout.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

#include "GuiFixture.h"
#include "GuiTestSupport.h"

using corvane::ui::CMainFrame;
using corvane::ui::DlgPageBase;
using corvane::ui::NDivBar;
using corvane::ui::NLeftBar;
using corvane::ui::NMainPanel;
using corvane::ui::NRightBar;
namespace page = corvane::ui::page;

namespace
{
// Notes every write, in order, as "section/key".
class RecordingConfig : public corvane::MemoryConfigStore
{
  public:
    // Records the key and then delegates, so the store still holds the value and the writes list
    // mirrors the exact call order.
    void WriteInt(std::string_view section, std::string_view key, uint32_t value) override
    {
        note(section, key);
        MemoryConfigStore::WriteInt(section, key, value);
    }
    // Text writes are recorded in the same list as integer writes, so their relative order is
    // kept.
    void WriteText(std::string_view section,
                   std::string_view key,
                   std::u16string_view text) override
    {
        note(section, key);
        MemoryConfigStore::WriteText(section, key, text);
    }
    // Entries look like "config/StBar". Repeated writes stay as repeated entries, and indexOf
    // finds the first of them.
    QStringList writes;

  private:
    // Converts the UTF-8 views with explicit lengths and joins them with a slash.
    void note(std::string_view section, std::string_view key)
    {
        writes.push_back(QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
                         QLatin1Char('/') +
                         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    }
};

// Answers the language dialog with a fixed list position.
class FixedChooser : public corvane::NLanguageChooser
{
  public:
    explicit FixedChooser(int position)
      : m_position(position)
    {
    }
    // Counts each call and returns whatever m_position holds at that moment, so a test can change
    // the answer between commands.
    std::optional<int> ChooseLanguage(const corvane::LanguageDialogRequest&) override
    {
        ++asked;
        return m_position;
    }
    int asked = 0;
    // Public so the language test can switch from English to German without making a new chooser.
    int m_position;
};

// Bundles one store, one sink and one app. config and sink are declared before app, so they
// outlive it; the app's destructor writes settings into config and may show text through the sink.
struct Running
{
    RecordingConfig config;
    corvane::test::RecordingSink sink;
    std::unique_ptr<corvane::ui::CExplorerApp> app;

    // Returns false if InitInstance fails. Otherwise it optionally shows the frame at 800x600 and
    // reports whether it was exposed. With show false, the frame exists but has no on-screen
    // geometry.
    bool start(const corvane::test::GuiFixture& fixture,
               corvane::NLanguageChooser* chooser = nullptr,
               bool show = true)
    {
        // Assigning destroys any previous app only after the new one is built, which is why the
        // language test resets the app before starting again.
        app = std::make_unique<corvane::ui::CExplorerApp>(config, sink, fixture.folders(), chooser);
        if (!app->InitInstance())
        {
            return false;
        }
        if (!show)
        {
            return true;
        }
        // A fixed size gives the status-bar and divider checks known dimensions.
        frame()->resize(800, 600);
        frame()->show();
        return QTest::qWaitForWindowExposed(frame());
    }
    // Valid only after start has created the app; it is null when InitInstance failed.
    CMainFrame* frame() const
    {
        return app->mainFrame();
    }
    NMainPanel* mainPanel() const
    {
        return frame()->masterPanel()->mainPanel();
    }
};

// findChild searches recursively by objectName and returns null when nothing matches.
template<typename T>
T* findNamed(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

int controlId(const QWidget* widget)
{
    // Reads the control-id dynamic property; a widget without it yields 0.
    return widget->property(corvane::ui::kControlIdProperty).toInt();
}

// Drags a divider from its middle to x (in its parent's coordinates), with one move on
// the way, and lets the posted notifications arrive.
void dragDivider(NDivBar* divider, int x, bool release = true)
{
    // The press lands in the divider's middle so the drag starts on the bar itself.
    const QPoint middle(divider->width() / 2, divider->height() / 2);
    // Converts the parent x into the divider's own coordinates: a divider at x 200 dragged to 400
    // moves 200 pixels to the right.
    const QPoint target(x - divider->x(), middle.y());
    QTest::mousePress(divider, Qt::LeftButton, {}, middle);
    QTest::mouseMove(divider, target);
    // Without the release, a test can check the layout while the drag is still in progress.
    if (release)
    {
        QTest::mouseRelease(divider, Qt::LeftButton, {}, target);
    }
    // Divider moves post notifications, and processing events lets them arrive before the caller
    // checks geometry.
    QCoreApplication::processEvents();
}

void post(CMainFrame* frame, int code, int32_t argument = 0, int32_t value = 0)
{
    // Posting and then processing events makes the notification's effect visible as soon as post
    // returns.
    corvane::ui::postNotification(frame, code, argument, value);
    QCoreApplication::processEvents();
}

// Collects the tooltips instead of the tab texts so the captions are the same whether or not the
// bar shows only pictures.
QStringList pageCaptions(const corvane::ui::NSideBar* bar)
{
    QStringList captions;
    for (int i = 0; i < bar->tabStrip()->count(); ++i)
    {
        // The tooltip names the page also while a narrow bar shows the pictures alone.
        captions.push_back(bar->tabStrip()->tabToolTip(i));
    }
    return captions;
}

} // namespace

class TestMainPanels : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    // Must run before QTEST_MAIN creates the application object.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    // Qt Test runs init before each test function. Resetting to language 0 keeps a test that
    // switches to German from changing the captions seen by the tests after it.
    void init()
    {
        corvane::SetCurrentLanguage(0);
    }

    // Unlike the first-frame test, this compares the complete step list, so an extra, dropped or
    // reordered step fails. The right bar is built inside the master panel, before the left bar.
    void theStartUpTracesEveryStepInOrder()
    {
        Running run;
        run.config.WriteInt("layout", "trace", 1);
        QVERIFY(run.start(m_fixture, nullptr, false));
        QStringList steps;
        for (const QString& text : run.sink.texts)
        {
            // The second step names the user's folders, which differ from run to run.
            if (!text.startsWith(QStringLiteral("TRACER: \nCurrent Roaming Path")))
            {
                // Strips the "TRACER: " prefix; trailing spaces such as in "OnCreate RightBar "
                // are part of the expected text.
                steps.push_back(text.mid(QStringLiteral("TRACER: ").size()));
            }
        }
        const QStringList expected{ "InitInstance",
                                    "start Creating mainframe",
                                    "OnCreate Mtv...",
                                    "Model Data Loaded",
                                    "Create MasterPanel Start",
                                    "OnCreate RightBar ",
                                    "Create PAGE TREE Start",
                                    "Create PAGE DISSECT Start",
                                    "Create RIGHT BAR DONE",
                                    "Create MasterPanel Done",
                                    "OnCreate LeftBar ",
                                    "Create create page PREVIEW",
                                    "Create create page DICT",
                                    "OnCreate LEFT BAR Done",
                                    "itsLeftBar Created",
                                    "exit OnCreate Mtv...",
                                    "Created mainframe",
                                    "end init instance" };
        QCOMPARE(steps, expected);
    }

    void theWindowTreeCarriesItsIdentifiers()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        CMainFrame* frame = run.frame();

        QStatusBar* status = frame->statusBar();
        // Ids are compared as plain numbers; some are shared, since both side bars carry 115 and
        // the main panel and main view carry 222.
        QCOMPARE(controlId(status), 59393);
        QVERIFY(status->isVisible());
        const QList<QLabel*> panes{ findNamed<QLabel>(status, "pane0"),
                                    findNamed<QLabel>(status, "pane1"),
                                    findNamed<QLabel>(status, "pane2"),
                                    findNamed<QLabel>(status, "pane3") };
        QVERIFY(!panes.contains(nullptr));
        // Pane 0 takes the width left over in the 800-pixel window, while the other three have
        // fixed widths.
        QVERIFY(panes[0]->width() >= 400);
        QCOMPARE(panes[1]->width(), 70);
        QCOMPARE(panes[2]->width(), 70);
        QCOMPARE(panes[3]->width(), 80);

        auto* left = findNamed<NLeftBar>(frame, "NLeftBar");
        auto* master = findNamed<corvane::ui::NMasterPanel>(frame, "NMasterPanel");
        auto* lookup = findNamed<QWidget>(frame, "NLookupPanel");
        QVERIFY(left && master && lookup);
        QCOMPARE(controlId(left), 115);
        QCOMPARE(controlId(master), 333);
        // The look-up panel exists from the start but stays hidden until a look-up notification
        // arrives.
        QVERIFY(lookup->isHidden());
        QCOMPARE(controlId(left->tabStrip()), 1560);
        QCOMPARE(pageCaptions(left), (QStringList{ "Preview", "Dictionary", "Help", "Quiz" }));
        QCOMPARE(left->currentKey(), page::kViews);

        auto* mainPanel = findNamed<NMainPanel>(master, "NMainPanel");
        QVERIFY(mainPanel != nullptr);
        QCOMPARE(controlId(mainPanel), 222);
        QCOMPARE(frame->mainView()->parentWidget(), mainPanel);
        QCOMPARE(controlId(frame->mainView()), 222);
        auto* right = findNamed<NRightBar>(mainPanel, "NRightBar");
        QVERIFY(right != nullptr);
        QCOMPARE(controlId(right), 115);
        QCOMPARE(pageCaptions(right), (QStringList{ "Tree", "Dissect" }));
        QCOMPARE(right->currentKey(), page::kTree);
        QVERIFY(right->isVisible());

        // One divider between left bar and master panel, one in the main panel.
        const QList<NDivBar*> dividers = frame->findChildren<NDivBar*>();
        // Exactly two dividers, all with the same id and a width of 5, which every later geometry
        // check subtracts.
        QCOMPARE(dividers.size(), 2);
        for (NDivBar* divider : dividers)
        {
            QCOMPARE(controlId(divider), 777);
            QCOMPARE(divider->width(), 5);
        }
        // Counting exactly one proves that the main panel's own divider is one of the two found.
        QCOMPARE(dividers.count(mainPanel->divider()), 1);

        // Header bars go on top: the left bar keeps 30 pixels for its own, the master
        // panel gives its header the height the header asks for.
        auto* leftHeader = new QWidget;
        left->setHeaderBar(leftHeader);
        QCOMPARE(leftHeader->geometry(), QRect(0, 0, left->width(), 30));
        QCOMPARE(left->tabStrip()->y(), 30);
        const DlgPageBase* views = left->page(page::kViews);
        QCOMPARE(views->y(), 30 + left->tabStrip()->height() + 2);
        QCOMPARE(views->height(), left->height() - views->y());

        // The master panel gives its header the header's size-hint height, and the main panel
        // fills the remaining height below it.
        auto* masterHeader = new QLabel(QStringLiteral("tool bar"));
        masterHeader->setMinimumHeight(26);
        master->setHeaderBar(masterHeader);
        const int headerHeight = masterHeader->sizeHint().height();
        QCOMPARE(masterHeader->geometry(), QRect(0, 0, master->width(), headerHeight));
        QCOMPARE(mainPanel->geometry(),
                 QRect(0, headerHeight, master->width(), master->height() - headerHeight));
    }

    void dividersDraggedToTheFarEdgesHideThePanelThere()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        CMainFrame* frame = run.frame();
        QWidget* client = frame->centralWidget();
        const int width = client->width();
        NLeftBar* left = frame->leftBar();
        auto* master = frame->masterPanel();
        NDivBar* divider = frame->divider();

        // While the drag goes on the layout follows; the release fixes the split.
        dragDivider(divider, width / 2, false);
        QVERIFY(qAbs(left->width() - width / 2) <= 3);
        QTest::mouseRelease(divider, Qt::LeftButton);
        QCoreApplication::processEvents();

        // A drag past the left edge collapses the left bar to 0. The divider sits at 0 and the
        // master panel takes x 5 to the right edge, which is a split of 1.0, the master panel's
        // whole share.
        dragDivider(divider, -300);
        QCOMPARE(left->width(), 0);
        QCOMPARE(divider->x(), 0);
        QCOMPARE(master->geometry(), QRect(5, 0, width - 5, client->height()));
        QCOMPARE(frame->split(), 1.0);

        // A drag past the right edge gives everything but the 5-pixel divider to the left bar,
        // leaving a split of 0.0.
        dragDivider(divider, width + 300);
        QCOMPARE(left->width(), width - 5);
        QCOMPARE(divider->x(), width - 5);
        QCOMPARE(master->width(), 0);
        QCOMPARE(frame->split(), 0.0);

        // Back to the middle, then the main panel's divider.
        dragDivider(divider, width / 3);
        NMainPanel* mainPanel = run.mainPanel();
        const int panelWidth = mainPanel->width();
        QVERIFY(panelWidth > 100);
        // The main panel's divider works the same way: dragged far right it leaves the right bar 0
        // wide, and dragged far left the main view is 0 wide and the right bar starts at x 5.
        dragDivider(mainPanel->divider(), panelWidth + 200);
        QCOMPARE(frame->mainView()->width(), panelWidth - 5);
        QCOMPARE(mainPanel->rightBar()->width(), 0);
        dragDivider(mainPanel->divider(), -200);
        QCOMPARE(frame->mainView()->width(), 0);
        QCOMPARE(mainPanel->rightBar()->geometry().left(), 5);
        QCOMPARE(mainPanel->rightBar()->width(), panelWidth - 5);
    }

    void splitsAndPlacementSurviveARestart()
    {
        RecordingConfig config;
        corvane::test::RecordingSink sink;
        // Placement from 30,40 to 830,640 gives exactly 800 by 600.
        config.WriteText("layout", "position", u"0,1,-1,-1,-1,-1,30,40,830,640");
        config.WriteInt("layout", "split", 99500);  // too large: 0.8
        config.WriteInt("layout", "splitM", 99500); // too large: 0.25
        QRect placed;
        {
            corvane::ui::CExplorerApp app(config, sink, m_fixture.folders());
            QVERIFY(app.InitInstance());
            CMainFrame* frame = app.mainFrame();
            QCOMPARE(frame->split(), 0.8);
            QCOMPARE(frame->masterPanel()->mainPanel()->split(), 0.25);
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(frame));
            placed = frame->geometry();
            QCOMPARE(placed.size(), QSize(800, 600));
            // A divider at a quarter leaves the master panel about three quarters, so about 0.75,
            // stored as about 75000, between 70000 and 80000.
            dragDivider(frame->divider(), frame->centralWidget()->width() / 4);
            // The main view takes about two thirds of the main panel, so splitM is stored between
            // 60000 and 72000.
            dragDivider(frame->masterPanel()->mainPanel()->divider(),
                        frame->masterPanel()->mainPanel()->width() * 2 / 3);
            frame->close();
        }
        const uint32_t split = config.GetInt("layout", "split", 0);
        const uint32_t splitM = config.GetInt("layout", "splitM", 0);
        QVERIFY2(split > 70000 && split < 80000, qPrintable(QString::number(split)));
        QVERIFY2(splitM > 60000 && splitM < 72000, qPrintable(QString::number(splitM)));

        corvane::ui::CExplorerApp again(config, sink, m_fixture.folders());
        QVERIFY(again.InitInstance());
        CMainFrame* frame = again.mainFrame();
        // StoredSplitValue turns a split back into its stored integer; a restart must reproduce
        // both stored values exactly.
        QCOMPARE(corvane::StoredSplitValue(frame->split()), split);
        QCOMPARE(corvane::StoredSplitValue(frame->masterPanel()->mainPanel()->split()), splitM);
        // The geometry saved at close is restored exactly, position included.
        QCOMPARE(frame->geometry(), placed);
    }

    void aHiddenPageUpdatesOnceWhenShown()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NRightBar* right = run.frame()->rightBar();
        DlgPageBase* tree = right->page(page::kTree);
        DlgPageBase* dissection = right->page(page::kDissection);
        QSignalSpy treeUpdates(tree, &DlgPageBase::pageUpdated);
        QSignalSpy dissectionUpdates(dissection, &DlgPageBase::pageUpdated);

        // Bits of no page of this set change nothing.
        run.frame()->RefreshPanels(0x4 | 0x20 | 0x200 | 0x1000);
        QCOMPARE(treeUpdates.size(), 0);

        // 0x4922 splits as 0x802 for the visible tree, updated at once, and 0x4000 kept as stale
        // on the hidden dissection page; 0x100 and 0x20 belong to neither page.
        run.frame()->RefreshPanels(0x4922);
        QCOMPARE(treeUpdates.size(), 1);
        QCOMPARE(treeUpdates[0][0].toUInt(), 0x802u);
        QCOMPARE(dissectionUpdates.size(), 0);
        QCOMPARE(dissection->staleBits(), 0x4000u);
        // A further bit for the hidden page only accumulates: 0x4000 | 0x8000 = 0xC000, still with
        // no update.
        run.frame()->RefreshPanels(0x8000);
        QCOMPARE(dissectionUpdates.size(), 0);

        // Showing the page delivers every accumulated bit in one update and clears its stale set.
        right->SelectPage(page::kDissection);
        QCOMPARE(dissectionUpdates.size(), 1);
        QCOMPARE(dissectionUpdates[0][0].toUInt(), 0xC000u);
        QCOMPARE(dissection->staleBits(), 0u);
        QVERIFY(tree->isHidden());
        // Switching away and back with nothing stale sends no second update.
        right->SelectPage(page::kTree);
        right->SelectPage(page::kDissection);
        QCOMPARE(dissectionUpdates.size(), 1);

        // A change of the document reaches the pages the same way.
        treeUpdates.clear();
        // A document change reaches pages through the same bits: the visible dissection page
        // updates at once, while the hidden tree only records the selection bit until it is shown.
        run.frame()->document().SelectAll(false);
        QCOMPARE(dissectionUpdates.size(), 2);
        QCOMPARE(treeUpdates.size(), 0);
        QVERIFY(tree->staleBits() & corvane::kRefreshTreeSelection);
        right->SelectPage(page::kTree);
        QCOMPARE(treeUpdates.size(), 1);
    }

    void theStatusBarShowsSizesAndPositions()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        CMainFrame* frame = run.frame();
        // The main view reports its size when it gets one.
        QTRY_COMPARE(frame->statusText(3),
                     QStringLiteral("%1 x %2")
                       .arg(frame->mainView()->width())
                       .arg(frame->mainView()->height()));
        // The value packs the current number in its low 16 bits and the total in its high 16 bits.
        // Argument 0 targets pane 1 and argument 1 targets pane 2, and each leaves the other pane
        // unchanged.
        post(frame, corvane::kNotifyStatusPosition, 0, 3 | (12 << 16));
        QCOMPARE(frame->statusText(1), QStringLiteral("L: 3 of 12"));
        post(frame, corvane::kNotifyStatusPosition, 1, 5 | (5 << 16));
        QCOMPARE(frame->statusText(2), QStringLiteral("R: 5"));
        QCOMPARE(frame->statusText(1), QStringLiteral("L: 3 of 12"));
        // For the size notification the argument is the width and the value the height, written as
        // "640 x 480" in pane 3.
        post(frame, corvane::kNotifyViewSize, 640, 480);
        QCOMPARE(frame->statusText(3), QStringLiteral("640 x 480"));

        // The about box can also be opened by a notification, not only from the help menu.
        post(frame, corvane::kNotifyAboutBox);
        auto* box = frame->findChild<QMessageBox*>();
        QVERIFY(box != nullptr && box->isVisible());
        box->close();
    }

    void aHiddenStatusBarStaysHiddenAcrossARestart()
    {
        Running run;
        // A stored 0 starts with the status bar hidden, and the close writes 0 back instead of the
        // default.
        run.config.WriteInt("config", "StBar", 0);
        QVERIFY(run.start(m_fixture));
        QVERIFY(!run.frame()->statusBar()->isVisible());
        run.frame()->close();
        QCOMPARE(run.config.GetInt("config", "StBar", 9), 0u);
    }

    void closingAndDestructionWriteTheirSettingsInOrder()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        run.config.writes.clear();
        run.frame()->close();
        // Each key must be found after the one before it; other writes may come in between.
        const QStringList closing{
            "config/StBar", "config/version", "layout/position", "layout/split", "layout/splitM"
        };
        int previous = -1;
        for (const QString& key : closing)
        {
            const int at = run.config.writes.indexOf(key);
            QVERIFY2(at > previous, qPrintable(key));
            previous = at;
        }
        QCOMPARE(run.config.GetInt("config", "StBar", 9), 1u);
        // The C keys are not written at close, only when the app is destroyed.
        QVERIFY(!run.config.writes.contains(QStringLiteral("config/C0")));

        run.config.writes.clear();
        // Destroying the app writes exactly this list in this order with nothing in between, since
        // the whole list is compared.
        run.app.reset();
        QStringList destruction;
        for (int i = 0; i < 32; ++i)
        {
            destruction.push_back(QStringLiteral("config/C%1").arg(i));
        }
        destruction << "config/Appearance"
                    << "config/BackGradient"
                    << "language/dirlang"
                    << "language/treelang"
                    << "language/lang0"
                    << "language/lang1"
                    // then the master tool bar keeps its label-name choice as it goes
                    << "language/annoLang"
                    // and the views page its splitter place
                    << "layout/splitviews";
        QCOMPARE(run.config.writes, destruction);
        QCOMPARE(run.config.GetInt("config", "BackGradient", 9), 1u);
        QCOMPARE(run.config.GetInt("language", "dirlang", 9), 1u);
        // Exactly 32 C keys, numbered 0 to 31, are written.
        QVERIFY(!run.config.contains("config", "C32"));
    }

    void commandsAndNotificationsOfThePanels()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        CMainFrame* frame = run.frame();
        NLeftBar* left = frame->leftBar();

        QVERIFY(left->SelectPage(page::kDictionary));
        QVERIFY(left->page(page::kViews)->isHidden());
        // 0x4 is not a page key, so SelectPage returns false and the current page stays the same.
        QVERIFY(!left->SelectPage(0x4)); // no such page: nothing changes
        QCOMPARE(left->currentKey(), page::kDictionary);
        QVERIFY(frame->runCommand(corvane::cmd::kShowViewsPage));
        QCOMPARE(left->currentKey(), page::kViews);
        QVERIFY(left->page(page::kViews)->isVisible());
        QVERIFY(left->page(page::kDictionary)->isHidden());
        // Clicking a tab makes its page current.
        const QRect dictionaryTab = left->tabStrip()->tabRect(1);
        QTest::mouseClick(left->tabStrip(), Qt::LeftButton, {}, dictionaryTab.center());
        QCOMPARE(left->currentKey(), page::kDictionary);
        QVERIFY(left->page(page::kDictionary)->isVisible());

        // A look-up takes the master panel's place until a page asks for it back.
        post(frame, corvane::kNotifyLookUpObject, corvane::test::GuiFixture::kPlaceholders);
        QVERIFY(frame->lookupPanel()->isVisible());
        QVERIFY(frame->masterPanel()->isHidden());
        QCOMPARE(frame->lookupPanel()->objectShown(), QStringLiteral("O. humerus 1"));
        QCOMPARE(frame->lookupPanel()->geometry(), frame->masterPanel()->geometry());
        post(frame, corvane::kNotifyShowMasterPanel);
        QVERIFY(frame->lookupPanel()->isHidden());
        QVERIFY(frame->masterPanel()->isVisible());

        // While views play, the right bar is out of the way.
        post(frame, corvane::kNotifyPlaying, 1);
        QVERIFY(frame->rightBar()->isHidden());
        QCOMPARE(frame->mainView()->width(), run.mainPanel()->width());
        post(frame, corvane::kNotifyPlaying, 0);
        QVERIFY(frame->rightBar()->isVisible());

        // A standard orientation from the master panel turns the view as the F keys do.
        post(frame, corvane::kNotifyOrientation, 4);
        // QTRY_VERIFY polls because the turn arrives later as an undoable document change.
        QTRY_VERIFY(frame->document().CanUndo());

        // The window's own keys come from the command table.
        const struct
        {
            QKeyCombination key;
            int command;
        } keys[] = {
            { Qt::CTRL | Qt::Key_F, corvane::cmd::kShowViewsPage },
            { Qt::CTRL | Qt::Key_N, corvane::cmd::kPlayViews },
            { Qt::CTRL | Qt::Key_K, corvane::cmd::kPreferences },
            { QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus), corvane::cmd::kGridBack },
            { QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), corvane::cmd::kGridForward },
            { QKeyCombination(Qt::Key_F1), corvane::cmd::kHelp },
        };
        for (const auto& key : keys)
        {
            // CommandOfKey maps each key combination to the command id in the window's table.
            QCOMPARE(corvane::ui::CommandOfKey(key.key), key.command);
        }

        for (const int accepted : corvane::cmd::kAcceptedCommands)
        {
            // Every command listed as accepted must return true from runCommand; the failing id is
            // printed.
            QVERIFY2(frame->runCommand(accepted), qPrintable(QString::number(accepted)));
        }
        QVERIFY(frame->runCommand(corvane::cmd::kGridBack));
        // The two display modes redraw the main view and change nothing else.
        const uint64_t serial = frame->document().History().CurrentSerial();
        QVERIFY(frame->runCommand(corvane::cmd::kOverviewMode));
        QVERIFY(frame->runCommand(corvane::cmd::kNeighbourhoodMode));
        // An unchanged history serial proves the two mode commands added no undoable change.
        QCOMPARE(frame->document().History().CurrentSerial(), serial);
        int preferencesShown = 0;
        // Replacing the preferences handler with a counter keeps a dialog from opening during the
        // test.
        frame->setPreferencesHandler([&preferencesShown] { ++preferencesShown; });
        QVERIFY(frame->runCommand(corvane::cmd::kPreferences));
        QCOMPARE(preferencesShown, 1);
    }

    void theLanguageCommandAsksForARestartWhenTheLanguageChanged()
    {
        FixedChooser chooser(1); // English
        Running run;
        run.config.WriteInt("language", "lang", 0);
        // With a language already stored, start-up does not ask.
        QVERIFY(run.start(m_fixture, &chooser, false));
        QCOMPARE(chooser.asked, 0);

        QVERIFY(run.frame()->runCommand(corvane::cmd::kLanguage));
        QCOMPARE(chooser.asked, 1);
        // Position 1 maps to stored code 0, which is the current language, so nothing changes and
        // no restart message is shown.
        QVERIFY(run.sink.texts.isEmpty()); // the same language: nothing to say

        // Position 0 maps to stored code 1, and the restart message is shown in that newly chosen
        // language.
        chooser.m_position = 0; // Deutsch
        QVERIFY(run.frame()->runCommand(corvane::cmd::kLanguage));
        QCOMPARE(chooser.asked, 2);
        const std::u16string_view restart = corvane::LString(1, corvane::strings::kRestartProgram);
        QCOMPARE(run.sink.texts,
                 QStringList{
                   QString::fromUtf16(restart.data(), static_cast<qsizetype>(restart.size())) });
        QCOMPARE(run.config.GetInt("language", "lang", 9), 1u);

        // After the restart the window speaks the language chosen.
        run.app.reset();
        QVERIFY(run.start(m_fixture, nullptr, false));
        const auto german = [](int id)
        {
            const std::u16string_view s = corvane::LString(1, id);
            return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
        };
        namespace strings = corvane::strings;
        QCOMPARE(pageCaptions(run.frame()->leftBar()),
                 (QStringList{ german(strings::kPreview),
                               german(strings::kDictionary),
                               german(strings::kHelp),
                               german(strings::kQuiz) }));
        QCOMPARE(pageCaptions(run.mainPanel()->rightBar()),
                 (QStringList{ german(strings::kTree), german(strings::kDissect) }));
        const QList<QMenu*> menus = run.frame()->menuBar()->findChildren<QMenu*>();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.front()->title(), german(strings::kFile));
        // Guards the check above, since the German "File" string must differ from the English one.
        QVERIFY(german(strings::kFile) != QStringLiteral("File"));
        // The header bar's colourise button is translated as well.
        QCOMPARE(run.frame()->headerBar()->button(corvane::cmd::kColourise)->text(),
                 german(strings::kColor));
    }
};

QTEST_MAIN(TestMainPanels)
#include "tst_main_panels.moc"

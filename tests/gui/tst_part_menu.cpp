// The part menu beside a picked structure: where it opens, its buttons, "Hide " on one
// bone of a pair (the pair becomes ghosts and comes back while the menu stays open),
// and look-up requests that name the object the menu was opened for.
#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/navigation/DlgPartMenu.h"
#include "ui/navigation/NPartPropsBar.h"
#include "views/MainViewCommands.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "RunningProgram.h"

using corvane::ui::DlgPartMenu;
using corvane::ui::NPartPropsBar;
namespace cmd = corvane::cmd;

namespace
{
struct Running : corvane::test::RunningProgram
{
    DlgPartMenu* menu() const
    {
        return view()->partMenu();
    }
    // Picks a structure as a click on it does.
    void pick(const std::u16string& name) const
    {
        document().SetPick(corvane::test::loadedObjectNamed(scene(), name));
        QCoreApplication::processEvents();
    }
    void press(int command) const
    {
        QWidget* button = menu()->toolBar()->widgetForAction(menu()->toolBar()->action(command));
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents(); // the request posted to the main window
    }
    bool selected(const std::u16string& name) const
    {
        return scene().selection.Get(corvane::test::loadedObjectNamed(scene(), name)) != 0;
    }
};
} // namespace

class TestPartMenu : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void init()
    {
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
    }

    void opensBesideThePickWithItsFiveButtons()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QVERIFY2(run.menu() == nullptr, "made on the first pick");
        run.pick(u"O. femur 1");
        DlgPartMenu* menu = run.menu();
        QVERIFY(menu != nullptr);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->pickedObject(),
                 corvane::test::loadedObjectNamed(run.scene(), u"O. femur 1"));
        const corvane::PartMenuOrigin origin =
          corvane::PartMenuOriginIn(run.view()->width(), menu->width());
        QCOMPARE(menu->pos(), QPoint(origin.x, origin.y));
        QVERIFY(menu->geometry().right() < run.view()->width());

        const std::vector<int> commands{ cmd::kPartHide,
                                         cmd::kLookUpInfo,
                                         cmd::kLookUpImages,
                                         cmd::kLookUpMeSH,
                                         cmd::kLookUpVideo };
        QCOMPARE(NPartPropsBar::Commands(), commands);
        const int texts[] = { corvane::strings::kHide,
                              corvane::strings::kInfo,
                              corvane::strings::kImages,
                              corvane::strings::kMeSH,
                              corvane::strings::kVideo };
        for (size_t i = 0; i < commands.size(); ++i)
        {
            QAction* action = menu->toolBar()->action(commands[i]);
            QVERIFY(action != nullptr);
            QCOMPARE(action->text(), corvane::ui::uiText(texts[i]).trimmed());
            QVERIFY(!action->icon().isNull());
            QVERIFY(action->isEnabled());
        }

        // The window grows: the menu keeps to its right edge.
        run.frame()->resize(800, 520);
        QCoreApplication::processEvents();
        QCOMPARE(menu->pos().x(), corvane::PartMenuOriginIn(run.view()->width(), menu->width()).x);
        // Escape hides it with the name box.
        run.frame()->runCommand(cmd::kEscape);
        QVERIFY(!menu->isVisible());
        QVERIFY(run.view()->shownName().isEmpty());
    }

    void hideSwitchesThePairAndKeepsTheMenuOpen()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        run.pick(u"O. humerus 1");
        const QString name = run.view()->shownName();
        QVERIFY(!name.isEmpty());

        run.press(cmd::kPartHide);
        QVERIFY(!run.selected(u"O. humerus 1"));
        QVERIFY(!run.selected(u"O. humerus 2"));
        QVERIFY(run.selected(u"O. femur 1"));
        QVERIFY(run.menu()->isVisible());
        QVERIFY(run.menu()->holds());
        QCOMPARE(run.view()->shownName(), name);

        // A click on the background leaves the pick while the menu holds it.
        corvane::test::click(run.view(), QPoint(3, run.view()->height() - 3));
        QVERIFY(run.menu()->isVisible());
        QCOMPARE(run.document().Pick(),
                 corvane::test::loadedObjectNamed(run.scene(), u"O. humerus 1"));

        run.press(cmd::kPartHide);
        QVERIFY(run.selected(u"O. humerus 1"));
        QVERIFY(run.selected(u"O. humerus 2"));
        QVERIFY(run.menu()->isVisible());
        QCOMPARE(run.view()->shownName(), name);
        // Two history entries: one per press.
        QVERIFY(run.document().Undo());
        QVERIFY(!run.selected(u"O. humerus 2"));

        // A new pick opens the menu without the hold: the background clears it again.
        run.pick(u"O. femur 1");
        QVERIFY(!run.menu()->holds());
        corvane::test::click(run.view(), QPoint(3, run.view()->height() - 3));
        QVERIFY(!run.menu()->isVisible());
    }

    void lookUpsNameTheObjectTheMenuWasOpenedFor_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("service");
        QTest::newRow("Info") << cmd::kLookUpInfo << -1;
        QTest::newRow("Images") << cmd::kLookUpImages << 0;
        QTest::newRow("MeSH") << cmd::kLookUpMeSH << 2;
        QTest::newRow("Video") << cmd::kLookUpVideo << 1;
    }

    void lookUpsNameTheObjectTheMenuWasOpenedFor()
    {
        QFETCH(int, command);
        QFETCH(int, service);
        Running run;
        QVERIFY(run.start(m_fixture));
        QSignalSpy spy(run.frame(), &corvane::ui::CMainFrame::lookupRequested);
        run.pick(u"O. humerus 2");
        run.pick(u"M. biceps brachii 1");
        run.press(command);
        QCOMPARE(spy.count(), 1);
        const int biceps = corvane::test::loadedObjectNamed(run.scene(), u"M. biceps brachii 1");
        QCOMPARE(spy.at(0).at(0).toInt(), biceps);
        QCOMPARE(spy.at(0).at(1).toInt(), service);
        // Nothing of the scene changes for a look-up.
        QVERIFY(!run.document().CanUndo());
    }
};

QTEST_MAIN(TestPartMenu)
#include "tst_part_menu.moc"

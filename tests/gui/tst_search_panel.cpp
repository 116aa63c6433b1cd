// The search field above the structure tree driven by keyboard and mouse on the running
// program: typing lists the structures, Down and Up move, Enter and a click select the
// structure in the current view (alone, or added with Shift or Ctrl), Esc clears, and a
// structure the view does not hold or a name nobody has leaves a hint.
#include "model/NModel.h"
#include "names/NameSearch.h"
#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/navigation/NSearchPanel.h"
#include "views/NDocument.h"
#include "views/NScene.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using corvane::ui::NSearchPanel;

namespace
{

// The catalog indices of the selected objects of the current scene.
std::vector<int32_t> selectedObjects(const corvane::NScene& scene)
{
    std::vector<int32_t> selected;
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        if (scene.selection.Get(i) != 0)
        {
            selected.push_back(scene.CatalogIndex(i));
        }
    }
    return selected;
}

int32_t loadedIndexOf(const corvane::NScene& scene, int32_t catalogIndex)
{
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        if (scene.CatalogIndex(i) == catalogIndex)
        {
            return i;
        }
    }
    return -1;
}

struct Searching : corvane::test::RunningProgram
{
    std::unique_ptr<NSearchPanel> panel;

    bool start(const corvane::test::GuiFixture& fixture)
    {
        if (!RunningProgram::start(fixture))
        {
            return false;
        }
        panel = std::make_unique<NSearchPanel>(&document(), frame()->model(), corvane::kNameLatin);
        panel->resize(240, 300);
        panel->show();
        panel->activateWindow();
        if (!QTest::qWaitForWindowActive(panel.get()))
        {
            return false;
        }
        panel->field()->setFocus();
        return true;
    }
    void type(const QString& text) const
    {
        panel->field()->clear();
        for (const QChar c : text)
        {
            // Key codes exist for ASCII only; other letters come as the key's text.
            QTest::sendKeyEvent(
              QTest::Click, panel->field(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QLabel* hint() const
    {
        return panel->findChild<QLabel*>(QStringLiteral("searchHint"));
    }
};

constexpr int32_t kHumerus1 = corvane::test::GuiFixture::kPlaceholders;
constexpr int32_t kHumerus2 = kHumerus1 + 1;
constexpr int32_t kFemur = kHumerus1 + 2;
constexpr int32_t kBiceps = kHumerus1 + 3;

} // namespace

class TestSearchPanel : public QObject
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

    void enterSelectsTheStructureAloneAndShiftEnterAddsIt()
    {
        Searching run;
        QVERIFY(run.start(m_fixture));
        QSignalSpy chosen(run.panel.get(), &NSearchPanel::groupChosen);

        run.type(QStringLiteral("HUMER"));
        QCOMPARE(run.panel->resultGroups().size(), size_t(1));
        QVERIFY(run.panel->results()->isVisible());
        QTest::keyClick(run.panel->field(), Qt::Key_Return);
        QCOMPARE(selectedObjects(run.scene()), (std::vector<int32_t>{ kHumerus1, kHumerus2 }));
        QCOMPARE(chosen.count(), 1);
        // The group number is the scene's, as the structure tree numbers its groups.
        QCOMPARE(chosen.at(0).at(0).value<int32_t>(),
                 run.document().GroupOf(loadedIndexOf(run.scene(), kHumerus1)));

        // Another language, accents off: the femur is added, the humeri stay.
        run.type(QStringLiteral("fémur"));
        QTest::keyClick(run.panel->field(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selectedObjects(run.scene()),
                 (std::vector<int32_t>{ kHumerus1, kHumerus2, kFemur }));
        QCOMPARE(chosen.count(), 2);

        // Each choice was one step of the history.
        QVERIFY(run.document().Undo());
        QCOMPARE(selectedObjects(run.scene()), (std::vector<int32_t>{ kHumerus1, kHumerus2 }));
    }

    void arrowsMoveThroughTheResultsAndEscClears()
    {
        Searching run;
        QVERIFY(run.start(m_fixture));
        // "u": in humerus, femur and the biceps' English name "Biceps brachii muscle".
        run.type(QStringLiteral("u"));
        QCOMPARE(run.panel->resultGroups().size(), size_t(3));
        QListWidget* list = run.panel->results();
        QCOMPARE(list->currentRow(), 0);
        QTest::keyClick(run.panel->field(), Qt::Key_Down);
        QTest::keyClick(run.panel->field(), Qt::Key_Down);
        QTest::keyClick(run.panel->field(), Qt::Key_Down); // stays on the last
        QCOMPARE(list->currentRow(), 2);
        QTest::keyClick(run.panel->field(), Qt::Key_Up);
        QCOMPARE(list->currentRow(), 1);
        const int32_t chosenGroup = run.panel->resultGroups()[1];
        QTest::keyClick(run.panel->field(), Qt::Key_Enter);
        const std::vector<int32_t> selected = selectedObjects(run.scene());
        QVERIFY(!selected.empty());
        QCOMPARE(run.frame()->model()->GroupList().Item(selected.front()), chosenGroup);

        QTest::keyClick(run.panel->field(), Qt::Key_Escape);
        QVERIFY(run.panel->field()->text().isEmpty());
        QVERIFY(run.panel->resultGroups().empty());
        QVERIFY(!list->isVisible());

        // The window's own Esc shortcut does not take the key while the field holds text:
        // the field claims it when shortcuts are looked up, as the toolkit asks it first.
        run.type(QStringLiteral("u"));
        QKeyEvent claimed(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        claimed.ignore();
        QCoreApplication::sendEvent(run.panel->field(), &claimed);
        QVERIFY(claimed.isAccepted());
        QTest::keyClick(run.panel->field(), Qt::Key_Escape);
        QKeyEvent free(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        free.ignore();
        QCoreApplication::sendEvent(run.panel->field(), &free);
        QVERIFY(!free.isAccepted()); // an empty field leaves Esc to the window
    }

    void aClickChoosesAndCtrlClickAdds()
    {
        Searching run;
        QVERIFY(run.start(m_fixture));
        run.type(QStringLiteral("biceps"));
        QListWidget* list = run.panel->results();
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(
          list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(selectedObjects(run.scene()), (std::vector<int32_t>{ kBiceps }));

        run.type(QStringLiteral("Oberschenkelknochen")); // German name of the femur
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(list->viewport(),
                          Qt::LeftButton,
                          Qt::ControlModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(selectedObjects(run.scene()), (std::vector<int32_t>{ kFemur, kBiceps }));
    }

    void unknownNamesLeaveAHintAndStructuresOutsideTheViewAreLoaded()
    {
        Searching run;
        QVERIFY(run.start(m_fixture));
        run.type(QStringLiteral("xylophonus"));
        QVERIFY(run.panel->resultGroups().empty());
        QVERIFY(run.hint()->isVisible());
        QCOMPARE(run.hint()->text(), corvane::ui::uiText(corvane::strings::kNoStructureOfThatName));

        // Only the humeri stay in the view: choosing the femur loads it into the view,
        // selected alone, with the humeri as ghosts; one undo takes it out again.
        run.type(QStringLiteral("humerus"));
        QTest::keyClick(run.panel->field(), Qt::Key_Return);
        QVERIFY(run.document().RemoveGhosts());
        QCOMPARE(run.scene().LoadedCount(), 2);
        QSignalSpy chosen(run.panel.get(), &NSearchPanel::groupChosen);
        run.type(QStringLiteral("femur"));
        QCOMPARE(run.panel->resultGroups().size(), size_t(1));
        QTest::keyClick(run.panel->field(), Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QVERIFY(!run.hint()->isVisible());
        QCOMPARE(run.scene().LoadedCount(), 3);
        QCOMPARE(selectedObjects(run.scene()), (std::vector<int32_t>{ kFemur }));
        QVERIFY(run.document().Undo());
        QCOMPARE(run.scene().LoadedCount(), 2);
    }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_search_panel.moc"

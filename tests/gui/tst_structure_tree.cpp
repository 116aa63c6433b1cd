// The structure tree page driven as a user drives it in the running program: the entries
// a scene gives, clicks on entries and on the tree bar's buttons, single mode, the side
// menu, the Latin-names button and the check boxes following the document.
#include "names/NameSettings.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "navigation/NStructureTree.h"
#include "ui/app/DlgSettingsSheetFrame.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/names/DlgSettingsLatin2.h"
#include "ui/navigation/DlgPageTree.h"
#include "ui/navigation/NTreeBar.h"
#include "views/MainViewCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "RunningProgram.h"

using corvane::NTreeKind;
using corvane::ui::DlgPageTree;
namespace cmd = corvane::cmd;

namespace
{
// Paired bones on their sides (the model's x axis points to the body's left), two
// vertebrae on the midline and a muscle on the left.
std::vector<corvane::test::FixtureBox> treeBoxes()
{
    return {
        { u"O. humerus 1", 2, { 0.3f, 0.0f, 0.0f }, 0.1f },
        { u"O. humerus 2", 2, { -0.3f, 0.0f, 0.0f }, 0.1f },
        { u"O. femur 1", 2, { 0.2f, -0.35f, 0.0f }, 0.1f },
        { u"O. vertebrae cervicis 1", 2, { 0.0f, 0.2f, 0.0f }, 0.05f },
        { u"O. vertebrae cervicis 2", 2, { 0.0f, 0.1f, 0.0f }, 0.05f },
        { u"M. biceps brachii 1", 16, { 0.3f, 0.1f, 0.0f }, 0.08f },
    };
}

// Wraps the running program with shortcuts into its structure tree page; each accessor asks the
// frame again on every call, so nothing is cached between steps of a test.
struct Running : corvane::test::RunningProgram
{
    DlgPageTree* page() const
    {
        return frame()->treePage();
    }
    QTreeWidget* tree() const
    {
        return page()->treeWidget();
    }
    QToolButton* button(int command) const
    {
        return page()->treeBar()->button(command);
    }
    // The entry of the first node of a kind and number.
    QTreeWidgetItem* item(NTreeKind kind, int32_t number) const
    {
        // A node's position in Nodes() is the index that itemOf takes, so the loop's counter maps
        // straight to the entry.
        const auto& nodes = page()->structure().Nodes();
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            if (nodes[i].kind == kind && nodes[i].number == number)
            {
                return page()->itemOf(static_cast<int32_t>(i));
            }
        }
        // No node of that kind and number gives a null entry.
        return nullptr;
    }
    QTreeWidgetItem* memberOf(const std::u16string& name) const
    {
        // A member's number is the object's loaded index in the scene, found by its name.
        return item(NTreeKind::Member, corvane::test::loadedObjectNamed(scene(), name));
    }
    QTreeWidgetItem* groupOf(const std::u16string& name) const
    {
        // A group's number is the document's group of that loaded object, so both humeri give the
        // same group entry.
        return item(NTreeKind::Group,
                    document().GroupOf(corvane::test::loadedObjectNamed(scene(), name)));
    }
    bool selected(const std::u16string& name) const
    {
        // Any non-zero selection value counts as selected.
        return scene().selection.Get(corvane::test::loadedObjectNamed(scene(), name)) != 0;
    }
    // A left click in the middle of the entry's label.
    void click(QTreeWidgetItem* item) const
    {
        // visualItemRect only gives a rectangle inside the viewport for an entry that is scrolled
        // into view, so the scroll comes first or the click could miss.
        tree()->scrollToItem(item);
        const QRect r = tree()->visualItemRect(item);
        // The click lands 8 pixels inside the label's right edge, away from the check box and the
        // branch decoration at its left, which behave differently.
        QTest::mouseClick(
          tree()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 8, r.center().y()));
    }
    // Every entry's check box, in display order.
    QList<bool> checks() const
    {
        QList<bool> states;
        for (size_t i = 0; i < page()->structure().Nodes().size(); ++i)
        {
            // Every node is expected to have an entry; only column 0 carries the check box.
            states << (page()->itemOf(static_cast<int32_t>(i))->checkState(0) == Qt::Checked);
        }
        return states;
    }
    uint64_t serial() const
    {
        // The history serial rises by one for each undo step, which lets the tests prove that one
        // click or one button makes exactly one step.
        return document().History().CurrentSerial();
    }
};

// Only column 0 is read, which is where the entries' names are shown.
QStringList topLevelTexts(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
    {
        texts << tree->topLevelItem(i)->text(0);
    }
    return texts;
}
} // namespace

class TestStructureTree : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture{ treeBoxes() };

  public:
    // Qt Test calls initMain before the application object exists, so OpenGL is prepared before
    // any window is made.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void init()
    {
        // Removing the saved last view makes every test a first start, which selects everything.
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
    }

    void listsTheSystemsGroupsAndMembersOfTheScene()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QVERIFY(run.page() != nullptr);
        QVERIFY(run.page()->isVisible());
        // The bones share the second field 2 and the muscle alone has 16; they show as two
        // top-level entries.
        QCOMPARE(topLevelTexts(run.tree()),
                 QStringList({ corvane::ui::uiText(329), corvane::ui::uiText(335) }));
        QVERIFY(run.tree()->topLevelItem(0)->font(0).bold());
        QVERIFY(run.tree()->topLevelItem(0)->isExpanded());
        // Bones: femur alone, the humeri with their sides, the vertebrae without.
        QTreeWidgetItem* bones = run.tree()->topLevelItem(0);
        // The three bone groups: the two humeri in one, the two vertebrae in another, the femur on
        // its own.
        QCOMPARE(bones->childCount(), 3);
        // A group with a single object shows no member entries under it.
        QCOMPARE(run.groupOf(u"O. femur 1")->childCount(), 0);
        // The first humerus sits at x = 0.3, on the body's left, so it gets the left label; the
        // second, at x = -0.3, gets the right one.
        QCOMPARE(run.memberOf(u"O. humerus 1")->text(0), QStringLiteral("humerus - L"));
        QCOMPARE(run.memberOf(u"O. humerus 2")->text(0), QStringLiteral("humerus - R"));
        QCOMPARE(run.memberOf(u"O. vertebrae cervicis 1")->text(0),
                 QStringLiteral("vertebrae cervicis 1"));
        QVERIFY(!run.memberOf(u"O. humerus 1")->icon(0).isNull());
        // The first start selects everything.
        QVERIFY(!run.checks().contains(false));
        // With everything selected, select-all has nothing to do and is disabled.
        QVERIFY(!run.button(cmd::kTreeSelectAll)->isEnabled());
        QVERIFY(run.button(cmd::kTreeSelectNone)->isEnabled());
    }

    void aClickOnAMemberSwitchesItAndASecondBringsItBack()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QTreeWidgetItem* left = run.memberOf(u"O. humerus 1");
        QTreeWidgetItem* group = run.groupOf(u"O. humerus 1");
        const uint64_t before = run.serial();

        run.click(left);
        QVERIFY(!run.selected(u"O. humerus 1"));
        QVERIFY(run.selected(u"O. humerus 2"));
        // Unselecting one member is a single history step.
        QCOMPARE(run.serial(), before + 1);
        QCOMPARE(left->checkState(0), Qt::Unchecked);
        // The right humerus is still selected.
        QCOMPARE(group->checkState(0), Qt::Checked);
        QVERIFY(run.button(cmd::kTreeSelectAll)->isEnabled());

        run.click(left);
        QVERIFY(run.selected(u"O. humerus 1"));
        QCOMPARE(run.serial(), before + 2);
        QCOMPARE(left->checkState(0), Qt::Checked);

        // A group switches all its objects; an undo brings them back, boxes and all.
        run.click(group);
        QVERIFY(!run.selected(u"O. humerus 1"));
        QVERIFY(!run.selected(u"O. humerus 2"));
        QCOMPARE(group->checkState(0), Qt::Unchecked);
        QVERIFY(run.document().Undo());
        // The entries stay: only their boxes change.
        QCOMPARE(run.page()->itemOf(run.page()->nodeOf(group)), group);
        QCOMPARE(group->checkState(0), Qt::Checked);
        QCOMPARE(left->checkState(0), Qt::Checked);
    }

    void theExpandButtonOnlyOpensAndClosesAndTheSpaceBarSwitches()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QTreeWidgetItem* group = run.groupOf(u"O. humerus 1");
        QVERIFY(!group->isExpanded());
        const QRect r = run.tree()->visualItemRect(group);
        const uint64_t before = run.serial();
        // Half an indentation left of the label is the branch decoration, which only opens the
        // group.
        QTest::mouseClick(run.tree()->viewport(),
                          Qt::LeftButton,
                          {},
                          QPoint(r.left() - run.tree()->indentation() / 2, r.center().y()));
        QVERIFY(group->isExpanded());
        // Opening is not a history step and changes no check box.
        QCOMPARE(run.serial(), before);
        QVERIFY(!run.checks().contains(false));

        // The space bar switches the current entry, as a click on it would.
        run.tree()->setCurrentItem(group);
        QTest::keyClick(run.tree(), Qt::Key_Space);
        QCOMPARE(run.serial(), before + 1);
        QVERIFY(!run.selected(u"O. humerus 1"));
        QCOMPARE(group->checkState(0), Qt::Unchecked);
    }

    void singleModeLeavesTheClickedItemAloneSelected()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QTest::mouseClick(run.button(cmd::kTreeSingleMode), Qt::LeftButton);
        QVERIFY(run.page()->singleMode());
        QVERIFY(run.button(cmd::kTreeSingleMode)->isChecked());
        run.click(run.groupOf(u"O. vertebrae cervicis 1"));
        const auto& selection = run.scene().selection;
        // Single mode leaves only the clicked group's two vertebrae selected out of six objects.
        QCOMPARE(selection.CountNonZero(), 2);
        QVERIFY(run.selected(u"O. vertebrae cervicis 1"));
        QVERIFY(run.selected(u"O. vertebrae cervicis 2"));
        // The side menu offers nothing in single mode.
        std::unique_ptr<QMenu> menu(run.page()->makeSideMenu(run.tree()->topLevelItem(0)));
        QVERIFY(menu != nullptr);
        // All three entries of the side menu are present but disabled.
        QCOMPARE(menu->actions().size(), 3);
        for (const QAction* action : menu->actions())
        {
            QVERIFY(!action->isEnabled());
        }
    }

    void selectAllAndNoneFollowTheSelection()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QTest::mouseClick(run.button(cmd::kTreeSelectNone), Qt::LeftButton);
        // QTRY_COMPARE keeps processing events until the selection catches up with the button.
        QTRY_COMPARE(run.scene().selection.CountNonZero(), 0);
        QVERIFY(!run.checks().contains(true));
        QVERIFY(!run.button(cmd::kTreeSelectNone)->isEnabled());
        QVERIFY(run.button(cmd::kTreeSelectAll)->isEnabled());
        QTest::mouseClick(run.button(cmd::kTreeSelectAll), Qt::LeftButton);
        // Select-all selects every loaded object, six here.
        QTRY_COMPARE(run.scene().selection.CountNonZero(), run.scene().LoadedCount());
        QVERIFY(!run.checks().contains(false));
        QVERIFY(!run.button(cmd::kTreeSelectAll)->isEnabled());
        // Invert swaps them all in one step.
        const uint64_t before = run.serial();
        QTest::mouseClick(run.button(cmd::kTreeInvert), Qt::LeftButton);
        // Inverting a full selection leaves none, in one history step.
        QCOMPARE(run.scene().selection.CountNonZero(), 0);
        QCOMPARE(run.serial(), before + 1);
    }

    void theSideMenuHidesTheLeftMembers()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        QTreeWidgetItem* bones = run.tree()->topLevelItem(0);
        const QRect r = run.tree()->visualItemRect(bones);
        // Emitting the signal directly opens the side menu at the entry without a real right
        // click; the menu is then found by its object name.
        emit run.tree()->customContextMenuRequested(r.center());
        auto* menu = run.page()->findChild<QMenu*>(QStringLiteral("TreeSideMenu"));
        QVERIFY(menu != nullptr);
        QTRY_VERIFY(menu->isVisible());
        const QString hide = corvane::ui::uiText(corvane::strings::kHide);
        QCOMPARE(menu->actions().at(0)->text(),
                 hide + corvane::ui::uiText(corvane::strings::kLeft));
        QCOMPARE(menu->actions().at(2)->text(),
                 hide + corvane::ui::uiText(corvane::strings::kMiddle));
        menu->actions().at(0)->trigger();
        // Closing the menu after the trigger keeps it from lingering into the checks that follow.
        menu->close();
        QVERIFY(!run.selected(u"O. humerus 1"));
        // The femur at x = 0.2 is on the left too, so it is hidden with the left humerus; the
        // midline vertebrae at x = 0 stay.
        QVERIFY(!run.selected(u"O. femur 1"));
        QVERIFY(run.selected(u"O. humerus 2"));
        QVERIFY(run.selected(u"O. vertebrae cervicis 1"));
        // The biceps is on the left as well but lives under the other top-level entry, which this
        // menu does not touch.
        QVERIFY(run.selected(u"M. biceps brachii 1")); // a muscle is no bone
        QCOMPARE(run.memberOf(u"O. humerus 1")->checkState(0), Qt::Unchecked);
    }

    void theLatinNamesButtonRenamesTheGroups()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        const QString translated = run.groupOf(u"O. humerus 1")->text(0);
        QCOMPARE(translated, QStringLiteral("Humerus"));
        QTest::mouseClick(run.button(cmd::kTreeLatinNames), Qt::LeftButton);
        // The Latin-names button stores 0 for the group names setting.
        QCOMPARE(corvane::ReadNameSetting(run.config, corvane::NameSetting::GroupNames), 0);
        QVERIFY(run.button(cmd::kTreeLatinNames)->isChecked());
        QCOMPARE(run.groupOf(u"O. humerus 1")->text(0), QStringLiteral("humerus"));
        // The preferences' Latin page changes the setting: the tree follows at once.
        run.frame()->ShowPreferences();
        corvane::ui::DlgSettingsLatin2* latin = run.frame()->preferencesWindow()->latinPage();
        QCOMPARE(latin->groupNamesList()->currentIndex(), 0);
        // Choosing index 1 on the preferences page stores 1, gives the groups their translated
        // names back and unchecks the tree bar's button.
        latin->groupNamesList()->setCurrentIndex(1);
        QCOMPARE(corvane::ReadNameSetting(run.config, corvane::NameSetting::GroupNames), 1);
        QCOMPARE(run.groupOf(u"O. humerus 1")->text(0), translated);
        QVERIFY(!run.button(cmd::kTreeLatinNames)->isChecked());
    }

    void takesASearchFieldAndScrollsToAGroup()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        auto* field = new QLineEdit;
        run.page()->setSearchWidget(field);
        QCOMPARE(run.page()->searchWidget(), field);
        QVERIFY(field->isVisible());
        // The search field sits below the tree bar's top edge and above the tree.
        QVERIFY(field->geometry().bottom() < run.tree()->geometry().top());
        QVERIFY(field->geometry().top() > run.page()->treeBar()->geometry().top());
        const int32_t group =
          run.document().GroupOf(corvane::test::loadedObjectNamed(run.scene(), u"O. humerus 2"));
        // Scrolling to a group makes its entry current and opens its parent, which starts closed.
        run.page()->scrollToGroup(group);
        QCOMPARE(run.tree()->currentItem(), run.groupOf(u"O. humerus 2"));
        QVERIFY(run.groupOf(u"O. humerus 2")->parent()->isExpanded());
        // A null widget removes the search field again.
        run.page()->setSearchWidget(nullptr);
        QVERIFY(run.page()->searchWidget() == nullptr);
    }
};

QTEST_MAIN(TestStructureTree)
#include "tst_structure_tree.moc"

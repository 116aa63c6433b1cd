// The main view's context menus, its name box, saving the view and the label tools that
// edit labels already placed: dragging a comment label and moving a label's anchor.
#include "model/NMesh.h"
#include "ui/views/DlgAnnotation.h"
#include "views/MainViewCommands.h"
#include "views/ViewFile.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "RunningProgram.h"

#include <algorithm>

using corvane::NLabel;
using corvane::test::click;
using corvane::test::loadedObjectNamed;
using corvane::test::RunningProgram;
using corvane::test::screenPointOf;

namespace
{
// Every item of a menu, submenus flattened in place, as "text" with a trailing "|off"
// when disabled; separators and submenu captions as "-" and "[caption]".
QStringList itemsOf(const QMenu* menu)
{
    // Flattened in menu order, so comparing the whole list checks each item's order and enabled
    // state as well as its text.
    QStringList items;
    for (QAction* action : menu->actions())
    {
        if (action->isSeparator())
        {
            items << QStringLiteral("-");
        }
        else if (action->menu() != nullptr)
        {
            items << QLatin1Char('[') + action->text() + QLatin1Char(']');
            // The recursion puts a submenu's items right after its caption. The "View Direction"
            // submenu therefore becomes "[View Direction]", "anterior\tF8", and so on, inline in
            // the expected lists.
            items << itemsOf(action->menu());
        }
        else
        {
            // Only leaf items get the "|off" mark. The key hint is part of the action text after a
            // tab, so it is compared along with the name.
            items << action->text() + (action->isEnabled() ? QString() : QStringLiteral("|off"));
        }
    }
    return items;
}

// Returns the first action below the menu whose text starts with prefix, or nullptr. findChildren
// searches the whole object tree by default, so submenu items are found too. A prefix such as
// "Save View" matches "Save View...\tCtrl+S".
QAction* itemNamed(const QMenu* menu, const QString& prefix)
{
    for (QAction* action : menu->findChildren<QAction*>())
    {
        if (action->text().startsWith(prefix))
        {
            return action;
        }
    }
    return nullptr;
}

// A comment label placed by the user with Alt+O and confirmed in its editor.
bool placeComment(RunningProgram& run, QPoint at)
{
    // Counting before placing lets the final check prove that this placement added exactly one
    // label, not merely that one exists.
    const int before = run.scene().view.labels.Count();
    QTest::keyClick(run.view(), Qt::Key_O, Qt::AltModifier);
    click(run.view(), at);
    // The editor appears only after the click is handled. qWaitFor keeps the event loop running
    // until the editor exists or the default timeout passes; a timeout means the placement failed.
    if (!QTest::qWaitFor([&] { return run.view()->labelEditor() != nullptr; }))
    {
        return false;
    }
    // Accepting the editor is what commits the label and raises the count.
    run.view()->labelEditor()->accept();
    // The result also needs run.activate() to succeed; && skips it when the count check already
    // failed.
    return run.scene().view.labels.Count() == before + 1 && run.activate();
}
} // namespace

// Each test starts its own RunningProgram on the shared fixture. init() clears the last-view file
// and the local views folder before every test, so saves made by one test do not change what the
// next one loads.
class TestMainViewMenus : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    // QTEST_MAIN calls initMain before the application object is built, which is why the OpenGL
    // preparation happens here.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void init()
    {
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
        // LocalViewsFolder(0) is the folder the save dialog starts in. Deleting it lets the save
        // test check that the folder is created again.
        QDir(QString::fromStdString(corvane::NFolders(m_fixture.folders()).LocalViewsFolder(0)))
          .removeRecursively();
    }

    // The rows cross a model view with a picture view, each with the image export handler either
    // connected or not.
    void theContextMenuHasEveryItemWithItsKeyHint_data()
    {
        QTest::addColumn<bool>("imageView");
        QTest::addColumn<bool>("imageExport");
        QTest::addColumn<QStringList>("items");
        const QStringList labels{ QStringLiteral("New Pointer Label\tAlt+A"),
                                  QStringLiteral("New Circle Label\tAlt+Q"),
                                  QStringLiteral("New Comment Label\tAlt+O") };
        // The model view wraps the shared label items with the View Direction submenu and the name
        // switch; the picture view has neither.
        const QStringList model = QStringList{ QStringLiteral("[View Direction]"),
                                               QStringLiteral("anterior\tF8"),
                                               QStringLiteral("dexter\tF9"),
                                               QStringLiteral("posterior\tF10"),
                                               QStringLiteral("sinister\tF11"),
                                               QStringLiteral("superior\tF12"),
                                               QStringLiteral("inferior\tF2"),
                                               QStringLiteral("Home\tHome"),
                                               QStringLiteral("-") } +
                                  labels +
                                  QStringList{ QStringLiteral("-"),
                                               QStringLiteral("Hide name"),
                                               QStringLiteral("Save View...\tCtrl+S") };
        const QStringList image =
          labels + QStringList{ QStringLiteral("-"), QStringLiteral("Save View...\tCtrl+S") };
        // The export item always comes last and differs between rows only in being enabled, so
        // each row appends exactly one of these two strings.
        const QString exportOff = QStringLiteral("Save as Image...|off");
        const QString exportOn = QStringLiteral("Save as Image...");
        QTest::newRow("model") << false << false << (model + QStringList{ exportOff });
        QTest::newRow("model, image export connected")
          << false << true << (model + QStringList{ exportOn });
        QTest::newRow("picture") << true << false << (image + QStringList{ exportOff });
        QTest::newRow("picture, image export connected")
          << true << true << (image + QStringList{ exportOn });
    }

    void theContextMenuHasEveryItemWithItsKeyHint()
    {
        QFETCH(bool, imageView);
        QFETCH(bool, imageExport);
        QFETCH(QStringList, items);
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        if (imageView)
        {
            // The current view state is copied, given the image-view flag, and set back as
            // current. This is what switches the menu to its picture form.
            corvane::NViewState picture = run.scene().view;
            picture.flags |= corvane::NViewState::kFlagImageView;
            run.document().SetCurrentView(picture);
        }
        // The main window connects the image export; a view without one disables it.
        int exports = 0;
        if (imageExport)
        {
            // Counting triggers lets the test prove that the menu item calls the connected handler
            // exactly once.
            run.view()->setSaveImageHandler([&exports] { ++exports; });
        }
        else
        {
            // An empty handler means no export is connected, which gives the disabled "|off" item.
            run.view()->setSaveImageHandler({});
        }
        std::unique_ptr<QMenu> menu(run.view()->createContextMenu(nullptr));
        QCOMPARE(itemsOf(menu.get()), items);
        if (imageExport)
        {
            itemNamed(menu.get(), QStringLiteral("Save as Image"))->trigger();
            QCOMPARE(exports, 1);
        }
    }

    void theNameSwitchShowsAndHidesTheNameBox()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        auto* view = run.view();
        // The model point (0, -0.35, 0) is projected to the screen; clicking there picks the
        // femur.
        click(view, screenPointOf(view, { 0.0, -0.35, 0.0 }));
        QCOMPARE(view->shownName(), QStringLiteral("Femur (femur)"));
        auto* box = view->findChild<QLabel*>();
        QVERIFY(box != nullptr);
        // The name box sits at a fixed place, (50, 4), in view coordinates.
        QCOMPARE(box->pos(), QPoint(50, 4));

        std::unique_ptr<QMenu> menu(view->createContextMenu(nullptr));
        itemNamed(menu.get(), QStringLiteral("Hide name"))->trigger();
        QVERIFY(!view->showsName());
        QVERIFY(view->shownName().isEmpty());
        // Hiding the name does not drop the pick: pickedObject stays at zero or above.
        QVERIFY(view->pickedObject() >= 0);
        // Picking another structure keeps the box hidden until names are shown again.
        click(view, screenPointOf(view, { 0.3, 0.0, 0.0 }));
        QVERIFY(view->shownName().isEmpty());
        // A new menu is needed because the item's text toggles. After hiding, only "Show name"
        // exists.
        menu.reset(view->createContextMenu(nullptr));
        QVERIFY(itemNamed(menu.get(), QStringLiteral("Hide name")) == nullptr);
        itemNamed(menu.get(), QStringLiteral("Show name"))->trigger();
        QVERIFY(view->showsName());
        QVERIFY(view->shownName().startsWith(QStringLiteral("Humerus")));

        // Escape hides the box and drops the pick.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(view->shownName().isEmpty());
        QCOMPARE(view->pickedObject(), -1);
    }

    void saveViewAsksForANameOnceThenSavesInPlace()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        const QString views =
          QString::fromStdString(corvane::NFolders(m_fixture.folders()).LocalViewsFolder(0));
        // Records every folder the chooser is opened on. The test can then count how often the
        // user was asked and check where the dialog started.
        QStringList asked;
        QString answer;
        run.frame()->setViewPathChooser(
          [&](const QString& folder)
          {
              asked << folder;
              return answer;
          });

        // Cancelled: nothing is written and the view stays as it was.
        QTest::keyClick(run.view(), Qt::Key_Z, Qt::AltModifier);
        // Alt+Z changes the view and puts the '*' mark in the title. The later checks expect the
        // mark to go away only after a successful save.
        QVERIFY(run.title().contains(QLatin1Char('*')));
        QTest::keyClick(run.view(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, QStringList{ views });
        QVERIFY(QDir(views).exists()); // made for the dialog to start in
        QVERIFY(run.title().contains(QLatin1Char('*')));

        // A name without extension gets ".set"; the title shows the name, unmodified.
        answer = views + QStringLiteral("arm");
        QTest::keyClick(run.view(), Qt::Key_S, Qt::ControlModifier);
        // The answer "arm" gains ".set", giving views + "arm.set".
        const QString file = views + QStringLiteral("arm.set");
        QVERIFY(QFile::exists(file));
        // The title shows the base name with no extension and no '*'.
        QCOMPARE(run.title(), QStringLiteral("arm - Corvane"));
        QCOMPARE(run.scene().view.path, file.toStdString());

        // The next save goes to the same file without asking, from the key or the menu.
        QTest::keyClick(run.view(), Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(run.title(), QStringLiteral("arm* - Corvane"));
        std::unique_ptr<QMenu> menu(run.view()->createContextMenu(nullptr));
        itemNamed(menu.get(), QStringLiteral("Save View"))->trigger();
        // QTRY_COMPARE polls with the event loop running, in case the menu's save finishes after
        // trigger() returns.
        QTRY_COMPARE(run.title(), QStringLiteral("arm - Corvane"));
        // The count is still two: the cancelled save and the named one. The third save reused
        // view.path without asking.
        QCOMPARE(asked.size(), 2);
        corvane::NViewState read;
        QVERIFY(corvane::LoadView(read, file.toStdString()));
        // The file read back must agree with the document's colourised state, so the save writes
        // that flag.
        QCOMPARE(read.HasFlag(corvane::NViewState::kFlagColourised), run.document().IsColourised());
        QVERIFY(run.sink.texts.isEmpty());
    }

    void aFailedSaveIsReportedAndKeepsTheViewModified()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        QTemporaryDir scratch;
        // A plain file whose path is then used as a folder, so writing "view.set" under it cannot
        // succeed.
        QFile blocker(scratch.filePath(QStringLiteral("a file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        run.frame()->setViewPathChooser(
          [&](const QString&) { return blocker.fileName() + QStringLiteral("/view.set"); });
        QTest::keyClick(run.view(), Qt::Key_Z, Qt::AltModifier);
        QVERIFY(!run.frame()->saveCurrentView());
        // Exactly one message is shown, with the generic error text.
        QCOMPARE(run.sink.texts, QStringList{ QStringLiteral("Error Saving View.") });
        QVERIFY(run.title().contains(QLatin1Char('*')));
        // The path stays empty: a failed save does not take on the chosen file.
        QCOMPARE(run.scene().view.path, std::string());
    }

    void theViewOfTheLastCloseIsNeverSavedOverTheLastViewFile()
    {
        {
            // Closing the first program writes the last-view file. Its scope ends it before the
            // second one starts.
            RunningProgram first;
            QVERIFY(first.start(m_fixture));
            first.frame()->close();
        }
        const QString last = QString::fromStdString(m_fixture.lastViewPath());
        QFile file(last);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        // The second program opens the last view, so the current path is the last-view file
        // itself.
        QCOMPARE(run.scene().view.path, last.toStdString());
        int asked = 0;
        run.frame()->setViewPathChooser(
          [&](const QString&)
          {
              ++asked;
              return QString();
          });
        QTest::keyClick(run.view(), Qt::Key_Z, Qt::AltModifier);
        QTest::keyClick(run.view(), Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S still asks for a name even though the view has a path, because that path is the
        // last-view file.
        QCOMPARE(asked, 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Identical bytes show that the cancelled save wrote nothing over the last view.
        QCOMPARE(file.readAll(), before);
    }

    void draggingACommentLabelMovesItAndUndoMovesItBack()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        auto* view = run.view();
        const QSize size = view->size();
        QVERIFY(placeComment(run, QPoint(size.width() / 4, size.height() / 4)));
        const NLabel placed = run.scene().view.labels[0];
        // Screen centre of label 0's box, or empty when the box is not drawn; dragging starts
        // here.
        const std::optional<QPoint> grip = corvane::test::labelBoxCentre(view, 0);
        QVERIFY(grip.has_value());
        // The history serial before the drag; each recorded edit raises it by one.
        const uint64_t serial = run.document().History().CurrentSerial();

        // Screen labels keep their place in units of the view's shorter side.
        const int unit = std::min(size.width(), size.height());
        // For an 800x600 view, unit is 600 and the offset is (150, 75). In label units that is
        // (0.25, 0.125), the amounts checked below.
        const QPoint offset(unit / 4, unit / 8);
        QTest::mousePress(view, Qt::LeftButton, {}, *grip);
        // Pressing on a comment label's box switches to the screen-label drag tool before any
        // move.
        QCOMPARE(view->toolMode(), corvane::kToolDragScreenLabel);
        QTest::mouseMove(view, *grip + offset / 2);
        QTest::mouseMove(view, *grip + offset);
        // It follows the mouse while dragged, and nothing is recorded yet.
        QVERIFY(std::abs(run.scene().view.labels[0].anchor[0] - placed.anchor[0] - 0.25) < 0.01);
        QCOMPARE(run.document().History().CurrentSerial(), serial);
        QTest::mouseRelease(view, Qt::LeftButton, {}, *grip + offset);
        // Lets the release finish its handling before the tool mode and the history are checked.
        QCoreApplication::processEvents();
        QCOMPARE(view->toolMode(), corvane::kToolNormal);
        const NLabel& moved = run.scene().view.labels[0];
        // Offsets from the centre in units of the shorter side (y down).
        QVERIFY(std::abs(moved.anchor[0] - placed.anchor[0] - 0.25) < 0.01);
        QVERIFY(std::abs(moved.anchor[1] - placed.anchor[1] - 0.125) < 0.01);
        // The whole drag is recorded as one entry, not one per mouse move.
        QCOMPARE(run.document().History().CurrentSerial(), serial + 1);
        const std::optional<QPoint> dropped = corvane::test::labelBoxCentre(view, 0);
        QVERIFY(dropped.has_value());
        // The redrawn box lies within 2 pixels of the drop point, allowing for rounding between
        // pixels and label units.
        QVERIFY((*dropped - (*grip + offset)).manhattanLength() <= 2);
        // The camera stayed where it was: the drag moved the label only.
        QVERIFY(run.scene().view.camera.transform.rotation == corvane::StandardOrientation(0));

        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(run.scene().view.labels[0].anchor == placed.anchor);
        // Undo restores the anchor exactly, so the box is drawn back on the very pixel it started
        // from.
        QCOMPARE(corvane::test::labelBoxCentre(view, 0), grip);

        // A click on it without moving selects it and records nothing.
        const uint64_t undone = run.document().History().CurrentSerial();
        click(view, *grip);
        // The click marks the label as selected (marked is 1) without adding a history entry.
        QCOMPARE(int(run.scene().view.labels[0].marked), 1);
        QCOMPARE(run.document().History().CurrentSerial(), undone);
    }

    void aLabelsAnchorMovesToAnotherStructure()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        auto* view = run.view();
        const QPoint onFemur = screenPointOf(view, { 0.0, -0.35, 0.0 });
        // Alt+A starts a pointer label. It is placed by two clicks: one on the femur, then one 100
        // pixels right and 30 up from it.
        QTest::keyClick(view, Qt::Key_A, Qt::AltModifier);
        click(view, onFemur);
        click(view, onFemur + QPoint(100, -30));
        QCOMPARE(run.scene().view.labels.Count(), 1);
        const NLabel placed = run.scene().view.labels[0];

        // Esc leaves the label where it was, unhighlighted.
        QVERIFY(view->startMovingLabelPoint(0));
        QCOMPARE(view->toolMode(), corvane::kToolMoveLabelPoint);
        QVERIFY(run.scene().view.labels[0].style.flags & corvane::NLabelStyle::kHighlighted);
        QTest::keyClick(view, Qt::Key_Escape);
        // Escape restores the label unchanged, its highlight flag included, since the whole label
        // is compared.
        QVERIFY(run.scene().view.labels[0] == placed);
        QCOMPARE(view->toolMode(), corvane::kToolNormal);

        // The editor's "Move" confirms the edit and the next press sets the anchor.
        const std::optional<QPoint> box = corvane::test::labelBoxCentre(view, 0);
        QVERIFY(box.has_value());
        QTest::mouseDClick(view, Qt::LeftButton, {}, *box);
        QTRY_VERIFY(view->labelEditor() != nullptr);
        // The editor's move button is found by its object name, "movePoint", not by its text.
        view->labelEditor()->findChild<QPushButton*>(QStringLiteral("movePoint"))->click();
        QCOMPARE(view->labelPointBeingMoved(), 0);
        // activate must succeed before the next click, which is expected to set the new anchor.
        QVERIFY(run.activate());
        const uint64_t serial = run.document().History().CurrentSerial();
        click(view, screenPointOf(view, { 0.3, 0.0, 0.0 }));
        QCOMPARE(view->toolMode(), corvane::kToolNormal);
        const NLabel& moved = run.scene().view.labels[0];
        // The anchor is stored in model coordinates: within 0.05 of the clicked point (0.3, 0, 0).
        QVERIFY(std::abs(moved.anchor[0] - 0.3) < 0.05 && std::abs(moved.anchor[1]) < 0.05);
        const int humerus = loadedObjectNamed(run.scene(), u"O. humerus 2");
        // objectIndex holds the catalog index of the loaded humerus, not its loaded index.
        QCOMPARE(int(moved.objectIndex), run.scene().CatalogIndex(humerus));
        // The text and the box stay: only the point the label refers to moved.
        QVERIFY(moved.style.textLines == placed.style.textLines);
        QVERIFY(moved.labelPoint == placed.labelPoint);
        QCOMPARE(moved.style.flags & corvane::NLabelStyle::kHighlighted, 0u);
        // Moving the anchor is one history entry, which Ctrl+Z then undoes.
        QCOMPARE(run.document().History().CurrentSerial(), serial + 1);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(run.scene().view.labels[0].anchor == placed.anchor);

        // Comment labels have no anchor on the model.
        QVERIFY(placeComment(run, QPoint(40, 40)));
        // Index 1 is the comment label just placed, so the move tool refuses it.
        QVERIFY(!view->startMovingLabelPoint(1));
    }

    void aDoubleClickOnALabelOpensItsEditor()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        auto* view = run.view();
        QVERIFY(placeComment(run, QPoint(60, 60)));
        QVERIFY(placeComment(run, QPoint(300, 300)));
        const std::optional<QPoint> second = corvane::test::labelBoxCentre(view, 1);
        QVERIFY(second.has_value());
        QTest::mouseDClick(view, Qt::LeftButton, {}, *second);
        QTRY_VERIFY(view->labelEditor() != nullptr);
        // The double click opened the editor of the second label, the one under the cursor, not
        // the first.
        QCOMPARE(view->labelEditor()->labelIndex(), 1);
        // Cancelling the editor of a label that was there keeps it.
        view->labelEditor()->reject();
        // Both labels remain after the editor is cancelled.
        QCOMPARE(run.scene().view.labels.Count(), 2);
    }
};

QTEST_MAIN(TestMainViewMenus)
#include "tst_main_view_menus.moc"

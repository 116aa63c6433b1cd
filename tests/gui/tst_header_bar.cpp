// The master tool bar and the left bar's header driven as a user drives them: the
// buttons in their order, their states following the document and the main view, the
// drop-down menus, the direction name, the label-name setting and the icons.
#include "core/MemoryConfigStore.h"
#include "model/NMesh.h"
#include "render/CameraMath.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/NHeaderBar.h"
#include "ui/app/NHeaderBarLeft.h"
#include "ui/core/SharedImageList.h"
#include "ui/views/NTileView.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"
#include "views/NScene.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using corvane::ui::NHeaderBar;
using corvane::ui::NTileView;
namespace cmd = corvane::cmd;

namespace
{
// Wide enough for every button of the master tool bar.
struct Running : corvane::test::RunningProgram
{
    // Forwards to the base start with a fixed 800 by 500 window; each test checks the result with
    // QVERIFY before touching the bar.
    bool start(const corvane::test::GuiFixture& fixture)
    {
        return RunningProgram::start(fixture, QSize(800, 500));
    }
    // The bar comes from the running main frame, so it is only valid between a successful start
    // and the reset of the program.
    NHeaderBar* bar() const
    {
        return frame()->headerBar();
    }
    QToolButton* button(int id) const
    {
        return bar()->button(id);
    }
};

// The items of a menu as texts, "-" for a separator.
QStringList textsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
    {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Finds the item whose data holds the command id, skipping separators. Returns nullptr when no
// item carries the id, so a caller that triggers the result needs the item to be in the menu.
QAction* itemOf(const QMenu* menu, int command)
{
    for (QAction* action : menu->actions())
    {
        if (!action->isSeparator() && action->data().toInt() == command)
        {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class TestHeaderBar : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    // Removing the stored last view before every test makes each start a first start, which the
    // state test below depends on: everything selected and nothing to undo.
    void init()
    {
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
    }

    void theButtonsComeInTheirOrderWithIconsAndTooltips()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        // The order here is the order the bar reports and the left-to-right order of the buttons
        // on screen, checked through increasing x below.
        const QList<int> expected{ cmd::kColourise,
                                   cmd::kRemoveGhosts,
                                   cmd::kUndo,
                                   cmd::kRedo,
                                   cmd::kSaveView,
                                   cmd::kAutoFocus,
                                   cmd::kVerticalAxisOnly,
                                   cmd::kLabelsMenu,
                                   cmd::kLabelDisplayMenu,
                                   cmd::kDirectionsMenu,
                                   cmd::kHelpMenu };
        QCOMPARE(run.bar()->buttonIds(), expected);
        // Starting at -1 lets the first button sit at x = 0 and still pass the strictly-increasing
        // check.
        int previousX = -1;
        for (const int id : expected)
        {
            QToolButton* button = run.button(id);
            QVERIFY(button != nullptr);
            QVERIFY2(!button->icon().isNull(), qPrintable(QString::number(id)));
            // A command of the table has its text as the tooltip (79 characters at most).
            if (corvane::FindCommand(id) != nullptr)
            {
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(QString::number(id)));
            }
            // The 79-character bound is checked for every button, also those with no table command
            // whose tooltip may be empty.
            QVERIFY(button->toolTip().size() <= 79);
            QVERIFY2(button->x() > previousX, qPrintable(QString::number(id)));
            previousX = button->x();
        }
        // The button text and the tooltip differ here: "Color" on the button, "Colorize" as the
        // tip.
        QCOMPARE(run.button(cmd::kColourise)->text(), QStringLiteral("Color"));
        QCOMPARE(run.button(cmd::kColourise)->toolTip(), QStringLiteral("Colorize"));
        QCOMPARE(run.button(cmd::kAutoFocus)->toolTip(), QStringLiteral("Auto Focus"));
        QCOMPARE(run.button(cmd::kRemoveGhosts)->toolTip(), QStringLiteral("Remove Unselected"));
        QCOMPARE(run.button(cmd::kLabelsMenu)->toolTip(), QStringLiteral("Labels"));
        // The bar sits above the main view.
        QVERIFY(run.bar()->isVisible());
        // Both points are mapped into the main frame's coordinates, so the two y values are
        // comparable although the bar and the view have different parents.
        QVERIFY(run.bar()->mapTo(run.app->mainFrame(), QPoint(0, 0)).y() <
                run.view()->mapTo(run.app->mainFrame(), QPoint(0, 0)).y());
    }

    void theStatesFollowTheDocumentAndTheMainView()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        // The buttons are fetched once; their enabled and checked states are read again after each
        // step, so they must update in place.
        QToolButton* colour = run.button(cmd::kColourise);
        QToolButton* ghosts = run.button(cmd::kRemoveGhosts);
        QToolButton* undo = run.button(cmd::kUndo);
        QToolButton* redo = run.button(cmd::kRedo);
        QToolButton* autoFocus = run.button(cmd::kAutoFocus);
        QToolButton* axis = run.button(cmd::kVerticalAxisOnly);

        // A first start: everything selected, nothing to undo, frame-all clear.
        QVERIFY(!ghosts->isEnabled());
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QVERIFY(colour->isEnabled() && !colour->isChecked());
        QVERIFY(autoFocus->isChecked());
        QVERIFY(axis->isEnabled() && !axis->isChecked());

        // Switching to the femur alone leaves other objects unselected, which enables Remove
        // Unselected, and the switch is an undoable change, which enables Undo.
        const int femur = corvane::test::loadedObjectNamed(run.scene(), u"O. femur 1");
        QVERIFY(run.document().SwitchObjects(std::array{ femur }));
        QVERIFY(ghosts->isEnabled());
        QVERIFY(undo->isEnabled() && !redo->isEnabled());

        // Alt+Z turns colouring on; the Ctrl+Z that follows undoes it, which both clears the check
        // and makes Redo available, so colouring goes on the undo stack.
        QTest::keyClick(view, Qt::Key_Z, Qt::AltModifier);
        QVERIFY(colour->isChecked());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!colour->isChecked());
        QVERIFY(redo->isEnabled());

        // Pressing the buttons runs their commands; they show what the rows say.
        QTest::mouseClick(colour, Qt::LeftButton);
        QVERIFY(run.document().IsColourised());
        QVERIFY(colour->isChecked());
        QVERIFY(!redo->isEnabled()); // a new change drops what could be redone
        QTest::mouseClick(ghosts, Qt::LeftButton);
        // Removing the unselected objects brings the loaded count to 3; Undo below brings it back
        // to 4.
        QCOMPARE(run.scene().LoadedCount(), 3);
        QVERIFY(!ghosts->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(run.scene().LoadedCount(), 4);
        QVERIFY(redo->isEnabled());

        // Auto Focus is checked while the frame-all flag is clear: the click sets the flag and
        // clears the check, and Ctrl+Z restores both, so the flag change is undoable too.
        QTest::mouseClick(autoFocus, Qt::LeftButton);
        QVERIFY(run.scene().view.HasFlag(corvane::NViewState::kFlagFrameAll));
        QVERIFY(!autoFocus->isChecked());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!run.scene().view.HasFlag(corvane::NViewState::kFlagFrameAll));
        QVERIFY(autoFocus->isChecked());

        QTest::mouseClick(axis, Qt::LeftButton);
        QVERIFY(view->verticalAxisOnly());
        QVERIFY(axis->isChecked());

        // A picture has no colour sets and cannot be turned.
        corvane::NViewState picture = run.scene().view;
        picture.flags |= corvane::NViewState::kFlagImageView;
        run.document().SetCurrentView(picture);
        QVERIFY(!colour->isEnabled());
        QVERIFY(!axis->isEnabled());
        QVERIFY(run.button(cmd::kLabelsMenu)->isEnabled());
    }

    void theLabelsMenuFollowsTheNameModeAndTheLabels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("labelKinds");
        QTest::addColumn<QStringList>("tail");
        // Every row begins with the three New items and a separator; a tab separates an item's
        // text from its shortcut, as QAction text carries it.
        const QString news = QStringLiteral("New Pointer Label\tAlt+A|New Circle Label\tAlt+Q|"
                                            "New Comment Label|-|");
        // Joins the shared head with the row's own rest and splits on '|', so each "-" stands for
        // a separator in the list textsOf returns.
        const auto items = [&](const QString& rest) { return (news + rest).split(u'|'); };
        // Each mode leaves out its own propose item: mode 0 offers English and both, mode 1 Latin
        // and both, mode 2 English and Latin.
        QTest::newRow("Latin, no labels")
          << 0 << QList<int>{}
          << items(QStringLiteral("Propose English Names|Propose both|Show all labels"));
        QTest::newRow("translated, no labels")
          << 1 << QList<int>{}
          << items(QStringLiteral("Propose Latin Names|Propose both|Show all labels"));
        QTest::newRow("both, no labels")
          << 2 << QList<int>{}
          << items(QStringLiteral("Propose English Names|Propose Latin Names|Show all labels"));
        // By the row names kind 2 is a model label: it adds a separator, Hide all and Delete all
        // Labels; adding kind 1, a screen label, adds Delete all Comments as well.
        QTest::newRow("a model label")
          << 1 << QList<int>{ 2 }
          << items(QStringLiteral("Propose Latin Names|Propose both|-|Hide all\tAlt+E|"
                                  "Delete all Labels\tAlt+D|Show all labels"));
        QTest::newRow("model and screen labels")
          << 0 << QList<int>{ 2, 1 }
          << items(QStringLiteral("Propose English Names|Propose both|-|Hide all\tAlt+E|"
                                  "Delete all Labels\tAlt+D|Delete all Comments|Show all labels"));
    }

    void theLabelsMenuFollowsTheNameModeAndTheLabels()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, labelKinds);
        QFETCH(QStringList, tail);
        Running run;
        // The mode is written before start so the program reads it from the configuration when it
        // starts.
        run.config.WriteInt("language", "annoLang", static_cast<uint32_t>(mode));
        QVERIFY(run.start(m_fixture));
        corvane::NViewState view = run.scene().view;
        for (const int kind : labelKinds)
        {
            view.labels.Add(kind);
        }
        run.document().SetCurrentView(view);
        // openMenu returns the menu as it stands for the current view, so the labels added just
        // above must show in its items.
        QMenu* menu = run.bar()->openMenu(cmd::kLabelsMenu);
        QVERIFY(menu != nullptr);
        QCOMPARE(textsOf(menu), tail);
    }

    void menuItemsRunTheirCommands()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        // One screen label and one model label, so both the label and the comment delete items are
        // present.
        corvane::NViewState withLabels = run.scene().view;
        withLabels.labels.Add(corvane::NLabel::kScreen);
        withLabels.labels.Add(corvane::NLabel::kModel);
        run.document().SetCurrentView(withLabels);

        QMenu* labels = run.bar()->openMenu(cmd::kLabelsMenu);
        // Propose both sets the view's name mode to 2, the value the "both" row of the read-back
        // test also uses.
        itemOf(labels, cmd::kProposeBothNames)->trigger();
        QCOMPARE(view->labelNameMode(), 2);
        // The menu is opened afresh before each check, so each check sees the items for the state
        // left by the previous trigger.
        labels = run.bar()->openMenu(cmd::kLabelsMenu);
        itemOf(labels, cmd::kShowAllLabels)->trigger();
        QVERIFY(view->settings().drawAllLabels);
        // The check mark of Show all labels follows the view setting drawAllLabels.
        QVERIFY(itemOf(run.bar()->openMenu(cmd::kLabelsMenu), cmd::kShowAllLabels)->isChecked());
        // Deleting the comments removes the screen label and leaves the model label: one label, of
        // a kind other than screen.
        itemOf(run.bar()->openMenu(cmd::kLabelsMenu), cmd::kDeleteComments)->trigger();
        QCOMPARE(run.scene().view.labels.Count(), 1);
        QVERIFY(run.scene().view.labels.HasKind(corvane::NLabelList::Which::AllButScreen));
        // While labels are hidden they cannot be deleted.
        itemOf(run.bar()->openMenu(cmd::kLabelsMenu), cmd::kToggleLabels)->trigger();
        QVERIFY(view->settings().labelsHidden);
        labels = run.bar()->openMenu(cmd::kLabelsMenu);
        // While hidden, the toggle's text turns from Hide all to Show all, keeping its Alt+E
        // shortcut.
        QCOMPARE(itemOf(labels, cmd::kToggleLabels)->text(), QStringLiteral("Show all\tAlt+E"));
        QVERIFY(!itemOf(labels, cmd::kDeleteLabels)->isEnabled());

        QMenu* display = run.bar()->openMenu(cmd::kLabelDisplayMenu);
        QCOMPARE(textsOf(display),
                 (QStringList{ QStringLiteral("Show Labels\tAlt+E"),
                               QStringLiteral("Show Origin"),
                               QStringLiteral("Show Nerve"),
                               QStringLiteral("Show Actions") }));
        // After Show Origin and Show Actions the display setting reads 0xA, and reopening shows
        // those two checked and Show Nerve not, so the check marks follow the setting.
        itemOf(display, cmd::kShowOrigin)->trigger();
        itemOf(run.bar()->openMenu(cmd::kLabelDisplayMenu), cmd::kShowActions)->trigger();
        QCOMPARE(view->settings().labelDisplay, 0xAu);
        display = run.bar()->openMenu(cmd::kLabelDisplayMenu);
        QVERIFY(itemOf(display, cmd::kShowOrigin)->isChecked());
        QVERIFY(!itemOf(display, cmd::kShowNerve)->isChecked());
        QVERIFY(itemOf(display, cmd::kShowActions)->isChecked());

        QMenu* directions = run.bar()->openMenu(cmd::kDirectionsMenu);
        // The directions menu starts at Anterior on F8 and ends at Inferior on F2.
        QCOMPARE(textsOf(directions).first(), QStringLiteral("Anterior\tF8"));
        QCOMPARE(textsOf(directions).last(), QStringLiteral("Inferior\tF2"));
        itemOf(directions, cmd::kPosterior)->trigger();
        // Posterior gives the camera exactly the rotation StandardOrientation(2) returns.
        QVERIFY(run.scene().view.camera.transform.rotation == corvane::StandardOrientation(2));
    }

    void theDirectionNameFollowsTheMainView()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        // QTRY_COMPARE retries until the name matches or the timeout ends, so a name updated after
        // the key event has been handled still passes.
        QTest::keyClick(run.view(), Qt::Key_F8);
        QTRY_COMPARE(run.bar()->directionName(), QStringLiteral("Anterior"));
        QTest::keyClick(run.view(), Qt::Key_F9);
        QTRY_COMPARE(run.bar()->directionName(), QStringLiteral("Lateral"));
        QTest::keyClick(run.view(), Qt::Key_F12);
        QTRY_COMPARE(run.bar()->directionName(), QStringLiteral("Superior"));
        // Turned away from every standard direction: no name.
        corvane::NCamera camera = run.scene().view.camera;
        camera.transform.rotation = { 0.3f, 0.4f, 0.1f, 0.86f };
        // A rotation equal to none of the standard orientations makes the bar show an empty name.
        run.document().SetCamera(camera);
        QTRY_COMPARE(run.bar()->directionName(), QString());
    }

    void theLabelNameModeIsReadAndWrittenBack_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("Latin") << 0 << 0;
        QTest::newRow("both") << 2 << 2;
        // A stored mode out of range is shown as mode 1.
        QTest::newRow("out of range") << 9 << 1;
    }

    void theLabelNameModeIsReadAndWrittenBack()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        Running run;
        run.config.WriteInt("language", "annoLang", static_cast<uint32_t>(stored));
        QVERIFY(run.start(m_fixture));
        QCOMPARE(run.view()->labelNameMode(), shown);
        // Picks the item that changes the mode: from mode 0 English names, giving 1; from any
        // other mode Latin names, giving 0.
        const int chosen = shown == 0 ? cmd::kProposeEnglishNames : cmd::kProposeLatinNames;
        itemOf(run.bar()->openMenu(cmd::kLabelsMenu), chosen)->trigger();
        // Destroying the program is when the mode is written back; the default 99 would show if it
        // were never written. For the out-of-range row: 9 is shown as 1, Latin is chosen, 0 is
        // stored.
        run.app.reset();
        QCOMPARE(run.config.GetInt("language", "annoLang", 99), shown == 0 ? 1u : 0u);
    }

    void theIconsAreSharpAtBothPixelRatios()
    {
        // The shared list holds exactly image::kCount images, so every index from 0 to kCount - 1
        // is checked below.
        QCOMPARE(corvane::ui::SharedImageCount(), int(corvane::ui::image::kCount));
        for (int i = 0; i < corvane::ui::SharedImageCount(); ++i)
        {
            for (const qreal ratio : { 1.0, 2.0 })
            {
                const QImage picture = corvane::ui::SharedPixmap(i, ratio).toImage();
                // Icons are 16 pixels square at ratio 1, so 32 at ratio 2.
                const int side = qRound(16 * ratio);
                QCOMPARE(picture.size(), QSize(side, side));
                // Drawn, not an empty square: some pixel is opaque.
                bool drawn = false;
                for (int y = 0; y < side && !drawn; ++y)
                {
                    for (int x = 0; x < side && !drawn; ++x)
                    {
                        drawn = qAlpha(picture.pixel(x, y)) > 128;
                    }
                }
                QVERIFY2(drawn, qPrintable(QStringLiteral("image %1 at %2").arg(i).arg(ratio)));
            }
        }
        // Both an index below the range and kCount itself give a null icon.
        QVERIFY(corvane::ui::SharedIcon(-1).isNull());
        QVERIFY(corvane::ui::SharedIcon(corvane::ui::image::kCount).isNull());
    }

    void theLeftHeaderReportsPressesAndShowsWhatItIsTold()
    {
        corvane::ui::NHeaderBarLeft header;
        // The header is resized to 40 pixels high, but its height stays 30, so it keeps a height
        // of its own.
        header.resize(200, 40);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QCOMPARE(header.height(), 30);
        QCOMPARE(header.playButton()->toolTip(), QStringLiteral("Play views"));
        QCOMPARE(header.optionsButton()->toolTip(), QStringLiteral("Options"));

        QSignalSpy play(&header, &corvane::ui::NHeaderBarLeft::playPressed);
        QSignalSpy options(&header, &corvane::ui::NHeaderBarLeft::optionsPressed);
        QTest::mouseClick(header.playButton(), Qt::LeftButton);
        QCOMPARE(play.count(), 1);
        // Renders the play button's icon at 16 by 16 and ratio 1, so it can be compared pixel for
        // pixel with the shared play and stop images.
        const auto shown = [&]
        { return header.playButton()->icon().pixmap(QSize(16, 16), 1.0).toImage(); };
        const QImage playImage =
          corvane::ui::SharedPixmap(corvane::ui::image::kPlay, 1.0).toImage();
        const QImage stopImage =
          corvane::ui::SharedPixmap(corvane::ui::image::kStop, 1.0).toImage();
        QCOMPARE(shown(), playImage);
        // setPlaying switches the icon between the stop and play images; the click alone leaves
        // the play image.
        header.setPlaying(true);
        QCOMPARE(shown(), stopImage);
        header.setPlaying(false);
        QCOMPARE(shown(), playImage);

        // Its check mark shows what the owner says is shown, not the click.
        QTest::mouseClick(header.optionsButton(), Qt::LeftButton);
        QCOMPARE(options.count(), 1);
        // The click emits optionsPressed but leaves the button unchecked; only setOptionsShown
        // checks it.
        QVERIFY(!header.optionsButton()->isChecked());
        header.setOptionsShown(true);
        QVERIFY(header.optionsButton()->isChecked());
    }
};

QTEST_MAIN(TestHeaderBar)
#include "tst_header_bar.moc"

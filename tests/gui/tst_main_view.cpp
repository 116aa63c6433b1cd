// The main 3D view driven as a user drives it: clicks pick and highlight a group, drags
// turn the model, the wheel zooms within its limits, the label tool places a pointer
// label, the command keys change the camera and the scene, and the view survives a
// restart.
#include "core/MemoryConfigStore.h"
#include "model/NMesh.h"
#include "render/CameraMath.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/DlgAnnotation.h"
#include "ui/views/NTileView.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"
#include "views/NScene.h"

#include <QMenu>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using corvane::NScene;
using corvane::test::click;
using corvane::test::loadedObjectNamed;
using corvane::test::screenPointOf;
using corvane::ui::NTileView;

namespace
{
// The view animates its camera moves, as for a user.
struct Running : corvane::test::RunningProgram
{
    // Starts the program through the base class and turns animation on only after a successful
    // start, so a failed start is reported unchanged and the view is never touched. Tests that
    // need immediate camera changes switch animation off again themselves.
    bool start(const corvane::test::GuiFixture& fixture)
    {
        if (!RunningProgram::start(fixture))
        {
            return false;
        }
        view()->setAnimated(true);
        return true;
    }
};

// A page as the side bars hold them: it watches the document, updates at once while
// it is shown and otherwise only notes that it is stale, catching up when shown.
class StalePage
  : public QWidget
  , public corvane::NDocumentObserver
{
  public:
    // Registers with the document at once, so changes are seen from construction on. The document
    // must outlive the page, because the destructor reaches it through this reference.
    explicit StalePage(corvane::NDocument& document)
      : m_document(document)
    {
        m_document.AddObserver(this);
    }
    // Unregisters so the document never notifies a destroyed page.
    ~StalePage() override
    {
        m_document.RemoveObserver(this);
    }
    // Only changes that carry the tree-selection refresh bit count, so camera changes are ignored.
    // Any number of such changes while hidden leave the same single flag set. A page hidden
    // through two changes therefore catches up with one update.
    void DocumentChanged(uint32_t flags) override
    {
        if ((corvane::RefreshMaskOf(flags) & corvane::kRefreshTreeSelection) == 0)
        {
            return;
        }
        if (isVisible())
        {
            ++updates;
        }
        else
        {
            stale = true;
        }
    }
    // Counts the refreshes the page has done, whether at once or on catching up.
    int updates = 0;
    // Set for a change that arrived while hidden. It is cleared when that change is caught up.
    bool stale = false;

  protected:
    void showEvent(QShowEvent*) override
    {
        // The flag is cleared before counting, so showing the page again with no new change adds
        // nothing. The hide-and-show step in the test checks exactly this.
        if (stale)
        {
            stale = false;
            ++updates;
        }
    }

  private:
    // Not owned: the page only observes the document it was built with.
    corvane::NDocument& m_document;
};

// The window depth (0 near … 1 far) a model point is drawn at.
double windowDepthOf(NTileView* view, const std::array<double, 3>& point)
{
    // Grabbing the framebuffer renders a frame first, so the matrices used below are those of the
    // frame just drawn.
    view->grabFramebuffer();
    double x = 0;
    double y = 0;
    // Starts outside the 0 to 1 range, so a projection that leaves it unset cannot pass for a
    // drawn depth.
    double depth = -1;
    view->renderer()->Matrices().Project(point, x, y, depth);
    return depth;
}

} // namespace

// One fixture serves every test function. Each test builds its own Running, so no program state
// passes from one test to the next except the last-view file on disk.
class TestMainView : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    // QTEST_MAIN calls this before it creates the application, so OpenGL is prepared before any
    // window or context exists.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    // Qt runs init before each test function. Tests that need a last-view file write it
    // themselves, or let a first run within the same test write it.
    void init()
    {
        // Each test starts as a first start.
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
    }

    // After a first start, all four loaded structures are selected, the camera looks from
    // orientation 0 and the focus box covers all of them.
    void aFirstStartShowsEveryStructureSelectedFromTheFront()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        const NScene& scene = run.scene();
        QCOMPARE(scene.LoadedCount(), 4);
        for (int i = 0; i < scene.LoadedCount(); ++i)
        {
            QVERIFY(scene.selection.Get(i) != 0);
        }
        QVERIFY(scene.view.camera.transform.rotation == corvane::StandardOrientation(0));
        // Framed: the box spans every structure (x from -0.42 to 0.42).
        QCOMPARE(scene.view.camera.focusBox.min[0], -0.42f);
        QCOMPARE(scene.view.camera.focusBox.max[0], 0.42f);
    }

    void aDamagedLastViewStartsAsTheFirstTime_data()
    {
        // Each row is the content of a last-view file the program must reject.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two bytes") << QByteArray("xx");
        QTest::newRow("unknown version") << QByteArray("\x01\x02\x03\x04garbage", 11);
        // The length is given because these bytes contain zeros, at which the plain char-pointer
        // constructor would stop.
        QTest::newRow("chunked, cut short") << QByteArray("\x20\x09\x00\x00\x01\x00", 6);
    }

    // Writes a damaged last-view file, then starts. The start must still succeed with all four
    // structures and a view with no path, as on a first start.
    void aDamagedLastViewStartsAsTheFirstTime()
    {
        QFETCH(QByteArray, bytes);
        // init removes only the file, and on a fresh fixture its directory may not exist yet.
        QDir().mkpath(QFileInfo(QString::fromStdString(m_fixture.lastViewPath())).path());
        QFile file(QString::fromStdString(m_fixture.lastViewPath()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Running run;
        QVERIFY(run.start(m_fixture));
        QCOMPARE(run.scene().LoadedCount(), 4);
        QVERIFY(run.scene().view.path.empty());
    }

    // screenPointOf projects a model point to widget coordinates. The two humeri lie at x = -0.3
    // and x = 0.3, so one click on the left one must mark both as one group and leave the femur
    // unmarked.
    void clickingAStructureHighlightsItsWholeGroupInRed()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        const int left = loadedObjectNamed(run.scene(), u"O. humerus 1");
        const int right = loadedObjectNamed(run.scene(), u"O. humerus 2");
        const int femur = loadedObjectNamed(run.scene(), u"O. femur 1");
        const QPoint onLeft = screenPointOf(view, { -0.3, 0.0, 0.0 });
        const QPoint onRight = screenPointOf(view, { 0.3, 0.0, 0.0 });

        click(view, onLeft);
        QCOMPARE(view->pickedObject(), left);
        const auto& marks = view->highlighted();
        // The highlight list has one entry for every loaded structure, indexed by loaded position.
        QCOMPARE(int(marks.size()), run.scene().LoadedCount());
        QCOMPARE(int(marks[size_t(left)]), 1);
        QCOMPARE(int(marks[size_t(right)]), 1);
        QCOMPARE(int(marks[size_t(femur)]), 0);
        QVERIFY(view->shownName().contains(QStringLiteral("Humerus")));

        // The partner on the other side is drawn in the highlight material: red.
        const QImage image = view->grabFramebuffer();
        // The grabbed image is in device pixels while widget points are logical. With a ratio of
        // 2, the widget point (400, 240) is the pixel (800, 480).
        const QColor colour = image.pixelColor(onRight * view->devicePixelRatioF());
        QVERIFY2(colour.red() > 120 && colour.green() < 60 && colour.blue() < 60,
                 qPrintable(colour.name()));

        // The background clears the pick.
        click(view, QPoint(5, 5));
        QCOMPARE(view->pickedObject(), -1);
        QVERIFY(view->highlighted().empty());
        QVERIFY(view->shownName().isEmpty());
    }

    // Drags to the right by 80 pixels and down by only 10, through two move events, as a user
    // drags.
    void draggingTurnsTheModel()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        const auto before = run.scene().view.camera.transform.rotation;
        const QPoint start(320, 240);
        QTest::mousePress(view, Qt::LeftButton, {}, start);
        QTest::mouseMove(view, start + QPoint(40, 0));
        QTest::mouseMove(view, start + QPoint(80, 10));
        QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(80, 10));
        // Lets any queued updates run before the rotation is read.
        QCoreApplication::processEvents();
        const auto after = run.scene().view.camera.transform.rotation;
        QVERIFY(after != before);
        // A horizontal drag turns about the vertical axis: y carries the rotation.
        QVERIFY(std::abs(after[1]) > 0.1f);
        // The y component must outweigh the x component, because the vertical part of the drag is
        // small.
        QVERIFY(std::abs(after[0]) < std::abs(after[1]));
    }

    void theWheelZoomsWithinItsLimits()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        // Sends a wheel event with 120 units of vertical delta per notch, the usual size of one
        // wheel step.
        auto wheel = [&](int notches)
        {
            const QPoint at(320, 240);
            QWheelEvent event(at,
                              view->mapToGlobal(at),
                              QPoint(),
                              QPoint(0, 120 * notches),
                              Qt::NoButton,
                              Qt::NoModifier,
                              Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(view, &event);
        };
        auto scale = [&] { return run.scene().view.camera.transform.scale[0]; };
        wheel(1);
        // One notch in divides the scale by 0.96, so 1 becomes about 1.0417.
        QVERIFY(qAbs(scale() - 1.0 / 0.96) < 1e-9);
        // The loops run far past what either limit needs. The exact values 100 and 0.001 therefore
        // show the clamps and not an accumulated product.
        for (int i = 0; i < 40; ++i)
        {
            wheel(24); // 24 notches at once: scale / 0.04
        }
        QCOMPARE(scale(), 100.0);
        for (int i = 0; i < 400; ++i)
        {
            wheel(-20);
        }
        QCOMPARE(scale(), 0.001);
    }

    // The femur's front face is at z = 0.1 around (0, -0.35). Alt+A enters the pointer-label tool.
    void aPointerLabelIsPlacedOnTheStructureUnderTheMouse()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        const QPoint onFemur = screenPointOf(view, { 0.0, -0.35, 0.0 });
        QTest::keyClick(view, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(view->toolMode(), corvane::kToolPlaceModelLabel);
        // The label being placed joins the view only once it is complete.
        QVERIFY(view->labelBeingPlaced() != nullptr);
        QCOMPARE(run.scene().view.labels.Count(), 0);

        // The first click anchors the label on the structure; the second places its box. The tool
        // then returns to normal mode.
        click(view, onFemur);
        click(view, onFemur + QPoint(120, -40));
        QCOMPARE(view->toolMode(), corvane::kToolNormal);
        QCOMPARE(run.scene().view.labels.Count(), 1);
        const corvane::NLabel& label = run.scene().view.labels[0];
        QCOMPARE(label.kind, corvane::NLabel::kModel);
        const int femur = loadedObjectNamed(run.scene(), u"O. femur 1");
        // The label stores the structure's catalog index, not its loaded position, so the two are
        // compared through CatalogIndex.
        QCOMPARE(int(label.objectIndex), run.scene().CatalogIndex(femur));
        QCOMPARE(label.style.textLines.size(), size_t(1));
        QCOMPARE(QString::fromStdU16String(label.style.textLines[0]), QStringLiteral("Femur"));
        // The anchor lies on the femur's front face.
        QVERIFY(std::abs(label.anchor[0]) < 0.1 && std::abs(label.anchor[1] + 0.35) < 0.1);
        QVERIFY(std::abs(label.anchor[2] - 0.1) < 0.02);
        // The box stands in front of the femur, at the label's depth.
        QVERIFY(windowDepthOf(view, label.labelPoint) < windowDepthOf(view, label.anchor) - 0.002);

        // Esc leaves an unfinished label behind nothing.
        QTest::keyClick(view, Qt::Key_Q, Qt::AltModifier);
        click(view, onFemur);
        QVERIFY(view->labelBeingPlaced() != nullptr);
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(view->labelBeingPlaced() == nullptr);
        QCOMPARE(run.scene().view.labels.Count(), 1);
        QCOMPARE(view->toolMode(), corvane::kToolNormal);
        // Losing the focus leaves the tool too.
        QTest::keyClick(view, Qt::Key_A, Qt::AltModifier);
        QVERIFY(view->labelBeingPlaced() != nullptr);
        // The focus-out event is sent directly, so no other window has to take the focus.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(view, &focusOut);
        QVERIFY(view->labelBeingPlaced() == nullptr);
        QCOMPARE(run.scene().view.labels.Count(), 1);
        QCOMPARE(view->toolMode(), corvane::kToolNormal);

        // A comment label stands where it is released, in units of the shorter side
        // from the centre, with a text to edit.
        QTest::keyClick(view, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(view->toolMode(), corvane::kToolPlaceScreenLabel);
        const QSize size = view->size();
        const int shorter = std::min(size.width(), size.height());
        // For an 800×600 view the shorter side is 600. A click at (550, 300) lies 150 pixels right
        // of the centre, and 150 / 600 gives the anchor x of 0.25.
        click(view, QPoint(size.width() / 2 + shorter / 4, size.height() / 2));
        QCOMPARE(view->toolMode(), corvane::kToolNormal);
        QCOMPARE(run.scene().view.labels.Count(), 2);
        const corvane::NLabel& comment = run.scene().view.labels[1];
        QCOMPARE(comment.kind, corvane::NLabel::kScreen);
        QVERIFY(std::abs(comment.anchor[0] - 0.25) < 0.01 && std::abs(comment.anchor[1]) < 0.01);
        QVERIFY(!comment.style.textLines.empty());
        // A placed label is drawn at once: its box is computed and painted over the
        // background.
        const QColor background = view->grabFramebuffer().pixelColor(2, 2);
        const corvane::NLabelPlacement* commentBox = view->renderer()->LabelPlacements().At(0, 1);
        QVERIFY(commentBox != nullptr && commentBox->boxValid);
        const QPoint boxCentre(commentBox->box.left + commentBox->box.width / 2,
                               commentBox->box.top + commentBox->box.height / 2);
        QVERIFY(view->grabFramebuffer().pixelColor(boxCentre) != background);
        // The editor opened on it; confirming it keeps the label.
        QTRY_VERIFY(view->labelEditor() != nullptr);
        view->labelEditor()->accept();
        QCOMPARE(run.scene().view.labels.Count(), 2);
        // The editor took the activation. The main window is made active again so the next click
        // reaches the view as a user's would.
        run.app->mainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.app->mainFrame()));
        // Placing it gives picking back: a click names the structure under the mouse.
        click(view, onFemur);
        QCOMPARE(view->pickedObject(), loadedObjectNamed(run.scene(), u"O. femur 1"));

        // Alt+D deletes the model labels and keeps the comment.
        QTest::keyClick(view, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(run.scene().view.labels.Count(), 1);
        QCOMPARE(run.scene().view.labels[0].kind, corvane::NLabel::kScreen);

        // A circle label lies in one plane at the nearest surface its circle covers:
        // centred on the femur, reaching over the humerus, which stands further out.
        const QPoint onHumerus = screenPointOf(view, { 0.3, 0.0, 0.0 });
        // The radius in pixels is the screen distance from the femur to the right humerus, so the
        // circle reaches over the humerus.
        const int radius =
          static_cast<int>(std::hypot(onHumerus.x() - onFemur.x(), onHumerus.y() - onFemur.y()));
        QTest::keyClick(view, Qt::Key_Q, Qt::AltModifier);
        click(view, onFemur);
        // Clicks in order: the centre, the rim point to the left, then the box 30 pixels below the
        // rim.
        click(view, onFemur - QPoint(radius, 0));
        click(view, onFemur - QPoint(radius, -30));
        QCOMPARE(view->toolMode(), corvane::kToolNormal);
        QCOMPARE(run.scene().view.labels.Count(), 2);
        const corvane::NLabel& circle = run.scene().view.labels[1];
        QCOMPARE(circle.kind, corvane::NLabel::kCircle);
        QVERIFY(circle.radius > 0.0);
        const double centreDepth = windowDepthOf(view, circle.anchor);
        // Centre, rim and box share one depth, so the circle lies in one plane.
        QVERIFY(std::abs(centreDepth - windowDepthOf(view, circle.rimPoint)) < 1e-5);
        QVERIFY(std::abs(centreDepth - windowDepthOf(view, circle.labelPoint)) < 1e-5);
        // Its box stands where the third point was placed, and it is drawn.
        QVERIFY(circle.lineEnd == circle.labelPoint);
        QCOMPARE(int(circle.loaded), 1);
        // The humerus surface at z = 0.12 stands in front of the femur's face at z = 0.1. The
        // plane therefore takes the humerus depth, the nearest surface the circle covers.
        QVERIFY(std::abs(centreDepth - windowDepthOf(view, { 0.3, 0.0, 0.12 })) < 1e-4);
    }

    // Camera keys change only the view's camera. Home returns to the rotation stored in the
    // scene's own camera.
    void commandKeysTurnZoomPanAndEditTheScene()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        NScene& scene = run.scene();

        QTest::keyClick(view, Qt::Key_F10); // posterior, animated
        QVERIFY(scene.view.camera.transform.rotation == corvane::StandardOrientation(2));
        QTest::keyClick(view, Qt::Key_F12);
        QVERIFY(scene.view.camera.transform.rotation == corvane::StandardOrientation(4));
        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(scene.view.camera.transform.rotation == scene.camera.transform.rotation);

        QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
        QVERIFY(qAbs(scene.view.camera.transform.scale[0] - 1.0 / 0.96) < 1e-9);
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
        // Out divides by 1.04, so in and out do not quite cancel.
        QVERIFY(qAbs(scene.view.camera.transform.scale[0] - 1.0 / (0.96 * 1.04)) < 1e-9);
        const double x = scene.view.camera.transform.position[0];
        QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(scene.view.camera.transform.position[0] > x);

        // Alt+Z toggles the colourised flag, so two presses restore it.
        QTest::keyClick(view, Qt::Key_Z, Qt::AltModifier);
        QVERIFY(scene.view.HasFlag(corvane::NViewState::kFlagColourised));
        QTest::keyClick(view, Qt::Key_Z, Qt::AltModifier);
        QVERIFY(!scene.view.HasFlag(corvane::NViewState::kFlagColourised));

        // Del removes the ghosts and keeps the selected structures.
        const int femur = loadedObjectNamed(scene, u"O. femur 1");
        // Every structure starts selected, so switching the femur unselects it and makes it a
        // ghost, which Delete then removes.
        QVERIFY(run.app->mainFrame()->document().SwitchObjects(std::array{ femur }));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(scene.LoadedCount(), 3);
        QCOMPARE(loadedObjectNamed(scene, u"O. femur 1"), -1);
        // The view's state entry at that index is cleared together with the femur.
        QCOMPARE(scene.view.states.Get(corvane::test::GuiFixture::kPlaceholders + 2), uint8_t(0));

        QTest::keyClick(view, Qt::Key_E, Qt::AltModifier);
        QVERIFY(view->settings().labelsHidden);
    }

    // Animation is off so every step takes effect at once. A clean document shows the bare program
    // name; any change adds "Untitled*".
    void theHistoryKeysUndoAndRedoColouriseAndRemovedGhosts()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        view->setAnimated(false);
        NScene& scene = run.scene();
        QCOMPARE(run.title(), QStringLiteral("Corvane"));

        QTest::keyClick(view, Qt::Key_Z, Qt::AltModifier);
        QVERIFY(scene.view.HasFlag(corvane::NViewState::kFlagColourised));
        QCOMPARE(run.title(), QStringLiteral("Untitled* - Corvane"));
        // Ctrl+Z and Alt+Backspace undo; Ctrl+Y and Right redo. After the last redo, nothing is
        // left to redo.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!scene.view.HasFlag(corvane::NViewState::kFlagColourised));
        QCOMPARE(run.title(), QStringLiteral("Corvane")); // back as it was opened
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(scene.view.HasFlag(corvane::NViewState::kFlagColourised));
        QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(!scene.view.HasFlag(corvane::NViewState::kFlagColourised));
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(scene.view.HasFlag(corvane::NViewState::kFlagColourised));
        QVERIFY(!run.document().CanRedo());

        // A view opened from a file is named after it.
        corvane::NViewState hand = scene.view;
        hand.path = QDir::temp().filePath(QStringLiteral("Hand.set")).toStdString();
        run.document().SetCurrentView(hand);
        QCOMPARE(run.title(), QStringLiteral("Hand - Corvane"));
        QTest::keyClick(view, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(run.title(), QStringLiteral("Hand* - Corvane"));

        // Del removes the ghost; Left brings it back, unselected.
        const int femur = loadedObjectNamed(scene, u"O. femur 1");
        // The history now holds the femur's switch and then its removal. The first Left undoes the
        // removal, bringing it back unselected; the second undoes the switch, selecting it again.
        QVERIFY(run.document().SwitchObjects(std::array{ femur }));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(scene.LoadedCount(), 3);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(scene.LoadedCount(), 4);
        QCOMPARE(int(scene.selection.Get(loadedObjectNamed(scene, u"O. femur 1"))), 0);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(int(scene.selection.Get(loadedObjectNamed(scene, u"O. femur 1"))), 1);

        // With Ctrl the arrows pan and leave the history alone.
        const int current = run.document().History().Current();
        const double x = scene.view.camera.transform.position[0];
        QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(scene.view.camera.transform.position[0] < x);
        QCOMPARE(run.document().History().Current(), current);
        QCOMPARE(int(scene.selection.Get(loadedObjectNamed(scene, u"O. femur 1"))), 1);
    }

    void notificationsOfThePagesChangeTheSceneThroughTheDocument()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        run.view()->setAnimated(false);
        const NScene& scene = run.scene();
        // Posts a notification to the main frame, then processes events so it is handled before
        // the checks.
        const auto post = [&](int code, int argument)
        {
            corvane::ui::postNotification(run.app->mainFrame(), code, argument);
            QCoreApplication::processEvents();
        };
        const auto colourised = [&]
        { return scene.view.HasFlag(corvane::NViewState::kFlagColourised); };

        post(corvane::kNotifySelectAll, 0);
        QCOMPARE(scene.selection.CountNonZero(), 0);
        post(corvane::kNotifySelectAll, 5); // any other value keeps the selection
        QCOMPARE(scene.selection.CountNonZero(), 0);
        post(corvane::kNotifySelectAll, -1);
        QCOMPARE(scene.selection.CountNonZero(), 4);

        // A positive argument sets colourised and does not toggle it: a second 7 leaves it on.
        // Both -1 and 0 leave it off.
        post(corvane::kNotifyColourise, 7);
        QVERIFY(colourised());
        post(corvane::kNotifyColourise, 7);
        QVERIFY(colourised());
        post(corvane::kNotifyColourise, -1);
        QVERIFY(!colourised());
        post(corvane::kNotifyColourise, 0);
        QVERIFY(!colourised());

        // Argument 0 undoes and 1 redoes. The trace adds up only if the repeated 7, the 0 and the
        // 5 left no history entries. Undoing "off" turns it on; redo turns it off again. Two undos
        // remove "off" and then "on". The third undo reverts select-all, leaving zero selected.
        post(corvane::kNotifyUndoRedo, 0);
        QVERIFY(colourised());
        post(corvane::kNotifyUndoRedo, 1);
        QVERIFY(!colourised());
        post(corvane::kNotifyUndoRedo, 0);
        post(corvane::kNotifyUndoRedo, 0);
        QCOMPARE(scene.selection.CountNonZero(), 4);
        QVERIFY(!colourised());
        post(corvane::kNotifyUndoRedo, 0);
        QCOMPARE(scene.selection.CountNonZero(), 0);
    }

    void aHiddenPageCatchesUpOnceWhenShown()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        // The page is never shown here, so every change it receives first only marks it stale.
        StalePage page(run.document());
        const int femur = loadedObjectNamed(run.scene(), u"O. femur 1");

        QVERIFY(run.document().SwitchObjects(std::array{ femur }));
        QVERIFY(run.document().SwitchObjects(std::array{ femur }));
        QCOMPARE(page.updates, 0);
        QVERIFY(page.stale);
        // A camera change is none of its business.
        QTest::keyClick(run.view(), Qt::Key_PageUp, Qt::ControlModifier);
        // Showing the page catches up once for both earlier switches. Hiding and showing again
        // adds nothing, since nothing changed in between.
        page.show();
        QCOMPARE(page.updates, 1);
        page.hide();
        page.show();
        QCOMPARE(page.updates, 1);
        QTest::keyClick(run.view(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(page.updates, 1);
        // While shown, a selection change counts at once.
        QVERIFY(run.document().SwitchObjects(std::array{ femur }));
        QCOMPARE(page.updates, 2);
    }

    void frameAllFramesEveryStructureOnceAndLeavesTheViewsFlag()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        view->setAnimated(false);
        NScene& scene = run.scene();
        // Only the femur (x from -0.1 to 0.1) is selected: directions frame it alone.
        QVERIFY(run.document().SelectAll(false));
        QVERIFY(
          run.document().SwitchObjects(std::array{ loadedObjectNamed(scene, u"O. femur 1") }));
        QTest::keyClick(view, Qt::Key_F8);
        QCOMPARE(scene.view.camera.focusBox.max[0], 0.1f);

        // Ctrl+A frames every structure for this once only: the view's frame-all flag stays clear,
        // so the following F10 frames the selection again.
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(scene.view.camera.focusBox.min[0], -0.42f);
        QCOMPARE(scene.view.camera.focusBox.max[0], 0.42f);
        QVERIFY(!scene.view.HasFlag(corvane::NViewState::kFlagFrameAll));
        // The next direction frames the selection again.
        QTest::keyClick(view, Qt::Key_F10);
        QCOMPARE(scene.view.camera.focusBox.max[0], 0.1f);
    }

    void theContextMenuOffersDirectionsLabelsAndTheNameSwitch()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        NTileView* view = run.view();
        view->setAnimated(false);
        // The menu is owned here and deleted by the unique_ptr. find reads it through this
        // reference, so after a reset it searches the new menu.
        std::unique_ptr<QMenu> menu(view->createContextMenu(nullptr));
        const auto find = [&](const QString& prefix) -> QAction*
        {
            for (QAction* action : menu->findChildren<QAction*>())
            {
                if (action->text().startsWith(prefix))
                {
                    return action;
                }
            }
            return nullptr;
        };
        // A right click on the model opens it.
        QTest::mouseClick(view, Qt::RightButton, {}, screenPointOf(view, { 0.0, -0.35, 0.0 }));
        // The popup opens asynchronously, so the check is retried; the popup is then closed so it
        // does not grab later input.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        QApplication::activePopupWidget()->close();

        // Menu text carries its shortcut after a tab, so the prefix includes "\tF10".
        QAction* posterior = find(QStringLiteral("posterior\tF10"));
        QVERIFY(posterior != nullptr);
        posterior->trigger();
        QVERIFY(run.scene().view.camera.transform.rotation == corvane::StandardOrientation(2));
        QVERIFY(find(QStringLiteral("View Direction")) != nullptr);
        QVERIFY(find(QStringLiteral("New Circle Label")) != nullptr);

        // Hiding the name keeps the pick but not the box.
        click(view, screenPointOf(view, { 0.3, 0.0, 0.0 }));
        QVERIFY(!view->shownName().isEmpty());
        QAction* hide = find(QStringLiteral("Hide name"));
        QVERIFY(hide != nullptr);
        hide->trigger();
        QVERIFY(view->shownName().isEmpty());
        QVERIFY(view->pickedObject() >= 0);

        // On a picture the menu offers the labels only.
        corvane::NViewState picture = run.scene().view;
        // With the image-view flag set, the rebuilt menu must offer the label entries only.
        picture.flags |= corvane::NViewState::kFlagImageView;
        run.document().SetCurrentView(picture);
        menu.reset(view->createContextMenu(nullptr));
        QVERIFY(find(QStringLiteral("New Pointer Label")) != nullptr);
        QVERIFY(find(QStringLiteral("New Comment Label")) != nullptr);
        QVERIFY(find(QStringLiteral("View Direction")) == nullptr);
        QVERIFY(find(QStringLiteral("posterior")) == nullptr);
        QVERIFY(find(QStringLiteral("Show name")) == nullptr);
    }

    // The inner block destroys the first run before the second starts. Closing the main frame must
    // write the last-view file that the next start reads.
    void theNextStartShowsTheViewOfTheLastClose()
    {
        std::array<float, 4> rotation{};
        {
            Running run;
            QVERIFY(run.start(m_fixture));
            run.view()->setAnimated(false);
            const int biceps = loadedObjectNamed(run.scene(), u"M. biceps brachii 1");
            // Unselects the biceps, so the restored view must show it unselected and the femur
            // still selected.
            QVERIFY(run.app->mainFrame()->document().SwitchObjects(std::array{ biceps }));
            QTest::keyClick(run.view(), Qt::Key_F9);
            QVERIFY(run.scene().view.camera.transform.rotation == corvane::StandardOrientation(1));
            rotation = run.scene().view.camera.transform.rotation;
            run.app->mainFrame()->close();
            QVERIFY(QFile::exists(QString::fromStdString(m_fixture.lastViewPath())));
        }
        Running again;
        QVERIFY(again.start(m_fixture));
        NScene& scene = again.scene();
        QCOMPARE(scene.LoadedCount(), 4);
        QVERIFY(scene.view.camera.transform.rotation == rotation);
        QCOMPARE(int(scene.selection.Get(loadedObjectNamed(scene, u"M. biceps brachii 1"))), 0);
        QCOMPARE(int(scene.selection.Get(loadedObjectNamed(scene, u"O. femur 1"))), 1);
    }
};

// QTEST_MAIN creates the application, calls initMain first and runs each private slot between init
// calls. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainView)
#include "tst_main_view.moc"

// The main view draws the coarser meshes while the camera moves (a drag, the wheel) and
// full detail again once it rests; picking keeps reading the full meshes. Counted
// through the renderer's statistics of drawn triangles.
#include "render/NSceneRenderer.h"
#include "ui/views/NTileView.h"

#include <QMouseEvent>
#include <QtTest>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

namespace
{

// Triangles of the last frame of the view.
size_t drawnTriangles(corvane::ui::NTileView* view)
{
    view->grabFramebuffer();
    return view->renderer()->DrawnTriangles();
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type,
                      QPointF(at),
                      QPointF(widget->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestMotionDetail : public QObject
{
    Q_OBJECT

  private slots:
    void dragDrawsCoarserMeshesUntilTheCameraRests()
    {
        corvane::test::GuiFixture fixture;
        corvane::test::RunningProgram program;
        QVERIFY(program.start(fixture));
        corvane::ui::NTileView* view = program.view();
        // Each fixture box has 12 triangles, its coarser copy 4.
        const size_t full = drawnTriangles(view);
        QVERIFY(full >= 12);
        QCOMPARE(full % 12, 0u);

        const QPoint centre = view->rect().center();
        sendMouse(view, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, centre + QPoint(30, 10), Qt::LeftButton);
        QCOMPARE(drawnTriangles(view), full / 3);

        // Still held, but resting: full detail returns without a release.
        QTRY_COMPARE_WITH_TIMEOUT(drawnTriangles(view), full, 5000);
        sendMouse(view, QEvent::MouseMove, centre + QPoint(60, 20), Qt::LeftButton);
        QCOMPARE(drawnTriangles(view), full / 3);
        sendMouse(view, QEvent::MouseButtonRelease, centre + QPoint(60, 20), Qt::NoButton);
        QTRY_COMPARE_WITH_TIMEOUT(drawnTriangles(view), full, 5000);

        // The wheel is a motion too.
        QWheelEvent wheel(QPointF(centre),
                          QPointF(view->mapToGlobal(centre)),
                          QPoint(),
                          QPoint(0, 120),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(view, &wheel);
        QCOMPARE(drawnTriangles(view), full / 3);
        QTRY_COMPARE_WITH_TIMEOUT(drawnTriangles(view), full, 5000);
    }
};

QTEST_MAIN(TestMotionDetail)
#include "tst_motion_detail.moc"

// The thumbnail grid: list-style selection with Ctrl and Shift, stepping that stops at
// the ends, keys for the page, and thumbnails that spring back after a turn.
#include "model/NModel.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/NMultiView.h"
#include "views/CatalogStartup.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"

#include <QtTest>

#include <array>

#include "GuiFixture.h"
#include "GuiTestSupport.h"

using corvane::ui::NMultiView;
using corvane::ui::NNotifyEvent;

namespace
{
// Stands for the page: records the notifications the grid posts to it.
class Page : public QWidget
{
  public:
    std::vector<std::pair<int, int>> notes; // code, argument

  protected:
    bool event(QEvent* event) override
    {
        if (event->type() == NNotifyEvent::eventType())
        {
            const auto* note = static_cast<NNotifyEvent*>(event);
            notes.emplace_back(note->code(), note->argument());
            return true;
        }
        return QWidget::event(event);
    }
};

std::vector<uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
    {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}
} // namespace

class TestMultiView : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;
    std::unique_ptr<corvane::NModel> m_model;
    std::array<corvane::NScene, 5> m_scenes;
    std::unique_ptr<Page> m_page;
    NMultiView* m_grid = nullptr;

    void clickThumbnail(int index, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(m_grid, Qt::LeftButton, modifiers, m_grid->viewportRect(index).center());
        QCoreApplication::processEvents();
    }
    int count(int code) const
    {
        return static_cast<int>(std::count_if(m_page->notes.begin(),
                                              m_page->notes.end(),
                                              [code](const auto& n) { return n.first == code; }));
    }

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void initTestCase()
    {
        const corvane::NFolders folders(m_fixture.folders());
        corvane::CatalogPaths paths{ folders.ProgramFolder(),
                                     folders.ProgramFolder(),
                                     folders.UserDataFolder(),
                                     folders.ExclusionViewPath(),
                                     false };
        auto model = corvane::LoadCatalog(paths);
        QVERIFY(model.ok());
        m_model = std::move(model.value());
        for (auto& scene : m_scenes)
        {
            corvane::OpenFirstStartView(scene, *m_model);
        }
    }

    void init()
    {
        m_page = std::make_unique<Page>();
        m_page->resize(620, 420);
        m_grid = new NMultiView(m_page.get());
        m_grid->setModel(m_model.get());
        m_grid->setGeometry(0, 0, 620, 420);
        std::vector<corvane::NScene*> scenes;
        for (auto& scene : m_scenes)
        {
            scenes.push_back(&scene);
        }
        m_grid->setScenes(scenes);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_grid->grabFramebuffer();
        QVERIFY(!m_grid->viewportRect(4).isEmpty());
    }

    void clicksSelectLikeAList()
    {
        clickThumbnail(1);
        QCOMPARE(m_grid->selection(), bytes({ 0, 1, 0, 0, 0 }));
        clickThumbnail(3, Qt::ShiftModifier);
        QCOMPARE(m_grid->selection(), bytes({ 0, 1, 1, 1, 0 }));
        clickThumbnail(2, Qt::ControlModifier);
        QCOMPARE(m_grid->selection(), bytes({ 0, 1, 0, 1, 0 }));
        // Ctrl+Shift adds the range from the new anchor (2) to 4.
        clickThumbnail(4, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_grid->selection(), bytes({ 0, 1, 1, 1, 1 }));
        clickThumbnail(0);
        QCOMPARE(m_grid->selection(), bytes({ 1, 0, 0, 0, 0 }));
        QCOMPARE(count(corvane::kNotifyThumbnailChanged), 5);
        QCOMPARE(count(corvane::kNotifyViewportClick), 5);
    }

    void steppingStopsAtTheEndsAndPostsOnlyChanges()
    {
        m_grid->selectOnly(3);
        QCoreApplication::processEvents();
        m_page->notes.clear();
        QTest::keyClick(m_grid, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(m_grid->currentThumbnail(), 4);
        QTest::keyClick(m_grid, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(m_grid->currentThumbnail(), 4);
        QCoreApplication::processEvents();
        QCOMPARE(count(corvane::kNotifyThumbnailChanged), 1);

        QTest::keyClick(m_grid, Qt::Key_Home);
        QCOMPARE(m_grid->currentThumbnail(), 0);
        QTest::keyClick(m_grid, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(m_grid->currentThumbnail(), 0);
        QTest::keyClick(m_grid, Qt::Key_End);
        QCOMPARE(m_grid->currentThumbnail(), 4);
        QTest::keyClick(m_grid, Qt::Key_F11);
        QTest::keyClick(m_grid, Qt::Key_F2);
        QCoreApplication::processEvents();
        QCOMPARE(count(corvane::kNotifyNavigationKey), 2); // Home and End
        std::vector<int> orientations;
        for (const auto& [code, argument] : m_page->notes)
        {
            if (code == corvane::kNotifyStandardOrientation)
            {
                orientations.push_back(argument);
            }
        }
        QCOMPARE(orientations, (std::vector<int>{ 3, 5 }));
    }

    void theWheelStepsOneThumbnailPerNotchWhenAsked()
    {
        const auto turn = [this](int delta)
        {
            const QPointF at = m_grid->viewportRect(0).center();
            QWheelEvent wheel(at,
                              m_grid->mapToGlobal(at),
                              QPoint(),
                              QPoint(0, delta),
                              Qt::NoButton,
                              Qt::NoModifier,
                              Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(m_grid, &wheel);
        };
        m_grid->setOptions(corvane::kOptionWheelStepsThumbnails);
        m_grid->selectOnly(3);
        turn(240); // two notches up: two back
        QCOMPARE(m_grid->currentThumbnail(), 1);
        turn(-120);
        QCOMPARE(m_grid->currentThumbnail(), 2);
        turn(-120 * 5); // past the end stays on the last
        QCOMPARE(m_grid->currentThumbnail(), 4);
    }

    void aTurnedThumbnailSpringsBack()
    {
        const auto before = m_scenes[2].view.camera;
        const QPoint centre = m_grid->viewportRect(2).center();
        QTest::mousePress(m_grid, Qt::LeftButton, {}, centre);
        QTest::mouseMove(m_grid, centre + QPoint(30, 5));
        QVERIFY(m_scenes[2].view.camera.transform.rotation != before.transform.rotation);
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, centre + QPoint(30, 5));
        QVERIFY(m_scenes[2].view.camera == before);
    }

    void cleanup()
    {
        m_page.reset();
    }
};

QTEST_MAIN(TestMultiView)
#include "tst_multi_view.moc"

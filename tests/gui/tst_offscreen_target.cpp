// A picture drawn offscreen is the picture the main view shows: the same scene with the
// window's frame state gives the same pixels, at exactly the size asked, and a size the
// driver cannot hold is refused with a reason.
#include "core/MemoryConfigStore.h"
#include "model/NModel.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/render/NOffscreenTarget.h"
#include "ui/views/NTileView.h"
#include "views/NScene.h"

#include <QtTest>

#include <memory>

#include "GuiFixture.h"
#include "GuiTestSupport.h"

using corvane::NScene;
using corvane::ui::NOffscreenTarget;
using corvane::ui::NTileView;

namespace
{
// Pixels whose colours differ by more than one step in some channel.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            count += (std::abs(p.red() - q.red()) > 1 || std::abs(p.green() - q.green()) > 1 ||
                      std::abs(p.blue() - q.blue()) > 1)
                       ? 1
                       : 0;
        }
    }
    return count;
}

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor p = image.pixelColor(x, y);
            count += (p.red() > 120 && p.green() < 60 && p.blue() < 60) ? 1 : 0;
        }
    }
    return count;
}
} // namespace

class TestOffscreenTarget : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;
    corvane::MemoryConfigStore m_config;
    corvane::test::RecordingSink m_sink;
    std::unique_ptr<corvane::ui::CExplorerApp> m_app;

    NTileView* view() const
    {
        return m_app->mainFrame()->mainView();
    }
    NScene& scene() const
    {
        return m_app->mainFrame()->currentScene();
    }

    // The current scene drawn offscreen with the main view's frame state.
    QImage drawOffscreen(NOffscreenTarget& target, uint32_t& error)
    {
        NScene* scenes[] = { &scene() };
        return target.render(
          scenes, view()->model()->Materials(), view()->colourShift(), view()->frameState(), error);
    }

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void initTestCase()
    {
        m_app = std::make_unique<corvane::ui::CExplorerApp>(m_config, m_sink, m_fixture.folders());
        QVERIFY(m_app->InitInstance());
        m_app->mainFrame()->resize(640, 480);
        m_app->mainFrame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainFrame()));

        // What the window draws on top of the objects: a highlighted group, a model label
        // and a screen label, so that materials and the label font are compared too.
        std::vector<uint8_t> highlighted(static_cast<size_t>(scene().LoadedCount()), 0);
        highlighted[0] = 1;
        view()->setHighlighted(highlighted);
        corvane::NLabel* model = scene().view.labels.Add(corvane::NLabel::kModel);
        model->anchor = { -0.3, 0.0, 0.12 };
        model->labelPoint = { -0.2, 0.25, 0.12 };
        model->loaded = 1;
        model->style.flags |= corvane::NLabelStyle::kShowAlways;
        model->SetText(std::u16string(u"Humerus"));
        corvane::NLabel* screen = scene().view.labels.Add(corvane::NLabel::kScreen);
        screen->anchor = { 0.2, -0.3, 0.0 };
        screen->labelPoint = screen->anchor;
        screen->loaded = 1;
        screen->SetText(std::u16string(u"Vorderansicht"));
    }

    void theOffscreenPictureIsTheWindowsPicture()
    {
        const QImage window = view()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        NOffscreenTarget target;
        QVERIFY2(target.create(window.width(), window.height()), qPrintable(target.errorText()));
        uint32_t error = 1;
        const QImage picture = drawOffscreen(target, error);
        QCOMPARE(error, 0u);
        QCOMPARE(picture.size(), window.size());
        // Not two empty pictures: the highlighted humerus is red in both.
        QVERIFY2(redPixels(window) > 50, qPrintable(QString::number(redPixels(window))));
        QCOMPARE(differingPixels(picture, window), 0);
    }

    void anyOtherSizeIsDrawnExactly()
    {
        NOffscreenTarget target;
        QVERIFY2(target.create(333, 777), qPrintable(target.errorText()));
        uint32_t error = 1;
        QImage picture = drawOffscreen(target, error);
        QCOMPARE(error, 0u);
        QCOMPARE(picture.size(), QSize(333, 777));
        QVERIFY(redPixels(picture) > 20);

        QVERIFY(target.resize(1200, 300));
        picture = drawOffscreen(target, error);
        QCOMPARE(picture.size(), QSize(1200, 300));
        QVERIFY(redPixels(picture) > 20);
    }

    void aSizeBeyondTheDriverIsRefusedAndTheOldOneKept()
    {
        NOffscreenTarget target;
        QVERIFY(target.create(64, 48));
        QVERIFY(!target.resize(1 << 20, 48));
        QVERIFY2(target.errorText().contains(QStringLiteral("larger than OpenGL can draw")),
                 qPrintable(target.errorText()));
        QCOMPARE(target.width(), 64);
        uint32_t error = 1;
        QCOMPARE(drawOffscreen(target, error).size(), QSize(64, 48));
        QCOMPARE(error, 0u);

        NOffscreenTarget tooLarge;
        QVERIFY(!tooLarge.create(48, 1 << 20));
        QVERIFY(!tooLarge.isValid());
    }

    void cleanupTestCase()
    {
        m_app.reset();
    }
};

QTEST_MAIN(TestOffscreenTarget)
#include "tst_offscreen_target.moc"

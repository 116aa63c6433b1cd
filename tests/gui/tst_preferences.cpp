// The preferences window driven as a user drives it: it opens with Ctrl+K at the top
// right of the client area, its choices apply to the main view at once, "Close" and the
// close box only hide it, and the Latin page stores the name settings as they are chosen.
#include "core/MemoryConfigStore.h"
#include "names/NameSettings.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/DlgSettingsAppearance.h"
#include "ui/app/DlgSettingsSheetFrame.h"
#include "ui/names/DlgSettingsLatin2.h"
#include "ui/views/NTileView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "GuiFixture.h"
#include "GuiTestSupport.h"

using corvane::ui::DlgSettingsSheetFrame;

class TestPreferences : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;
    corvane::MemoryConfigStore m_config;
    corvane::test::RecordingSink m_sink;
    std::unique_ptr<corvane::ui::CExplorerApp> m_app;

    corvane::ui::CMainFrame* frame() const
    {
        return m_app->mainFrame();
    }
    corvane::ui::NTileView* view() const
    {
        return frame()->mainView();
    }
    // Opens the preferences as the user does.
    DlgSettingsSheetFrame* open()
    {
        frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(frame()))
        {
            return nullptr;
        }
        // Through the window system, as a key the user presses.
        QTest::keyClick(frame()->windowHandle(), Qt::Key_K, Qt::ControlModifier);
        // On a busy machine the key may take a moment to reach the window.
        (void)QTest::qWaitFor(
          [this]
          {
              const DlgSettingsSheetFrame* shown = frame()->preferencesWindow();
              return shown != nullptr && shown->isVisible();
          });
        DlgSettingsSheetFrame* window = frame()->preferencesWindow();
        if (window != nullptr)
        {
            (void)QTest::qWaitForWindowExposed(window);
        }
        return window;
    }
    // The four corners of the main view's picture as the window draws it.
    QList<QColor> corners() const
    {
        const QImage image = view()->grabFramebuffer();
        const int right = image.width() - 2;
        const int bottom = image.height() - 2;
        return { image.pixelColor(1, 1),
                 image.pixelColor(right, 1),
                 image.pixelColor(1, bottom),
                 image.pixelColor(right, bottom) };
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
        frame()->resize(700, 500);
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
    }

    void ctrlKOpensTheWindowAtTheClientAreasTopRight()
    {
        QVERIFY(frame()->preferencesWindow() == nullptr);
        DlgSettingsSheetFrame* window = open();
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(window->sheet()->count(), 2);
        QCOMPARE(window->sheet()->tabText(0), QStringLiteral("Appearance"));
        QCOMPARE(window->sheet()->tabText(1), QStringLiteral("Latin"));

        const QRect client = frame()->clientAreaOnScreen();
        const QRect placed = window->frameGeometry();
        QCOMPARE(placed.right(), client.right());
        QCOMPARE(placed.top(), client.top());
        // The sheet, then a 30-pixel row with the 70-pixel "Close" 12 pixels from the edge.
        QCOMPARE(window->height(), window->sheet()->height() + 30);
        const QRect close = window->closeButton()->geometry();
        QCOMPARE(close.width(), 70);
        QCOMPARE(window->width() - (close.right() + 1), 12);
        QVERIFY(close.top() >= window->sheet()->geometry().bottom());
        QCOMPARE(window->closeButton()->text(), QStringLiteral("Close"));
    }

    void themesAndGradientsColourTheBackgroundAtOnce_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("gradient");
        QTest::addColumn<QList<QColor>>("expected"); // top-left, top-right, bottom-left, right
        const QColor white(255, 255, 255);
        const QColor black(0, 0, 0);
        QTest::newRow("Book Style flat") << 1 << 0 << QList<QColor>{ white, white, white, white };
        // Upper corners darken by 0.61; the lower ones saturate at 255.
        QTest::newRow("Book Style high")
          << 1 << 3 << QList<QColor>{ QColor(155, 155, 155), QColor(155, 155, 155), white, white };
        for (int gradient = 0; gradient < 4; ++gradient)
        {
            QTest::addRow("Black, gradient %d", gradient)
              << 10 << gradient << QList<QColor>{ black, black, black, black };
        }
        QTest::newRow("Dark Blue low")
          << 9 << 1
          << QList<QColor>{
                 QColor(54, 54, 109), QColor(54, 54, 109), QColor(64, 64, 129), QColor(66, 66, 132)
             };
    }
    void themesAndGradientsColourTheBackgroundAtOnce()
    {
        QFETCH(int, theme);
        QFETCH(int, gradient);
        QFETCH(QList<QColor>, expected);
        DlgSettingsSheetFrame* window = open();
        QVERIFY(window != nullptr);
        auto* page = window->appearancePage();
        page->themeList()->setCurrentIndex(theme);
        page->backgroundList()->setCurrentIndex(gradient);
        QCOMPARE(view()->backgroundTheme(), theme);
        QCOMPARE(view()->background(0).style, gradient);
        QCOMPARE(view()->background(0).colour, corvane::BackgroundThemeColour(theme));
        const QList<QColor> shown = corners();
        for (int i = 0; i < 4; ++i)
        {
            // The gradient is interpolated across the picture: a pixel inside the corner
            // is within a step of the corner's colour.
            QVERIFY2(std::abs(shown[i].red() - expected[i].red()) <= 2 &&
                       std::abs(shown[i].blue() - expected[i].blue()) <= 2,
                     qPrintable(QStringLiteral("corner %1: %2, expected %3")
                                  .arg(i)
                                  .arg(shown[i].name(), expected[i].name())));
        }
    }

    void shadeLabelsReachesTheDrawing()
    {
        DlgSettingsSheetFrame* window = open();
        QVERIFY(window != nullptr);
        QCheckBox* shade = window->appearancePage()->shadeLabelsBox();
        QVERIFY(shade->isChecked());
        QVERIFY(view()->frameState().settings.labelGradient);
        shade->click();
        QVERIFY(!view()->frameState().settings.labelGradient);
        shade->click();
        QVERIFY(view()->frameState().settings.labelGradient);
    }

    void closeAndTheCloseBoxHideTheWindowWhichKeepsItsChoices()
    {
        DlgSettingsSheetFrame* window = open();
        QVERIFY(window != nullptr);
        const QPointer<DlgSettingsSheetFrame> kept(window);
        auto* page = window->appearancePage();
        page->themeList()->setCurrentIndex(6);
        page->backgroundList()->setCurrentIndex(2);
        page->shadeLabelsBox()->setChecked(false);

        QTest::mouseClick(window->closeButton(), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(open(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(page->themeList()->currentText(), QStringLiteral("Light Gray"));
        QCOMPARE(page->backgroundList()->currentIndex(), 2);
        QVERIFY(!page->shadeLabelsBox()->isChecked());

        window->close(); // the close box
        QVERIFY(!kept.isNull());
        QVERIFY(!window->isVisible());
        QCOMPARE(open(), window);
        QCOMPARE(page->themeList()->currentIndex(), 6);
        page->shadeLabelsBox()->setChecked(true);
    }

    void theLatinPageStoresTheNameSettingsAsChosen()
    {
        DlgSettingsSheetFrame* window = open();
        QVERIFY(window != nullptr);
        corvane::ui::DlgSettingsLatin2* latin = window->latinPage();
        window->sheet()->setCurrentWidget(latin);
        QCOMPARE(latin->groupNamesList()->itemText(0), QStringLiteral("Latin"));
        QCOMPARE(latin->groupNamesList()->itemText(1), QStringLiteral("English"));
        QCOMPARE(latin->directionsList()->itemText(0), QStringLiteral("Anatomical"));
        QCOMPARE(latin->groupNamesList()->currentIndex(), 1);
        QCOMPARE(latin->directionsList()->currentIndex(), 1);

        QSignalSpy changed(window, &DlgSettingsSheetFrame::nameSettingChanged);
        latin->groupNamesList()->setCurrentIndex(0);
        QCOMPARE(m_config.GetInt("language", "treelang", 9), 0u);
        QCOMPARE(m_config.GetInt("language", "dirlang", 1), 1u);
        latin->directionsList()->setCurrentIndex(0);
        QCOMPARE(m_config.GetInt("language", "dirlang", 9), 0u);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0][0].toInt(), static_cast<int>(corvane::NameSetting::GroupNames));
        QCOMPARE(changed[1][0].toInt(), static_cast<int>(corvane::NameSetting::Directions));

        // A setting changed elsewhere (the tree's language button) shows when the page
        // is shown again.
        window->hide();
        corvane::ToggleGroupNames(m_config);
        // Shown again by the command itself: the key's way there is tested above.
        QVERIFY(frame()->runCommand(corvane::cmd::kPreferences));
        QCOMPARE(frame()->preferencesWindow(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(latin->groupNamesList()->currentIndex(), 1);
        QCOMPARE(changed.size(), 2);
    }

    void cleanupTestCase()
    {
        frame()->close();
        // The theme index chosen last is what the next start reads.
        QCOMPARE(m_config.GetInt("MainView", "BackColor", 99), 6u);
        QCOMPARE(m_config.GetInt("MainView", "BackGradient", 99), 2u);
        m_app.reset();
    }
};

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"

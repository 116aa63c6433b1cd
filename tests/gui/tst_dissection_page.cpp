// The dissection page in the running program: the level list and its counts, the tiles
// of each level (at most 70, systems in the order they first occur), clicks that switch
// an item in the main view's scene and back, the tile menu, and tiles that keep their
// images while the page scrolls.
#include "model/NMesh.h"
#include "model/NModel.h"
#include "names/NameTranslation.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "navigation/DissectionItems.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/navigation/DlgPageDissect.h"
#include "ui/navigation/NDissectGrid.h"
#include "views/MainViewCommands.h"

#include <QComboBox>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "RunningProgram.h"

using corvane::ui::DlgPageDissect;
using corvane::ui::NDissectGrid;
namespace dissect = corvane::dissect;

namespace
{
// The "nerves" of this fixture are muscles: a first start shows bones, cartilages,
// muscles and ligaments only.
constexpr uint32_t kNerves = 1u << 4;
constexpr uint32_t kBones = 1u << 1;
constexpr int kNerveCount = 3;
constexpr int kBoneCount = 76;

// Names that differ in more than digits, so every object is a group of its own.
std::u16string boneName(int i)
{
    std::u16string name = u"O. os ";
    name.push_back(static_cast<char16_t>(u'a' + i / 26));
    name.push_back(static_cast<char16_t>(u'a' + i % 26));
    return name;
}

// Three nerves first (one pair), then more bones than the page builds tiles for.
std::vector<corvane::test::FixtureBox> manyBoxes()
{
    std::vector<corvane::test::FixtureBox> boxes;
    boxes.push_back({ u"M. ulnaris 1", kNerves, { -0.5f, 0.6f, 0.0f }, 0.05f });
    boxes.push_back({ u"M. ulnaris 2", kNerves, { 0.5f, 0.6f, 0.0f }, 0.05f });
    boxes.push_back({ u"M. medianus 1", kNerves, { 0.0f, 0.6f, 0.0f }, 0.05f });
    for (int i = 0; i < kBoneCount; ++i)
    {
        const float x = static_cast<float>(i % 10) * 0.1f - 0.45f;
        const float y = static_cast<float>(i / 10) * 0.1f - 0.4f;
        boxes.push_back({ boneName(i), kBones, { x, y, 0.0f }, 0.04f });
    }
    return boxes;
}

struct Running : corvane::test::RunningProgram
{
    bool start(const corvane::test::GuiFixture& fixture)
    {
        return RunningProgram::start(fixture, QSize(900, 700));
    }
    DlgPageDissect* page() const
    {
        return qobject_cast<DlgPageDissect*>(
          frame()->rightBar()->page(corvane::ui::page::kDissection));
    }
    // Shows the page (built on first show) and lets its first frames be drawn.
    DlgPageDissect* showPage() const
    {
        frame()->rightBar()->SelectPage(corvane::ui::page::kDissection);
        QCoreApplication::processEvents();
        return page();
    }
    int selected() const
    {
        return scene().selection.CountNonZero();
    }
    void clickTile(int tile, Qt::KeyboardModifiers modifiers = {}) const
    {
        NDissectGrid* grid = page()->grid();
        corvane::test::click(grid, grid->viewportRect(tile).center(), modifiers);
        QCoreApplication::processEvents(); // the switch request the page posted
    }
};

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

class TestDissectionPage : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture{ manyBoxes() };
    const int m_objects = kNerveCount + kBoneCount;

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

    void theLevelListCountsEveryLevel()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        DlgPageDissect* page = run.page();
        QVERIFY(page != nullptr);
        QVERIFY2(!page->isBuilt(), "nothing is built before the page is shown");
        run.showPage();
        QVERIFY(page->isBuilt());
        QCOMPARE(page->level(), int(dissect::kGroups));

        // Two systems, the nerve pair is one group, every bone a group of its own.
        const QStringList expected{
            QStringLiteral("2 ") + corvane::ui::uiText(corvane::strings::kSystems),
            QStringLiteral("%1 ").arg(m_objects - 1) +
              corvane::ui::uiText(corvane::strings::kGroups),
            QStringLiteral("%1 ").arg(m_objects) + corvane::ui::uiText(corvane::strings::kObjects),
        };
        QStringList texts;
        for (int i = 0; i < page->levelList()->count(); ++i)
        {
            texts << page->levelList()->itemText(i);
        }
        QCOMPARE(texts, expected);
        QCOMPARE(page->levelList()->currentIndex(), 1);
        // The count report: tiles of items, in the status bar's right pane.
        QTRY_COMPARE(run.frame()->statusText(2), QStringLiteral("R: 70 of %1").arg(m_objects - 1));
    }

    void theObjectLevelBuildsSeventyTilesInLoadOrder()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        DlgPageDissect* page = run.showPage();
        page->levelList()->setCurrentIndex(2);
        emit page->levelList()->activated(2);
        QCOMPARE(page->level(), int(dissect::kObjects));
        QCOMPARE(page->tileCount(), dissect::kTileLimit);
        for (int i = 0; i < page->tileCount(); ++i)
        {
            const corvane::NScene* tileScene = page->grid()->sceneOf(i);
            QVERIFY(tileScene != nullptr);
            QCOMPARE(tileScene->LoadedCount(), 1);
            QCOMPARE(tileScene->objects[0], run.scene().objects[static_cast<size_t>(i)]);
        }
        // Titles in the user's language ("treelang" is 1 unless set), the object's group's.
        QVERIFY(page->grid()->titles()[1] == corvane::TranslateName(u"ulnaris", kNerves));
        QVERIFY(page->grid()->titles()[3] == corvane::TranslateName(u"os aa", kBones));
    }

    void systemTilesComeInFirstOccurrenceOrderAndSwitchTheirSystem()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        DlgPageDissect* page = run.showPage();
        page->setLevel(dissect::kSystems);
        QCOMPARE(page->tileCount(), 2);
        QCOMPARE(page->tile(0).systemMask, kNerves);
        QCOMPARE(page->tile(1).systemMask, kBones);
        QVERIFY(page->grid()->titles()[0] == run.frame()->model()->SystemDisplayName(4));
        QCOMPARE(page->grid()->marks(), (std::vector<uint8_t>{ 1, 1 }));

        // Clicking the nerve tile switches the nerves off, a second click on again.
        run.clickTile(0);
        QCOMPARE(run.selected(), kBoneCount);
        QCOMPARE(page->grid()->marks(), (std::vector<uint8_t>{ 0, 1 }));
        run.clickTile(0);
        QCOMPARE(run.selected(), m_objects);
        QCOMPARE(page->grid()->marks(), (std::vector<uint8_t>{ 1, 1 }));
        // Each click is one step of the history.
        QVERIFY(run.document().Undo());
        QCOMPARE(run.selected(), kBoneCount);

        // Ctrl+Click: the bones alone.
        run.clickTile(1, Qt::ControlModifier);
        QCOMPARE(run.selected(), kBoneCount);
        QCOMPARE(run.scene().selection.Get(0), uint8_t{ 0 });
        QCOMPARE(page->grid()->marks(), (std::vector<uint8_t>{ 0, 1 }));
    }

    void theTileMenuSelectsExclusivelyAndSwitchesTheTitles()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        DlgPageDissect* page = run.showPage();
        std::unique_ptr<QMenu> menu(page->createTileMenu(0, page));
        QAction* exclusive = itemOf(menu.get(), corvane::cmd::kSelectExclusive);
        QAction* name = itemOf(menu.get(), corvane::cmd::kShowName);
        QVERIFY(exclusive != nullptr && name != nullptr);
        QCOMPARE(exclusive->text(),
                 corvane::ui::uiText(corvane::strings::kSelectExclusive) + QLatin1Char('\t') +
                   corvane::ui::uiText(corvane::strings::kCtrlClick));
        QCOMPARE(name->text(), corvane::ui::uiText(corvane::strings::kHideName));
        QCOMPARE(menu->actions().size(), 3); // with the separator between them

        // Tile 0 at the group level: the nerve pair alone.
        exclusive->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(run.selected(), 2);
        QCOMPARE(run.scene().selection.Get(1), uint8_t{ 1 });
        std::vector<uint8_t> marks(static_cast<size_t>(page->tileCount()), 0);
        marks[0] = 1;
        QCOMPARE(page->grid()->marks(), marks);

        name->trigger();
        QVERIFY(!page->grid()->titlesShown());
        std::unique_ptr<QMenu> again(page->createTileMenu(3, page));
        QCOMPARE(itemOf(again.get(), corvane::cmd::kShowName)->text(),
                 corvane::ui::uiText(corvane::strings::kShowName));
    }

    void aSelectionChangeSetsTheMarksWithoutRebuilding()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        DlgPageDissect* page = run.showPage();
        const corvane::NScene* before = page->grid()->sceneOf(0);
        run.document().SelectAll(false);
        QCoreApplication::processEvents();
        QCOMPARE(page->grid()->sceneOf(0), before);
        QCOMPARE(page->grid()->marks(),
                 std::vector<uint8_t>(static_cast<size_t>(page->tileCount()), 0));
        // Removing the ghosts changes the loaded objects: the tiles are built anew.
        run.clickTile(4);
        QVERIFY(run.document().RemoveGhosts());
        QCoreApplication::processEvents();
        QCOMPARE(page->tileCount(), 1);
        QCOMPARE(page->levelList()->itemText(2),
                 QStringLiteral("1 ") + corvane::ui::uiText(corvane::strings::kObjects));
        // Back to the first step: the system level.
        run.frame()->RefreshPanels(0x8000);
        QCOMPARE(page->level(), int(dissect::kSystems));
        QCOMPARE(page->levelList()->currentIndex(), 0);
    }

    void scrollingDrawsOnlyTheTilesThatComeIntoSight()
    {
        Running run;
        QVERIFY(run.start(m_fixture));
        DlgPageDissect* page = run.showPage();
        NDissectGrid* grid = page->grid();
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("tileScroll"));
        QVERIFY(scroll != nullptr);
        QVERIFY2(grid->height() > scroll->viewport()->height(), "70 tiles need scrolling");
        grid->grabFramebuffer();
        grid->grabFramebuffer();
        const int firstSight = grid->tilesDrawn();
        QVERIFY2(firstSight > 0 && firstSight < page->tileCount(),
                 qPrintable(QString::number(firstSight)));
        // Drawn again unchanged: every tile in sight comes from its image.
        grid->grabFramebuffer();
        QCOMPARE(grid->tilesDrawn(), firstSight);
        // Scrolled to the end: the tiles now in sight are drawn once.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        grid->grabFramebuffer();
        const int afterScroll = grid->tilesDrawn();
        QVERIFY(afterScroll > firstSight);
        QVERIFY(afterScroll - firstSight < page->tileCount() / 2);
        // Back to the top: those tiles still have their images.
        scroll->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        grid->grabFramebuffer();
        QVERIFY2(grid->tilesDrawn() == afterScroll,
                 qPrintable(QString::number(grid->tilesDrawn())));
    }
};

QTEST_MAIN(TestDissectionPage)
#include "tst_dissection_page.moc"

// The views page, playing its views in the main view and the dictionary page, driven as
// a user drives them: tiles of a folder of views, a click on a tile, Ctrl+N and Escape,
// the letter bar and the word list.
#include "names/UiStrings.h"
#include "ui/app/NHeaderBarLeft.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/library/DlgPageDict.h"
#include "ui/library/DlgPageViews3.h"
#include "ui/library/NDictBar.h"
#include "ui/library/NDictPanel.h"
#include "ui/library/ViewTileSet.h"
#include "ui/views/DlgPlayOptions.h"
#include "ui/views/NMultiView.h"
#include "ui/views/ViewPlayer.h"
#include "views/MainViewCommands.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using corvane::ui::DlgPageDict;
using corvane::ui::DlgPageViews3;

namespace
{
// Box positions in writeView count from this index, the first object after the fixture's
// placeholders.
constexpr int kFirstBox = corvane::test::GuiFixture::kPlaceholders;

// A view file showing the fixture boxes given by their position, with one label per text.
void writeView(const QString& path, std::initializer_list<int> boxes, QStringList labels = {})
{
    // A fresh fixture is used only for its object count, so the state array has one entry per
    // object.
    corvane::test::GuiFixture sizes;
    corvane::NViewState view(corvane::NStateArray(sizes.objectCount()));
    for (int box : boxes)
    {
        view.states.Set(kFirstBox + box, corvane::kStateShown | corvane::kStateSelected);
    }
    for (const QString& text : labels)
    {
        corvane::NLabel label(corvane::NLabel::kScreen);
        label.SetText(text.toStdU16String());
        view.labels.Append(label);
    }
    // QVERIFY in this helper returns from the helper only, so a failed save does not stop the
    // calling test.
    QVERIFY(corvane::SaveView(view, path.toStdString(), corvane::ProgramImageList()));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Running : corvane::test::RunningProgram
{
    DlgPageViews3* viewsPage() const
    {
        return dynamic_cast<DlgPageViews3*>(frame()->leftBar()->page(corvane::ui::page::kViews));
    }
    DlgPageDict* dictPage() const
    {
        return dynamic_cast<DlgPageDict*>(frame()->leftBar()->page(corvane::ui::page::kDictionary));
    }
    QString viewsFolder() const
    {
        return QString::fromStdString(viewsPage()->folder());
    }
    // Shows the page's folder again and waits until every tile was read.
    bool refill() const
    {
        // The spy is made before showFolder so a signal sent during the call is counted; otherwise
        // it waits up to 10 seconds.
        QSignalSpy shown(viewsPage(), &DlgPageViews3::folderShown);
        viewsPage()->showFolder(viewsPage()->folder());
        return shown.count() > 0 || shown.wait(10000);
    }
};
} // namespace

class TestLibraryPages : public QObject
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
        // The local views folder for the current language is removed too, so each test starts from
        // an empty folder.
        const corvane::NFolders folders(m_fixture.folders());
        QDir(QString::fromStdString(folders.LocalViewsFolder(corvane::CurrentLanguage())))
          .removeRecursively();
    }

    void viewsPageShowsOneTilePerViewAndADamagedFileEmpty()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 600)));
        DlgPageViews3* page = run.viewsPage();
        QVERIFY(page != nullptr);
        QVERIFY(page->isVisible());
        QCOMPARE(page->caption(), QStringLiteral("Preview"));
        const corvane::NFolders folders(m_fixture.folders());
        QCOMPARE(page->folder(), folders.LocalViewsFolder(corvane::CurrentLanguage()));
        // A folder that does not exist yet shows an empty grid.
        QVERIFY(run.refill());
        QCOMPARE(page->tileCount(), 0);

        QVERIFY(QDir().mkpath(run.viewsFolder()));
        writeView(run.viewsFolder() + "a humerus.set", { 0, 1 });
        // Only .set files get a tile, whatever the case of the extension: notes.txt is left out,
        // and the damaged file gets a tile with nothing loaded.
        writeBytes(run.viewsFolder() + "b damaged.set", "garbage of no known version");
        writeView(run.viewsFolder() + "c femur.SET", { 2 });
        writeBytes(run.viewsFolder() + "notes.txt", "not a view");
        QVERIFY(run.refill());
        QCOMPARE(page->tileCount(), 3);
        QCOMPARE(page->grid()->viewportCount(), 3);
        const corvane::ui::ViewTileSet& tiles = page->tiles();
        QVERIFY(tiles.isLoaded(0));
        QVERIFY(!tiles.isLoaded(1));
        QVERIFY(tiles.isLoaded(2));
        // Each tile's scene loads the boxes its file named: two, none for the damaged file, one.
        QCOMPARE(page->grid()->sceneOf(0)->LoadedCount(), 2);
        QCOMPARE(page->grid()->sceneOf(1)->LoadedCount(), 0);
        QCOMPARE(page->grid()->sceneOf(2)->LoadedCount(), 1);
        // views() holds only the two files that could be read.
        QCOMPARE(page->views().size(), size_t(2));
        // Every tile gets an area and the grid draws without a graphics error.
        for (int i = 0; i < 3; ++i)
        {
            QVERIFY(!page->grid()->viewportRect(i).isEmpty());
        }
        // Grabbing the framebuffer forces a draw, so lastRenderError reflects it; an empty sink
        // means no message was shown.
        page->grid()->grabFramebuffer();
        QCOMPARE(page->grid()->lastRenderError(), 0u);
        QVERIFY(run.sink.texts.isEmpty());
        // The splitter's place is written when the window goes.
        page->setSplitRatio(0.35);
        run.app.reset();
        QCOMPARE(run.config.GetInt("layout", "splitviews", 0), 35000u);
    }

    void aClickOnATileOpensItsView()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 600)));
        QVERIFY(QDir().mkpath(run.viewsFolder()));
        writeView(run.viewsFolder() + "one.set", { 0, 1, 2 });
        writeView(run.viewsFolder() + "two.set", { 3 }, { "Biceps" });
        QVERIFY(run.refill());
        DlgPageViews3* page = run.viewsPage();
        // Tile 1 is two.set: opening it loads one object and one label and leaves the document
        // unmodified.
        corvane::test::click(page->grid(), page->grid()->viewportRect(1).center());
        QCOMPARE(QString::fromStdString(run.scene().view.path), run.viewsFolder() + "two.set");
        QCOMPARE(run.scene().LoadedCount(), 1);
        QCOMPARE(run.scene().view.labels.Count(), 1);
        QVERIFY(!run.document().IsModified());
        corvane::test::click(page->grid(), page->grid()->viewportRect(0).center());
        QCOMPARE(run.scene().LoadedCount(), 3);
        // The tile still shows its own view: the main view has a copy.
        QCOMPARE(page->grid()->sceneOf(1)->LoadedCount(), 1);
    }

    void savingAViewAndTheTileMenuRefillThePage()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 600)));
        QVERIFY(QDir().mkpath(run.viewsFolder()));
        writeView(run.viewsFolder() + "one.set", { 0 });
        QVERIFY(run.refill());
        DlgPageViews3* page = run.viewsPage();
        QSignalSpy shown(page, &DlgPageViews3::folderShown);
        const QString saved = run.viewsFolder() + "saved.set";
        // The chooser returns the path instead of asking, so saving runs without a dialog.
        run.frame()->setViewPathChooser([saved](const QString&) { return saved; });
        QVERIFY(run.frame()->saveCurrentView());
        QVERIFY(shown.count() > 0 || shown.wait(10000));
        QCOMPARE(page->tileCount(), 2);
        // Tiles follow file names, so saved.set comes after one.set at index 1.
        QCOMPARE(page->tiles().fileOf(1), saved.toStdString());

        // Delete asks first; Cancel keeps the file, OK deletes it and refills the page.
        const auto answer = [](QMessageBox::StandardButton button)
        {
            // The reply is scheduled before the command, which then blocks in the message box; the
            // question names the file without its extension.
            QTimer::singleShot(0,
                               [button]
                               {
                                   auto* box =
                                     qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                   QVERIFY(box != nullptr);
                                   QVERIFY(box->text().contains(QStringLiteral("'saved'")));
                                   box->button(button)->click();
                               });
        };
        answer(QMessageBox::Cancel);
        page->tiles().runTileCommand(corvane::cmd::kDeleteViewFile, 1);
        QVERIFY(QFile::exists(saved));
        // Clearing the spy makes the wait below count only the refill that follows the deletion.
        shown.clear();
        answer(QMessageBox::Ok);
        page->tiles().runTileCommand(corvane::cmd::kDeleteViewFile, 1);
        QVERIFY(!QFile::exists(saved));
        QVERIFY(shown.count() > 0 || shown.wait(10000));
        QCOMPARE(page->tileCount(), 1);

        // "Show name" switches the tile captions.
        QVERIFY(page->grid()->captionsShown());
        page->tiles().runTileCommand(corvane::cmd::kShowName, 0);
        QVERIFY(!page->grid()->captionsShown());
    }

    // A shipped view lies in the read-only root: its tile can be neither deleted nor
    // renamed, and nothing is asked before saying so.
    void theShippedViewsCannotBeDeletedOrRenamed()
    {
        // A fixture of its own, so the shipped folder created in its program folder belongs to
        // this test only.
        corvane::test::GuiFixture fixture;
        const QString shipped = QString::fromStdString(fixture.folders().programFolder) +
                                QStringLiteral("library/Skeleton/");
        QVERIFY(QDir().mkpath(shipped));
        Running run;
        QVERIFY(run.start(fixture));
        QVERIFY(corvane::SaveView(
          run.scene().view, (shipped + "Skull.set").toStdString(), corvane::ProgramImageList()));
        DlgPageViews3* page = run.viewsPage();
        QSignalSpy shown(page, &DlgPageViews3::folderShown);
        page->showFolder(shipped.toStdString());
        QVERIFY(shown.count() > 0 || shown.wait(10000));
        QCOMPARE(page->tileCount(), 1);
        // Were anything asked, the question would be answered Ok (and the test fail below).
        QTimer::singleShot(0,
                           []
                           {
                               if (auto* box =
                                     qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                               {
                                   box->button(QMessageBox::Ok)->click();
                               }
                           });
        run.sink.texts.clear();
        page->tiles().runTileCommand(corvane::cmd::kDeleteViewFile, 0);
        QVERIFY(QFile::exists(shipped + "Skull.set"));
        // Each refused command gives exactly one message, the read-only text, and the file stays.
        QCOMPARE(run.sink.texts.size(), 1);
        QCOMPARE(run.sink.texts[0], corvane::ui::uiText(corvane::strings::kLibraryReadOnly));
        run.sink.texts.clear();
        page->tiles().runTileCommand(corvane::cmd::kRenameViewFile, 0);
        QVERIFY(QFile::exists(shipped + "Skull.set"));
        QCOMPARE(run.sink.texts.size(), 1);
    }

    void ctrlNPlaysTheViewsAndEscapeOrAMousePressStops()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 600)));
        QVERIFY(QDir().mkpath(run.viewsFolder()));
        writeView(run.viewsFolder() + "one.set", { 0 });
        writeView(run.viewsFolder() + "two.set", { 1, 2 });
        QVERIFY(run.refill());
        corvane::ui::ViewPlayer* player = run.frame()->viewPlayer();
        QVERIFY(player != nullptr);
        // Interval 0 and looping let both views come round quickly within the timeouts below.
        player->options().interval = 0.0; // as fast as the timers fire
        player->options().loop = true;
        QTest::keyClick(run.frame(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(player->isPlaying());
        QVERIFY(run.frame()->leftHeaderBar()->isPlaying());
        // Both views come to the main view in turn.
        QTRY_COMPARE_WITH_TIMEOUT(
          QString::fromStdString(run.scene().view.path), run.viewsFolder() + "two.set", 5000);
        QTRY_COMPARE_WITH_TIMEOUT(
          QString::fromStdString(run.scene().view.path), run.viewsFolder() + "one.set", 5000);
        run.view()->setFocus();
        QTest::keyClick(run.view(), Qt::Key_Escape);
        QVERIFY(!player->isPlaying());
        QVERIFY(!run.frame()->leftHeaderBar()->isPlaying());
        const std::string stoppedAt = run.scene().view.path;
        // Waiting 50 ms after the stop shows that no further view arrives.
        QTest::qWait(50);
        QCOMPARE(run.scene().view.path, stoppedAt);

        // The header bar's play button starts it again; a press in the main view stops.
        QTest::mouseClick(run.frame()->leftHeaderBar()->playButton(), Qt::LeftButton);
        QVERIFY(player->isPlaying());
        QTest::mousePress(run.view(), Qt::LeftButton, {}, run.view()->rect().center());
        QVERIFY(!player->isPlaying());
        // The release completes the press so the view is not left with a button held down.
        QTest::mouseRelease(run.view(), Qt::LeftButton, {}, run.view()->rect().center());
        // Ctrl+N toggles.
        QTest::keyClick(run.frame(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(player->isPlaying());
        QTest::keyClick(run.frame(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!player->isPlaying());
    }

    void playingOneViewStartsNothing()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 600)));
        QVERIFY(QDir().mkpath(run.viewsFolder()));
        writeView(run.viewsFolder() + "only.set", { 0 });
        QVERIFY(run.refill());
        // With a single view in the folder, Ctrl+N does not start playing and the header stays in
        // its stopped state.
        QTest::keyClick(run.frame(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!run.frame()->viewPlayer()->isPlaying());
        QVERIFY(!run.frame()->leftHeaderBar()->isPlaying());
    }

    void theOptionsButtonShowsTheOptionsWhichPlayingReads()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 600)));
        corvane::ui::NHeaderBarLeft* header = run.frame()->leftHeaderBar();
        QTest::mouseClick(header->optionsButton(), Qt::LeftButton);
        corvane::ui::DlgPlayOptions* options = run.frame()->viewPlayer()->optionsWindow();
        QVERIFY(options != nullptr);
        QVERIFY(options->isVisible());
        QVERIFY(header->optionsButton()->isChecked());
        QCOMPARE(options->windowTitle(), QStringLiteral("Play options"));
        // The interval field starts at "3.0" and each edit is applied to the player's options at
        // once.
        QCOMPARE(options->intervalEdit()->text(), QStringLiteral("3.0"));
        options->intervalEdit()->selectAll();
        QTest::keyClicks(options->intervalEdit(), "2.7");
        QCOMPARE(run.frame()->viewPlayer()->options().interval, 2.7);
        // Appending "x" makes the text "2.7x", which is no number, so the interval stays 2.7.
        QTest::keyClicks(options->intervalEdit(), "x"); // no number: unchanged
        QCOMPARE(run.frame()->viewPlayer()->options().interval, 2.7);
        options->hideAnnotationsBox()->click();
        QVERIFY(!run.frame()->viewPlayer()->options().showAnnotations);
        options->rotateBox()->click();
        QVERIFY(run.frame()->viewPlayer()->options().rotate);
        QTest::mouseClick(header->optionsButton(), Qt::LeftButton);
        QVERIFY(!options->isVisible());
        QVERIFY(!header->optionsButton()->isChecked());
    }

    void theDictionaryPageFindsTheViewsOfAWord()
    {
        Running run;
        QVERIFY(run.start(m_fixture, QSize(900, 700)));
        const QString folder = run.viewsFolder();
        QVERIFY(QDir().mkpath(folder + "arm"));
        writeView(folder + "arm/upper.set", { 0 }, { "Humerus", "Caput longum musculi bicipitis" });
        writeView(folder + "leg.set", { 2 }, { "Femur", "humerus" });
        writeView(folder + "humerus front.set", { 1 });
        writeView(folder + "elbow.set", { 0, 1 }, { "Épaule", "Epicondylus" });
        // The broken file is skipped when the words are gathered.
        writeBytes(folder + "broken.set", "xx");

        run.frame()->leftBar()->SelectPage(corvane::ui::page::kDictionary);
        DlgPageDict* page = run.dictPage();
        QVERIFY(page != nullptr && page->isVisible());
        QVERIFY(page->index() != nullptr);
        QCOMPARE(page->letterBar()->currentLetter(), 0);
        // The four-word label adds nothing; one spelling per word.
        QCOMPARE(page->index()->Words(),
                 (std::vector<std::u16string>{ u"Humerus", u"Épaule", u"Epicondylus", u"Femur" }));

        // Button 4 lists the two E words, the accented Épaule first; button 7 below lists the one
        // H word.
        QTest::mouseClick(page->letterBar()->button(4), Qt::LeftButton);
        QCOMPARE(page->letterBar()->currentLetter(), 4);
        QCOMPARE(page->wordList()->count(), 2);
        QCOMPARE(page->wordList()->item(0)->text(), QStringLiteral("Épaule"));

        QTest::mouseClick(page->letterBar()->button(7), Qt::LeftButton);
        QCOMPARE(page->wordList()->count(), 1);
        QSignalSpy shown(page, &DlgPageDict::matchesShown);
        QVERIFY(page->wordList()->selectWord(QStringLiteral("Humerus")));
        QVERIFY(shown.count() > 0 || shown.wait(10000));
        // Walk order: sub-folders first, then the folder's own files by name.
        const std::vector<std::string> expected{ (folder + "arm/upper.set").toStdString(),
                                                 (folder + "humerus front.set").toStdString(),
                                                 (folder + "leg.set").toStdString() };
        // humerus front.set has no labels, so only its file name can match, and leg.set matches
        // through its lower-case label.
        QCOMPARE(page->matches(), expected);
        QCOMPARE(page->grid()->viewportCount(), 3);
        QCOMPARE(page->grid()->property("controlId").toInt(), 222);

        // A click on a found view opens it.
        corvane::test::click(page->grid(), page->grid()->viewportRect(2).center());
        QCOMPARE(run.scene().view.path, expected[2]);
    }
};

QTEST_MAIN(TestLibraryPages)
#include "tst_library_pages.moc"

// The view library's windows: the folder tree, the "Save View" dialog with its name
// rules and overwrite question, and the shipped read-only views in the running program.
#include "ui/library/DlgFolderSelect.h"
#include "ui/library/DlgPickDir.h"
#include "ui/library/NFolderTree.h"
#include "views/LibraryModel.h"
#include "views/ViewFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "RunningProgram.h"

using corvane::LibraryRoot;
using corvane::NViewLibrary;
using corvane::NViewState;
using corvane::ui::DlgPickDir;
using corvane::ui::NFolderTree;

namespace
{

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
    {
        texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral("|off"));
    }
    return texts;
}

} // namespace

// Each test gets a fresh temporary tree from init(): a writable local root under views/, a
// read-only shipped root under program/library/, and an NViewLibrary whose bookmarks file also
// lives in the temporary folder.
class TestViewLibrary : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Rebuilt in every init(), so folder or bookmark changes made by one test never carry over to
    // the next.
    std::unique_ptr<NViewLibrary> m_library;

    // The writable root, ending in '/' so relative folder names such as "Heart" or
    // "Heart/Front.set" can be appended directly.
    QString local() const
    {
        return m_dir.filePath(QStringLiteral("views/"));
    }
    // The read-only root that the tree shows as "Starter Views": LibraryRootsFrom is given
    // program/, and the Skeleton folder created here under program/library/ appears as its child.
    QString shipped() const
    {
        return m_dir.filePath(QStringLiteral("program/library/"));
    }
    // Creates the parent folders first, because SaveView gets a full file path. QVERIFY in a void
    // helper only returns from the helper, so a failure here is recorded while the calling test
    // keeps running.
    static void writeView(const QString& path, const corvane::NStringArray& comments = {})
    {
        NViewState view;
        view.comments = comments;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(corvane::SaveView(view, path.toStdString(), corvane::ProgramImageList()));
    }

  public:
    // QTEST_MAIN calls initMain before the QApplication exists, so OpenGL is prepared before the
    // application object is created.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    // Runs before every test. It wipes the temporary tree, recreates three local folders (one of
    // them hidden) and one shipped folder, writes one view into each root and adds one bookmark.
    void init()
    {
        // removeRecursively also deletes the temporary directory itself; the mkpath calls below
        // recreate it together with the subfolders.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(local() + QStringLiteral("Heart")));
        QVERIFY(QDir().mkpath(local() + QStringLiteral("arm")));
        // A dot-folder, so the tree test can check that hidden folders are left out.
        QVERIFY(QDir().mkpath(local() + QStringLiteral(".hidden")));
        QVERIFY(QDir().mkpath(shipped() + QStringLiteral("Skeleton")));
        // Front.set gets two comment lines, which the save dialog must show joined by a newline.
        writeView(local() + QStringLiteral("Heart/Front.set"), { u"first line", u"second line" });
        writeView(shipped() + QStringLiteral("Skeleton/Skull.set"));
        corvane::ViewFolderList folders;
        folders.paths = { local().toStdString() };
        folders.names = { u"Local Views" };
        // The roots come in this order: the configured local folder, then the shipped one found
        // under program/. The second argument is the bookmarks file, which
        // deletingABookmarkWritesTheList reads back.
        m_library = std::make_unique<NViewLibrary>(
          corvane::LibraryRootsFrom(
            folders, m_dir.filePath(QStringLiteral("program/")).toStdString(), u"Starter Views"),
          m_dir.filePath(QStringLiteral("Corvane.bm")).toStdString());
        corvane::NLink link;
        // texts[1] is the caption the tree shows for the bookmark ("Femur" below).
        link.texts[1] = u"Femur";
        link.texts[2] = u"https://en.wikipedia.org/wiki/Femur";
        m_library->Bookmarks().Add(link);
    }

    // The top-level order is local root, shipped root, then Bookmarks. Folders sort
    // case-insensitively: a case-sensitive sort would put "Heart" ('H' is 72) before "arm" ('a' is
    // 97), but the tree lists "arm" first.
    void theTreeShowsRootsFoldersAndBookmarksWithTheirValues()
    {
        NFolderTree tree(*m_library, true);
        QCOMPARE(tree.topLevelItemCount(), 3);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Local Views"));
        QCOMPARE(tree.topLevelItem(1)->text(0), QStringLiteral("Starter Views"));
        QCOMPARE(tree.topLevelItem(2)->text(0), QStringLiteral("Bookmarks"));
        QTreeWidgetItem* localRoot = tree.topLevelItem(0);
        QCOMPARE(localRoot->childCount(), 2); // the hidden folder is left out
        QCOMPARE(localRoot->child(0)->text(0), QStringLiteral("arm"));
        QCOMPARE(localRoot->child(1)->text(0), QStringLiteral("Heart"));
        // For a folder item, itemValue is its root index, so Skeleton under the second root gives
        // 1. The Bookmarks branch and its entries use kBookmarksRoot and kFirstBookmark instead.
        QCOMPARE(NFolderTree::itemValue(tree.topLevelItem(1)->child(0)), 1);
        QCOMPARE(NFolderTree::itemValue(tree.topLevelItem(2)), NFolderTree::kBookmarksRoot);
        QCOMPARE(NFolderTree::itemValue(tree.topLevelItem(2)->child(0)),
                 NFolderTree::kFirstBookmark);
        QCOMPARE(tree.topLevelItem(2)->child(0)->text(0), QStringLiteral("Femur"));

        QSignalSpy folders(&tree, &NFolderTree::folderSelected);
        QSignalSpy bookmarks(&tree, &NFolderTree::bookmarkActivated);
        // Making an item current emits folderSelected with the root index and the folder path
        // relative to that root, ending in '/'.
        tree.setCurrentItem(localRoot->child(1));
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders.last().at(0).toInt(), 0);
        QCOMPARE(folders.last().at(1).toString(), QStringLiteral("Heart/"));
        // The click needs a shown window and an expanded branch; otherwise visualItemRect of the
        // collapsed child is empty and the click misses.
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.topLevelItem(2)->setExpanded(true);
        QTreeWidgetItem* femur = tree.topLevelItem(2)->child(0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(femur).center());
        QCOMPARE(bookmarks.size(), 1);
        // The bookmark signal carries the bookmark's position in the list, 0 for the only one.
        QCOMPARE(bookmarks.last().at(0).toInt(), 0);
        QCOMPARE(folders.size(), 1); // a bookmark is no folder
    }

    // Refused operations report through the message handler rather than a box, so the three texts
    // can be compared in order.
    void theFolderMenuRefusesWhatTheLibraryRefuses()
    {
        NFolderTree tree(*m_library, true);
        QStringList messages;
        tree.setMessageHandler([&](const QString& text) { messages << text; });
        QTreeWidgetItem* heart = tree.topLevelItem(0)->child(1);

        QVERIFY(tree.newFolder(heart, QStringLiteral("Valves")));
        // A duplicate name is not refused: the new folder is renamed with a " (2)" suffix, sorts
        // after "Valves" and becomes the selection.
        QVERIFY(tree.newFolder(heart, QStringLiteral("Valves")));
        QCOMPARE(heart->child(1)->text(0), QStringLiteral("Valves (2)"));
        QCOMPARE(tree.selectedFolder(), QStringLiteral("Heart/Valves (2)/"));
        // A name that would climb out of the folder is refused with "Name is Illegal.".
        QVERIFY(!tree.newFolder(heart, QStringLiteral("../x")));
        // Heart still holds Front.set, so deleting it fails.
        QVERIFY(!tree.deleteFolder(heart));
        // Renaming to an existing sibling fails and leaves the item text unchanged, as checked
        // below.
        QVERIFY(!tree.renameFolder(heart, QStringLiteral("arm")));
        QCOMPARE(messages,
                 (QStringList{ QStringLiteral("Name is Illegal."),
                               QStringLiteral("Cannot delete folder.\nFolder is not empty."),
                               QStringLiteral("Error on Renaming.") }));
        QCOMPARE(heart->text(0), QStringLiteral("Heart"));
        QVERIFY(tree.renameFolder(heart->child(1), QStringLiteral("Septum")));
        QVERIFY(QDir(local() + QStringLiteral("Heart/Septum")).exists());
        // folderItem looks an item up by root index and relative path. Septum (the former "Valves
        // (2)") is empty, so deleting it succeeds and removes it from disk.
        QVERIFY(tree.deleteFolder(tree.folderItem(0, QStringLiteral("Heart/Septum/"))));
        QVERIFY(!QDir(local() + QStringLiteral("Heart/Septum")).exists());

        // The shipped root offers no operation that writes.
        std::unique_ptr<QMenu> menu(tree.createContextMenu(tree.topLevelItem(1)->child(0)));
        // Disabled entries carry "|off", so this checks that all three entries exist on the
        // shipped root and that none of them is enabled.
        QCOMPARE(menuTexts(menu.get()),
                 (QStringList{ QStringLiteral("New Folder...|off"),
                               QStringLiteral("Rename|off"),
                               QStringLiteral("Delete|off") }));
        menu.reset(tree.createContextMenu(heart));
        QCOMPARE(menuTexts(menu.get()),
                 (QStringList{ QStringLiteral("New Folder..."),
                               QStringLiteral("Rename"),
                               QStringLiteral("Delete") }));
    }

    // Deleting a bookmark writes the file at once, so a second library that reads the same path
    // finds no bookmarks.
    void deletingABookmarkWritesTheList()
    {
        NFolderTree tree(*m_library, true);
        QSignalSpy changed(&tree, &NFolderTree::bookmarksChanged);
        QVERIFY(tree.deleteBookmark(0));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(tree.topLevelItem(2)->childCount(), 0);
        // Empty roots: this library only serves to load the bookmarks file.
        NViewLibrary reread({}, m_library->BookmarksPath());
        reread.LoadBookmarks();
        // The file exists, so the zero count comes from an empty list written to disk, not from a
        // missing file.
        QVERIFY(QFile::exists(QString::fromStdString(m_library->BookmarksPath())));
        QCOMPARE(reread.Bookmarks().Count(), 0);
    }

    // The dialog opens with the placeholder name "Untitled" fully selected, so typing replaces it.
    // It shows the comment of the view being saved and lists the views of Heart/, here only
    // Front.set.
    void theSaveDialogStartsOnTheViewAndListsTheFolder()
    {
        NViewState view;
        view.comments = { u"my comment" };
        DlgPickDir dialog(*m_library, view, 0, QStringLiteral("Heart/"));
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Untitled"));
        QCOMPARE(dialog.nameField()->selectedText(), QStringLiteral("Untitled"));
        QCOMPARE(dialog.commentField()->toPlainText(), QStringLiteral("my comment"));
        QCOMPARE(dialog.viewList()->count(), 1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidgetItem* front = dialog.viewList()->item(0);
        // Clicking an existing view copies its name, without the .set extension, and its comment
        // lines into the fields.
        QTest::mouseClick(dialog.viewList()->viewport(),
                          Qt::LeftButton,
                          {},
                          dialog.viewList()->visualItemRect(front).center());
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Front"));
        QCOMPARE(dialog.commentField()->toPlainText(), QStringLiteral("first line\nsecond line"));
        // commentLines gives the text field back as one entry per line.
        QCOMPARE(dialog.commentLines(), (corvane::NStringArray{ u"first line", u"second line" }));

        // A name made only of blanks counts as empty, because names are trimmed, so OK is
        // disabled.
        dialog.nameField()->setText(QStringLiteral("   "));
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.nameField()->setText(QStringLiteral("x"));
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // Each row maps a typed name to the file it becomes. Blanks at both ends are trimmed, and
    // every '/', '\\' and '.' turns into '_', so "../x" gives "___x" and cannot leave the folder.
    void theNameBecomesAFileOfTheChosenFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QStringLiteral("Aorta") << QStringLiteral("Heart/Aorta.set");
        QTest::newRow("slash and dot")
          << QStringLiteral("a/b.c") << QStringLiteral("Heart/a_b_c.set");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("Heart/a_b.set");
        QTest::newRow("dot dot") << QStringLiteral("../x") << QStringLiteral("Heart/___x.set");
        QTest::newRow("blanks") << QStringLiteral("  Valve ") << QStringLiteral("Heart/Valve.set");
    }
    // None of these files exist, so the overwrite asker must never run. It answers no anyway, so
    // an unexpected call would also show up as a rejected dialog.
    void theNameBecomesAFileOfTheChosenFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        DlgPickDir dialog(*m_library, NViewState{}, 0, QStringLiteral("Heart/"));
        int asked = 0;
        dialog.setOverwriteAsker(
          [&]
          {
              ++asked;
              return false;
          });
        dialog.nameField()->setText(name);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // chosenPath is absolute; comparing it with QFileInfo's absolute form keeps the check
        // independent of how the temporary path is spelled.
        QCOMPARE(QString::fromStdString(dialog.chosenPath()),
                 QFileInfo(local() + file).absoluteFilePath());
        QCOMPARE(asked, 0);
    }

    // Front.set already exists in Heart/, so OK asks first. A no rejects the dialog and leaves
    // chosenPath empty, and a later click asks again.
    void anExistingViewIsReplacedOnlyOnYes()
    {
        DlgPickDir dialog(*m_library, NViewState{}, 0, QStringLiteral("Heart/"));
        bool answer = false;
        int asked = 0;
        dialog.setOverwriteAsker(
          [&]
          {
              ++asked;
              return answer;
          });
        dialog.nameField()->setText(QStringLiteral("Front"));
        dialog.okButton()->click();
        QCOMPARE(asked, 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.chosenPath().empty());
        answer = true;
        // The dialog is still usable after the rejected attempt, so clicking OK again asks a
        // second time and now accepts.
        dialog.okButton()->click();
        QCOMPARE(asked, 2);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(
          QString::fromStdString(dialog.chosenPath()).endsWith(QStringLiteral("Heart/Front.set")));
    }

    // Root 1 is the shipped root. Its New Folder button is disabled, and OK refuses with a message
    // instead of writing a file.
    void theShippedFolderTakesNoView()
    {
        DlgPickDir dialog(*m_library, NViewState{}, 1, QStringLiteral("Skeleton/"));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("newFolder"))->isEnabled());
        QStringList messages;
        dialog.setMessageHandler([&](const QString& text) { messages << text; });
        dialog.nameField()->setText(QStringLiteral("Mine"));
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(messages, QStringList{ QStringLiteral("This folder is read-only.") });
        QVERIFY(!QFile::exists(shipped() + QStringLiteral("Skeleton/Mine.set")));
    }

    // DlgFolderSelect starts on the given root and folder; selecting a folder of the shipped root
    // disables its OK button.
    void movingViewsTargetsOnlyWritableFolders()
    {
        corvane::ui::DlgFolderSelect dialog(*m_library, 0, QStringLiteral("Heart/"));
        // findChild without a name returns the first QPushButton child, and the test relies on
        // that being OK.
        QPushButton* ok = dialog.findChild<QPushButton*>();
        QCOMPARE(dialog.selectedRoot(), 0);
        QCOMPARE(dialog.selectedFolder(), QStringLiteral("Heart/"));
        QVERIFY(ok->isEnabled());
        dialog.folderTree()->selectFolder(1, QStringLiteral("Skeleton/"));
        QCOMPARE(dialog.selectedRoot(), 1);
        QVERIFY(!ok->isEnabled());
    }

    // Runs the whole program. A view stored in the shipped library opens as read-only, and Ctrl+S
    // then asks for a new path instead of writing over the shipped file.
    void aShippedViewIsReadOnlyAndSavedAsANewView()
    {
        corvane::test::GuiFixture fixture;
        const QString program = QString::fromStdString(fixture.folders().programFolder);
        const QString skull = program + QStringLiteral("library/Skeleton/Skull.set");
        QVERIFY(QDir().mkpath(program + QStringLiteral("library/Skeleton")));
        corvane::test::RunningProgram run;
        QVERIFY(run.start(fixture));
        NViewState view = run.scene().view;
        // The running scene's current view is written there, and its bytes are kept to prove later
        // that saving never touched the file.
        QVERIFY(corvane::SaveView(view, skull.toStdString(), corvane::ProgramImageList()));
        QFile file(skull);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QVERIFY(corvane::LoadView(view, skull.toStdString()));
        run.document().SetCurrentView(view);
        // The window title marks a view from the shipped library with "(Read-Only)".
        QCOMPARE(run.title(), QStringLiteral("Skull (Read-Only) - Corvane"));
        QStringList asked;
        const QString chosen =
          QString::fromStdString(corvane::NFolders(fixture.folders()).LocalViewsFolder(0)) +
          QStringLiteral("Skull.set");
        // The chooser stands in for the file dialog. It records the folder it was offered and
        // answers with Skull.set in the first local views folder.
        run.frame()->setViewPathChooser(
          [&](const QString& folder)
          {
              asked << folder;
              return chosen;
          });
        QSignalSpy saved(run.frame(), &corvane::ui::CMainFrame::viewSaved);
        // Ctrl+S on the view widget must call the chooser once and emit viewSaved with the chosen
        // path.
        QTest::keyClick(run.view(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.last().at(0).toString(), chosen);
        QCOMPARE(run.frame()->viewLibrary().lastRoot, 0); // the next save starts there
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // After saving, the scene's view points to the new local file and the title drops the
        // read-only mark.
        QCOMPARE(QString::fromStdString(run.scene().view.path), chosen);
        QCOMPARE(run.title(), QStringLiteral("Skull - Corvane"));
    }

    // The Bookmarks branch's "Bookmark inventory" lists every bookmark as text.
    void theInventoryListsEveryBookmarkAsText()
    {
        corvane::test::GuiFixture fixture;
        corvane::test::RunningProgram run;
        QVERIFY(run.start(fixture));
        // The caption holds HTML tags, to check that the inventory shows them literally.
        corvane::NLink link;
        link.texts[1] = u"<b>Femur</b>";
        link.texts[2] = u"https://en.wikipedia.org/wiki/Femur";
        QVERIFY(run.frame()->viewLibrary().Bookmarks().Add(link) != nullptr);
        QString details;
        Qt::TextFormat format = Qt::AutoText;
        // showBookmarkInventory runs a modal box and blocks. The zero-delay timer fires inside
        // that box's event loop, reads its detail text and format, then closes it so the call
        // returns.
        QTimer::singleShot(0,
                           [&]
                           {
                               auto* box =
                                 qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               // If no modal box is active when the timer fires, details stays
                               // empty and the checks below fail.
                               if (box != nullptr)
                               {
                                   details = box->detailedText();
                                   format = box->textFormat();
                                   box->accept();
                               }
                           });
        run.frame()->showBookmarkInventory();
        QVERIFY(details.contains(QStringLiteral("<b>Femur</b>")));
        QVERIFY(details.contains(QStringLiteral("https://en.wikipedia.org/wiki/Femur")));
        // PlainText means the tags appear as typed rather than being rendered.
        QCOMPARE(format, Qt::PlainText);
    }
};

// QTEST_MAIN calls initMain, creates the QApplication and runs each private slot as a test, with
// init before each one.
QTEST_MAIN(TestViewLibrary)
#include "tst_view_library.moc"

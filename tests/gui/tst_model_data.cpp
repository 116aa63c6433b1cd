// What the window does with damaged or missing model data and an unusable user data
// folder: the user is told, and the last view is never overwritten from part of the model.
#include "core/MemoryConfigStore.h"
#include "core/NFolders.h"
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/render/OpenGLFormat.h"
#include "views/MainViewCommands.h"
#include "views/NImageList.h"
#include "views/NScene.h"
#include "views/ViewFile.h"

#include <QFile>
#include <QtTest>

#include <filesystem>
#include <string>

#include "GuiFixture.h"

namespace
{
class RecordingSink : public corvane::NMessageSink
{
  public:
    void ShowMessage(std::u16string_view text, Kind) override
    {
        texts.push_back(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    QStringList texts;
};

QByteArray readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void cutInHalf(const std::string& path)
{
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

const QString kErrorLoadingData =
  QStringLiteral("Error loading data.\nPlease reinstall the application.");
} // namespace

class TestModelData : public QObject
{
    Q_OBJECT

  public:
    static void initMain()
    {
        corvane::ui::PrepareSharedOpenGL();
    }

  private slots:
    void aCutUnpackedCopyIsUnpackedAgainAndTheLastViewComesBackWhole()
    {
        corvane::test::GuiFixture fixture;
        const corvane::NFolders folders(fixture.folders());
        corvane::MemoryConfigStore config;
        RecordingSink sink;
        {
            corvane::ui::CExplorerApp app(config, sink, fixture.folders());
            QVERIFY(app.InitInstance());
            QCOMPARE(app.mainFrame()->currentScene().LoadedCount(), 4);
            app.mainFrame()->close();
        }
        const QByteArray lastView = readFile(fixture.lastViewPath());
        QVERIFY(!lastView.isEmpty());

        const std::string copy = folders.UserDataFolder() + corvane::kUnpackedModelFile;
        const QByteArray whole = readFile(copy);
        cutInHalf(copy);
        corvane::ui::CExplorerApp app(config, sink, fixture.folders());
        QVERIFY(app.InitInstance());
        QCOMPARE(readFile(copy), whole);
        QCOMPARE(app.mainFrame()->currentScene().LoadedCount(), 4);
        QCOMPARE(app.mainFrame()->currentScene().view.path, fixture.lastViewPath());
        app.mainFrame()->close();
        QCOMPARE(readFile(fixture.lastViewPath()), lastView);
        QVERIFY(sink.texts.isEmpty());
    }

    void withoutSoundModelDataTheUserIsToldAndTheLastViewIsKept()
    {
        corvane::test::GuiFixture fixture;
        const corvane::NFolders folders(fixture.folders());
        corvane::MemoryConfigStore config;
        RecordingSink sink;
        {
            corvane::ui::CExplorerApp app(config, sink, fixture.folders());
            QVERIFY(app.InitInstance());
            app.mainFrame()->close();
        }
        const QByteArray lastView = readFile(fixture.lastViewPath());
        QVERIFY(!lastView.isEmpty());

        // Every copy of the model data damaged: shipped, installed and unpacked.
        cutInHalf(folders.ProgramFolder() + corvane::kCompressedModelFile);
        cutInHalf(folders.UserDataFolder() + corvane::kCompressedModelFile);
        cutInHalf(folders.UserDataFolder() + corvane::kUnpackedModelFile);
        corvane::ui::CExplorerApp app(config, sink, fixture.folders());
        QVERIFY(!app.InitInstance());
        QCOMPARE(sink.texts, QStringList{ kErrorLoadingData });
        QCOMPARE(readFile(fixture.lastViewPath()), lastView);
    }

    void meshesLostWhileRunningNeverReachTheLastView()
    {
        corvane::test::GuiFixture fixture;
        const corvane::NFolders folders(fixture.folders());
        // A last view with the left humerus alone: the other structures stay unread.
        const int humerus = corvane::test::GuiFixture::kPlaceholders;
        corvane::NViewState view{ corvane::NStateArray(fixture.objectCount()) };
        view.states.Set(humerus, corvane::kStateShown | corvane::kStateSelected);
        std::filesystem::create_directories(folders.UserDataFolder());
        QVERIFY(corvane::SaveView(view, fixture.lastViewPath(), corvane::NImageList()).ok());
        const QByteArray lastView = readFile(fixture.lastViewPath());

        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, fixture.folders());
        QVERIFY(app.InitInstance());
        corvane::NScene& scene = app.mainFrame()->currentScene();
        QCOMPARE(scene.LoadedCount(), 1);
        scene.selection.Set(0, 0); // the user changes the view, so a save would show
        // The unpacked copy goes while the program runs: a structure read now is lost, and
        // a view holding fewer structures than asked for must not replace the last view.
        corvane::NModel& model = *app.mainFrame()->model();
        std::filesystem::remove(folders.UserDataFolder() + corvane::kUnpackedModelFile);
        QVERIFY(model.GetMesh(humerus + 1) == nullptr);
        QVERIFY(!model.DataIntact());
        app.mainFrame()->close();
        QCOMPARE(readFile(fixture.lastViewPath()), lastView);
    }

    void anUnusableUserFolderStillShowsTheModelAndSaysWhy()
    {
        corvane::test::GuiFixture fixture;
        const corvane::NFolders folders(fixture.folders());
        // A file where the user data folder belongs: nothing can be written there, not
        // even by a user with every right.
        std::string folder = folders.UserDataFolder();
        folder.pop_back();
        std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
        QFile blocker(QString::fromStdString(folder));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        corvane::MemoryConfigStore config;
        RecordingSink sink;
        corvane::ui::CExplorerApp app(config, sink, fixture.folders());
        QVERIFY(app.InitInstance());
        QCOMPARE(app.mainFrame()->currentScene().LoadedCount(), 4);
        QCOMPARE(sink.texts.size(), 1);
        QVERIFY2(sink.texts.front().contains(QStringLiteral("cannot be written")),
                 qPrintable(sink.texts.front()));
        QVERIFY(sink.texts.front().contains(QString::fromStdString(folders.UserDataFolder())));
    }
};

QTEST_MAIN(TestModelData)
#include "tst_model_data.moc"

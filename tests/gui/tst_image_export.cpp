// "Save as Image" of the main view: the picture is drawn offscreen at the view's size and
// written in the format the extension names; every file reads back with the view's
// picture the right way up, a PNG can get a transparent background, and a name no
// format takes writes nothing.
#include "core/MemoryConfigStore.h"
#include "ui/app/CExplorerApp.h"
#include "ui/app/CMainFrame.h"
#include "ui/views/ImageExport.h"
#include "ui/views/NTileView.h"
#include "views/NScene.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "ImageFileSupport.h"

using corvane::ui::NTileView;

namespace
{

// The largest of the red, green and blue differences; alpha is not compared.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)),
                      std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b)) });
}

// The largest colour difference between two pictures of one size, sampled on a grid.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    // Samples every seventh pixel in each direction; b is read at a's coordinates, so it must be
    // at least as large as a.
    for (int y = 0; y < a.height(); y += 7)
    {
        for (int x = 0; x < a.width(); x += 7)
        {
            largest = std::max(largest, channelDistance(a.pixel(x, y), b.pixel(x, y)));
        }
    }
    return largest;
}

} // namespace

class TestImageExport : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;
    corvane::MemoryConfigStore m_config;
    corvane::test::RecordingSink m_sink;
    std::unique_ptr<corvane::ui::CExplorerApp> m_app;
    // Every file written by the tests goes into this temporary folder, which QTemporaryDir removes
    // on destruction.
    QTemporaryDir m_out;

    NTileView* view() const
    {
        return m_app->mainFrame()->mainView();
    }
    std::string output(const QString& name) const
    {
        return (m_out.path() + QLatin1Char('/') + name).toStdString();
    }

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void initTestCase()
    {
        // One program serves every test; init below resets what the tests change between them.
        m_app = std::make_unique<corvane::ui::CExplorerApp>(m_config, m_sink, m_fixture.folders());
        QVERIFY(m_app->InitInstance());
        m_app->mainFrame()->resize(420, 320);
        m_app->mainFrame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->mainFrame()));
    }

    void init()
    {
        // Setting 0 turns transparent PNG backgrounds off for tests that do not set it themselves.
        m_config.WriteInt("MainView", "png", 0);
        view()->setBackgroundTheme(corvane::kDefaultBackgroundTheme);
        view()->setBackgroundGradient(0);
    }

    // A high gradient makes the lower edge far brighter than the upper one, so a file
    // written upside down cannot pass for the window's picture.
    void everyFormatShowsTheWindowsPictureTheRightWayUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tolerance");
        // The tolerance is the largest colour difference allowed against the window: 0 for
        // lossless formats, 40 for JPEG, 64 for GIF.
        QTest::newRow("png") << QStringLiteral("view.png") << 0;
        QTest::newRow("jpg") << QStringLiteral("view.jpg") << 40;
        QTest::newRow("pcx") << QStringLiteral("view.pcx") << 0;
        QTest::newRow("bmp") << QStringLiteral("view.bmp") << 0;
        QTest::newRow("tga") << QStringLiteral("view.tga") << 0;
        QTest::newRow("gif") << QStringLiteral("view.gif") << 64;
        // An upper-case extension selects the same BMP writer as its lower-case form.
        QTest::newRow("upper-case extension") << QStringLiteral("VIEW.BMP") << 0;
    }
    void everyFormatShowsTheWindowsPictureTheRightWayUp()
    {
        QFETCH(QString, name);
        QFETCH(int, tolerance);
        view()->setBackgroundGradient(3);
        // The window's own picture, converted to RGB32 so only colour is compared.
        const QImage window = view()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);

        const corvane::Status written =
          corvane::ui::ExportMainViewImage(*view(), output(name), m_config);
        QVERIFY2(written.ok(), written.error().c_str());
        const QImage file = corvane::test::readImageFile(QString::fromStdString(output(name)));
        QVERIFY(!file.isNull());
        // The file has the framebuffer's size in device pixels, which can differ from the widget
        // size.
        QCOMPARE(file.size(), view()->framebufferSize());
        // GIF has 256 colours, JPEG loses detail: the orientation shows all the same.
        QVERIFY(qGray(file.pixel(2, file.height() - 3)) > qGray(file.pixel(2, 2)) + 60);
        QVERIFY2(largestDifference(file.convertToFormat(QImage::Format_RGB32), window) <= tolerance,
                 qPrintable(QString::number(largestDifference(file, window))));
        // The picture is the view's own background at full opacity.
        QCOMPARE(qAlpha(file.pixel(file.width() / 2, 2)), 255);
    }

    // The picture comes from an offscreen drawing: a window on top of the view is not
    // in it.
    void aWindowOnTopIsNotInThePicture()
    {
        QWidget cover;
        cover.setStyleSheet(QStringLiteral("background: rgb(255, 0, 255)"));
        // The cover is placed over the view's area in global coordinates, so on screen it hides
        // the view.
        cover.setGeometry(QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size()));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QVERIFY(corvane::ui::ExportMainViewImage(*view(), output("covered.bmp"), m_config).ok());
        const QImage file =
          corvane::test::readImageFile(QString::fromStdString(output("covered.bmp")));
        // The corner has the background colour the default theme gives with gradient 0, as set in
        // init, not the magenta of the cover.
        QCOMPARE(file.pixel(2, 2), qRgba(124, 124, 120, 255));
    }

    void transparentBackground_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("pngSetting");
        QTest::addColumn<int>("backgroundAlpha");
        // Any non-zero setting, such as 7, turns transparency on; the PNG extension is matched
        // whatever its case; a TGA stays opaque with the setting on.
        QTest::newRow("png with the setting") << QStringLiteral("clear.png") << 1u << 0;
        QTest::newRow("PNG with the setting") << QStringLiteral("clear2.PNG") << 7u << 0;
        QTest::newRow("png without it") << QStringLiteral("opaque.png") << 0u << 255;
        QTest::newRow("tga with the setting") << QStringLiteral("opaque.tga") << 1u << 255;
    }
    void transparentBackground()
    {
        QFETCH(QString, name);
        QFETCH(uint, pngSetting);
        QFETCH(int, backgroundAlpha);
        m_config.WriteInt("MainView", "png", pngSetting);
        QVERIFY(corvane::ui::ExportMainViewImage(*view(), output(name), m_config).ok());
        const QImage file = corvane::test::readImageFile(QString::fromStdString(output(name)));
        QVERIFY(!file.isNull());
        QCOMPARE(qAlpha(file.pixel(2, 2)), backgroundAlpha);
        // Both the top-left and the bottom-right corner are background and must have the expected
        // alpha.
        QCOMPARE(qAlpha(file.pixel(file.width() - 3, file.height() - 3)), backgroundAlpha);
        // The structures in the middle stay opaque.
        int opaque = 0;
        // Counts the opaque pixels down the middle column; more than 10 shows the structures were
        // not made transparent with the background.
        for (int y = 0; y < file.height(); ++y)
        {
            opaque += qAlpha(file.pixel(file.width() / 2, y)) == 255 ? 1 : 0;
        }
        QVERIFY2(opaque > 10, qPrintable(QString::number(opaque)));
    }

    void aNameNoFormatTakesWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("foo")
          << QStringLiteral("view.foo")
          << QStringLiteral("unknown image format 'foo' (use png, jpg, pcx, bmp, tga or gif)");
        QTest::newRow("none") << QStringLiteral("view")
                              << QStringLiteral(
                                   "unknown image format '' (use png, jpg, pcx, bmp, tga or gif)");
        // A folder that does not exist fails with whatever message the writer gives, so the empty
        // reason skips the text comparison.
        QTest::newRow("missing folder") << QStringLiteral("missing/view.png") << QString();
    }
    void aNameNoFormatTakesWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const corvane::Status written =
          corvane::ui::ExportMainViewImage(*view(), output(name), m_config);
        QVERIFY(!written.ok());
        if (!reason.isEmpty())
        {
            QCOMPARE(QString::fromStdString(written.error()), reason);
        }
        // A failed export leaves neither the named file nor any file matching *.tmp-* in the
        // output folder.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(output(name))));
        QCOMPARE(QDir(m_out.path()).entryList({ QStringLiteral("*.tmp-*") }), QStringList());
    }

    // The dialog proposes no extension of its own: a name typed without one is saved as
    // a BMP.
    void theDialogAddsBmpToANameWithoutExtension()
    {
        const QString typed = m_out.path() + QStringLiteral("/typed");
        // SaveMainViewImage blocks in the modal dialog; the zero-time timer runs inside that
        // dialog's event loop, where it fills in the name and presses Return.
        QTimer::singleShot(0,
                           this,
                           [typed]
                           {
                               auto* dialog =
                                 qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                               if (dialog == nullptr)
                               {
                                   return;
                               }
                               auto* name =
                                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                               if (name == nullptr)
                               {
                                   dialog->reject();
                                   return;
                               }
                               name->setText(typed);
                               QTest::keyClick(name, Qt::Key_Return);
                           });
        corvane::ui::SaveMainViewImage(m_app->mainFrame(), *view(), m_config);
        // The typed name had no extension, and the file is read back with ".bmp" added.
        const QImage file = corvane::test::readImageFile(typed + QStringLiteral(".bmp"));
        QCOMPARE(file.size(), view()->framebufferSize());
    }

    void cleanupTestCase()
    {
        // The frame is closed before the program is destroyed.
        m_app->mainFrame()->close();
        m_app.reset();
    }
};

QTEST_MAIN(TestImageExport)
#include "tst_image_export.moc"

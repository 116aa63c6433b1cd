// corvane --render run as a user runs it, on the data set built beside the program:
// the image has exactly the size asked for and shows the body on the background, a
// direction turns it, failures say why, and nothing is written into the user's folders.
#include "views/NImageList.h"
#include "views/NViewState.h"
#include "views/ViewFile.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "ImageFileSupport.h"

namespace
{
const QString kProgramDir = QStringLiteral(CORVANE_PROGRAM_DIR);

struct RunResult
{
    int code = -1;
    QString errors;
};
} // namespace

class TestRenderCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    // Runs the program with its home in home (the test's own home when empty).
    RunResult run(const QStringList& arguments, QString home = {})
    {
        if (home.isEmpty())
        {
            home = m_home.path();
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/config");
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + "/data");
        // A private runtime folder and a cache folder that can be made, so that a run
        // that succeeds prints nothing at all.
        QDir(home).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home + "/runtime",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + "/runtime");
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/cache");
        process.setProcessEnvironment(environment);
        process.start(kProgramDir + QStringLiteral("corvane"), arguments);
        if (!process.waitForFinished(120000))
        {
            process.kill();
            return {};
        }
        return { process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()) };
    }

    QString output(const QString& name) const
    {
        return m_home.path() + QStringLiteral("/out/") + name;
    }

  private slots:
    void initTestCase()
    {
        if (!QFile::exists(kProgramDir + QStringLiteral("objects.tbl")) ||
            !QFile::exists(kProgramDir + QStringLiteral("a215000.000")))
        {
            QSKIP("the data set is not built beside the program");
        }
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("out")));
    }

    void drawsTheFirstStartViewAtExactlyTheSizeAsked()
    {
        const RunResult result = run({ QStringLiteral("--render"),
                                       QStringLiteral("--output"),
                                       output("front.png"),
                                       QStringLiteral("--resolution"),
                                       QStringLiteral("320x200") });
        QVERIFY2(result.code == 0, qPrintable(result.errors));
        const QImage image(output("front.png"));
        QCOMPARE(image.size(), QSize(320, 200));
        // The corners show the background; the middle column shows the body.
        const QRgb background = image.pixel(0, 0);
        QCOMPARE(image.pixel(319, 199), background);
        int body = 0;
        for (int y = 0; y < 200; ++y)
        {
            body += image.pixel(160, y) != background ? 1 : 0;
        }
        QVERIFY2(body > 60, qPrintable(QString::number(body)));
        // Nothing of the user's: no settings, no last view.
        QVERIFY(!QDir(m_home.path() + "/config").exists());
        QVERIFY(!QFile::exists(m_home.path() + "/data/Ardentis/Corvane 2/default.set"));
    }

    void aCopyUnpackedFromOtherModelDataIsNotDrawn()
    {
        // The user's folder holds model data of another version and the copy unpacked
        // from it: drawing the shipped object table from it would show no body.
        QTemporaryDir home;
        const QString user = home.path() + QStringLiteral("/data/Ardentis/Corvane 2/");
        QVERIFY(QDir().mkpath(user));
        const QByteArray oldData("\x1f\x8b old model data of another version");
        const QByteArray oldCopy(4096, '\0');
        for (const auto& [name, bytes] :
             { std::pair{ "a215000.000", oldData }, std::pair{ "a2150001.000", oldCopy } })
        {
            QFile file(user + QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        const RunResult result = run({ QStringLiteral("--render"),
                                       QStringLiteral("--output"),
                                       output("updated.png"),
                                       QStringLiteral("--resolution"),
                                       QStringLiteral("320x200") },
                                     home.path());
        QVERIFY2(result.code == 0, qPrintable(result.errors));
        const QImage image(output("updated.png"));
        const QRgb background = image.pixel(0, 0);
        int body = 0;
        for (int y = 0; y < 200; ++y)
        {
            body += image.pixel(160, y) != background ? 1 : 0;
        }
        QVERIFY2(body > 60, qPrintable(QString::number(body)));
        // The user's files are left as they were.
        QFile copy(user + QStringLiteral("a2150001.000"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), oldCopy);
    }

    void aDirectionTurnsTheBody()
    {
        const QStringList common{ QStringLiteral("--render"),
                                  QStringLiteral("--resolution"),
                                  QStringLiteral("200x200"),
                                  QStringLiteral("--output") };
        QCOMPARE(run(common + QStringList{ output("d0.png"), "--direction", "0" }).code, 0);
        QCOMPARE(run(common + QStringList{ output("d1.png"), "--direction", "1" }).code, 0);
        const QImage front(output("d0.png"));
        const QImage side(output("d1.png"));
        QCOMPARE(side.size(), QSize(200, 200));
        QVERIFY(front != side);
    }

    void anImageViewShowsItsPicture()
    {
        // A view with a 16 x 16 picture in four colours (bottom row first): red lower
        // left, green lower right, blue upper left, white upper right.
        constexpr int kTexels = 16;
        std::vector<uint8_t> raw(28 + kTexels * kTexels * 4);
        const int32_t header[7] = {
            static_cast<int32_t>(raw.size()), kTexels, kTexels, kTexels, kTexels, 32, 0
        };
        std::memcpy(raw.data(), header, sizeof header);
        for (int row = 0; row < kTexels; ++row)
        {
            for (int column = 0; column < kTexels; ++column)
            {
                const bool upper = row >= kTexels / 2;
                const bool right = column >= kTexels / 2;
                const uint32_t colour =
                  upper ? (right ? 0xFFFFFFu : 0xFF0000u) : (right ? 0x00FF00u : 0x0000FFu);
                uint8_t* pixel = raw.data() + 28 + (row * kTexels + column) * 4;
                pixel[0] = colour & 0xFF;
                pixel[1] = (colour >> 8) & 0xFF;
                pixel[2] = (colour >> 16) & 0xFF;
            }
        }
        uLongf size = compressBound(raw.size());
        std::vector<uint8_t> compressed(size);
        QCOMPARE(compress(compressed.data(), &size, raw.data(), raw.size()), Z_OK);
        corvane::NImageList images;
        const auto index = images.Register(u"Quadrants", compressed.data(), size);
        QVERIFY(index.ok());
        corvane::NViewState view;
        view.SetImage(u"Quadrants", index.value());
        const QString path = m_home.path() + QStringLiteral("/picture.set");
        QVERIFY(corvane::SaveView(view, path.toStdString(), images).ok());

        const RunResult result = run({ QStringLiteral("--render"),
                                       path,
                                       QStringLiteral("--output"),
                                       output("picture.png"),
                                       QStringLiteral("--resolution"),
                                       QStringLiteral("320x200") });
        QVERIFY2(result.code == 0, qPrintable(result.errors));
        const QImage image(output("picture.png"));
        QCOMPARE(image.size(), QSize(320, 200));
        // The picture is one unit wide in a window 2 x 0.825 units high: its quadrants'
        // middles lie about 30 pixels from the window's centre.
        const struct
        {
            QPoint at;
            QColor expected;
        } probes[] = { { { 130, 130 }, Qt::red },
                       { { 190, 130 }, Qt::green },
                       { { 130, 70 }, Qt::blue },
                       { { 190, 70 }, Qt::white } };
        for (const auto& probe : probes)
        {
            const QColor c = image.pixelColor(probe.at);
            const int difference = std::max({ std::abs(c.red() - probe.expected.red()),
                                              std::abs(c.green() - probe.expected.green()),
                                              std::abs(c.blue() - probe.expected.blue()) });
            QVERIFY2(difference <= 8,
                     qPrintable(c.name() + " at " + QString::number(probe.at.x()) + "," +
                                QString::number(probe.at.y())));
        }
    }

    // Every format by the output's extension, in any case: the image library reads each
    // file back at the size asked and with the picture the PNG shows, the right way up
    // (the body's head at the top).
    void everyImageFormatIsWrittenByItsExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tolerance"); // mean difference per channel
        QTest::newRow("gif") << QStringLiteral("body.gif") << 3;
        QTest::newRow("jpg") << QStringLiteral("body.jpg") << 3;
        QTest::newRow("tga") << QStringLiteral("body.tga") << 0;
        QTest::newRow("pcx") << QStringLiteral("body.pcx") << 0;
        QTest::newRow("bmp") << QStringLiteral("body.bmp") << 0;
        QTest::newRow("upper-case TGA") << QStringLiteral("BODY.TGA") << 0;
    }
    void everyImageFormatIsWrittenByItsExtension()
    {
        QFETCH(QString, name);
        QFETCH(int, tolerance);
        const QStringList common{ QStringLiteral("--render"),
                                  QStringLiteral("--resolution"),
                                  QStringLiteral("160x240"),
                                  QStringLiteral("--output") };
        if (!QFile::exists(output("body.png")))
        {
            QCOMPARE(run(common + QStringList{ output("body.png") }).code, 0);
        }
        const QImage reference = QImage(output("body.png")).convertToFormat(QImage::Format_RGB32);
        const RunResult result = run(common + QStringList{ output(name) });
        QCOMPARE(result.code, 0);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors));
        const QImage file =
          corvane::test::readImageFile(output(name)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(file.size(), QSize(160, 240));
        // Mean difference per channel: a lossy format strays a little everywhere, a
        // picture upside down (feet where the head is) strays a lot.
        const auto meanDifference = [&reference](const QImage& image)
        {
            double sum = 0.0;
            for (int y = 0; y < image.height(); ++y)
            {
                for (int x = 0; x < image.width(); ++x)
                {
                    const QRgb a = image.pixel(x, y);
                    const QRgb b = reference.pixel(x, y);
                    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                           std::abs(qBlue(a) - qBlue(b));
                }
            }
            return sum / (3.0 * image.width() * image.height());
        };
        const double difference = meanDifference(file);
        QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
        const double flipped = meanDifference(file.mirrored(false, true));
        QVERIFY2(
          flipped > difference + 1.0,
          qPrintable(QStringLiteral("%1 upside down, %2 as written").arg(flipped).arg(difference)));
    }

    void anUnknownFormatIsRefusedAndWritesNothing()
    {
        const RunResult result =
          run({ QStringLiteral("--render"), QStringLiteral("--output"), output("body.foo") });
        QCOMPARE(result.code, 1);
        QCOMPARE(result.errors,
                 QStringLiteral("corvane: cannot write '%1': unknown image format 'foo' (use png, "
                                "jpg, pcx, bmp, tga or gif)\n")
                   .arg(output("body.foo")));
        QVERIFY(!QFile::exists(output("body.foo")));
    }

    void failuresSayWhyAndWriteNothing()
    {
        RunResult result = run({ QStringLiteral("--render"),
                                 m_home.path() + "/missing.set",
                                 QStringLiteral("--output"),
                                 output("missing.png") });
        QVERIFY(result.code != 0);
        QVERIFY2(result.errors.contains(QStringLiteral("cannot read the view file")),
                 qPrintable(result.errors));
        QVERIFY(!QFile::exists(output("missing.png")));

        result = run({ QStringLiteral("--render"),
                       QStringLiteral("--output"),
                       m_home.path() + "/no/such/folder/x.png" });
        QVERIFY(result.code != 0);
        QVERIFY2(result.errors.contains(QStringLiteral("cannot write")), qPrintable(result.errors));
        QVERIFY(!QFile::exists(m_home.path() + "/no"));

        // A FIFO at the output is refused, not replaced by a regular file.
        const QString fifo = output("fifo.png");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        result = run({ QStringLiteral("--render"), QStringLiteral("--output"), fifo });
        QVERIFY(result.code != 0);
        QVERIFY2(result.errors.contains(fifo + QStringLiteral(" is not a regular file\n")),
                 qPrintable(result.errors));
        struct stat info
        {
        };
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &info) == 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
};

QTEST_MAIN(TestRenderCommand)
#include "tst_render_command.moc"

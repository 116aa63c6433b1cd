// The INI-file configuration store: exact keys, 32-bit values, corrupt files.
#include "ui/core/QtConfigStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using corvane::ui::QtConfigStore;

// Every slot except the first builds its stores on a file in its own temporary directory, so no
// slot reads a file another one wrote.
class TestConfigStore : public QObject
{
    Q_OBJECT

private slots:
    void defaultLocationIsUnderTheConfigHome()
    {
        const QtConfigStore store;
        // The expected path is taken from the environment at test time, so the comparison follows
        // whatever config home the test run sets.
        const QString expected =
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Ardentis/Corvane 2.ini");
        QCOMPARE(store.fileName(), expected);
    }

    void valuesRoundTripThroughTheFile_data()
    {
        QTest::addColumn<uint>("value");
        // The rows cover zero, an ordinary value, the top bit alone and all bits set: the values
        // where a signed 32-bit reading would differ from the unsigned one.
        QTest::newRow("zero") << 0u;
        QTest::newRow("split") << 76000u;
        QTest::newRow("top bit") << 0x80000000u;
        QTest::newRow("all bits") << 0xFFFFFFFFu;
    }
    void valuesRoundTripThroughTheFile()
    {
        QFETCH(uint, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ini"));
        {
            QtConfigStore store(path);
            store.WriteInt("layout", "split", value);
            store.WriteText("layout", "position", u"0,1,-1,-1,-1,-1,10,20,810,620");
            // A non-ASCII letter and the INI-significant characters ';', '[', ']' and '=' must
            // come back unchanged.
            store.WriteText("network", "pathname1", u"Kurs \u00dcbungen; [a]=b");
        }
        const QtConfigStore reread(path);
        QCOMPARE(reread.GetInt("layout", "split", 1), value);
        QVERIFY(reread.GetText("layout", "position", u"") == u"0,1,-1,-1,-1,-1,10,20,810,620");
        QVERIFY(reread.GetText("network", "pathname1", u"") == u"Kurs \u00dcbungen; [a]=b");
        // A key that was never written yields the given default.
        QCOMPARE(reread.GetInt("layout", "absent", 42), 42u);
    }

    void handWrittenValuesAreReadSensibly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[language]\nlang=-1\ntreelang=abc\n[layout]\nposition=0,1,2,3,4,5,6,7,8,9\n");
        file.close();
        const QtConfigStore store(path);
        // The text "-1" is read as the unsigned 0xFFFFFFFF, while the non-number "abc" falls back
        // to the default 1.
        QCOMPARE(store.GetInt("language", "lang", 3), 0xFFFFFFFFu);
        QCOMPARE(store.GetInt("language", "treelang", 1), 1u);
        QVERIFY(store.GetText("layout", "position", u"") == u"0,1,2,3,4,5,6,7,8,9");
    }

    void aCorruptFileGivesDefaultsAndIsKeptAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file has an unclosed section header, an unterminated quote, control bytes and bytes
        // that are not valid UTF-8.
        const QByteArray garbage("[layout\nsplit=\"unterminated\n\x01\x02[[[=\xff\xfe\n");
        file.write(garbage);
        file.close();
        {
            QtConfigStore store(path);
            QCOMPARE(store.GetInt("layout", "split", 76000), 76000u);
            // Writing after a corrupt read must produce a readable file, and the original bytes
            // must survive unchanged beside it in ".corrupt".
            store.WriteInt("layout", "split", 50000);
        }
        const QtConfigStore reread(path);
        QCOMPARE(reread.GetInt("layout", "split", 76000), 50000u);
        QFile aside(path + QStringLiteral(".corrupt"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), garbage);
    }

    // Files the program cannot have written are moved aside before they are read whole.
    void unreadableFilesAreMovedAsideBeforeTheyAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("movedAside");
        const QByteArray valid("[layout]\nsplit=50000\n");
        // This builds a file of exactly size bytes: the valid 21 bytes, then ';', then 'x' filler,
        // then '\n'. For size 1048576 that is 21 + 1 + 1048553 + 1 bytes.
        const auto padded = [&valid](qsizetype size)
        {
            QByteArray text = valid + ';';
            text.append(size - text.size() - 1, 'x');
            return text + '\n';
        };
        // A binary header and NUL bytes come before a readable section, and even that section must
        // be ignored.
        QTest::newRow("binary junk")
          << QByteArray("\x7f"
                        "ELF\x02\x01\x01") +
               QByteArray(4, '\0') + QByteArray("\xff\xfe[layout]\nsplit=7\n")
          << true;
        // The size limit is exactly 1 MB: one byte more is moved aside, while a file of exactly 1
        // MB is read.
        QTest::newRow("1 MB and one byte of text") << padded(1024 * 1024 + 1) << true;
        QTest::newRow("exactly 1 MB of text") << padded(1024 * 1024) << false;
        QTest::newRow("small valid file") << valid << false;
    }
    void unreadableFilesAreMovedAsideBeforeTheyAreRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, movedAside);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        const QtConfigStore store(path);
        // A file moved aside gives the default 76000, while a file that is kept gives its own
        // 50000.
        QCOMPARE(store.GetInt("layout", "split", 76000), movedAside ? 76000u : 50000u);
        QFile aside(path + QStringLiteral(".corrupt"));
        QCOMPARE(aside.exists(), movedAside);
        if (movedAside)
        {
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), bytes);
        }
    }
};

QTEST_GUILESS_MAIN(TestConfigStore)
#include "tst_config_store.moc"

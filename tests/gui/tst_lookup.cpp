// The web look-up and the help page against a web server of the test's own on
// 127.0.0.1: the encyclopaedia fetch (answers, redirects, errors, timeouts), the article
// chosen per language, the search services, back and forward, closing during a fetch,
// the address policy and the help page per language. The browser never reaches any
// other host: a request interceptor blocks everything but the test server.

#include "core/ConfigKeys.h"
#include "core/LanguageCodes.h"
#include "lookup/LookupAddress.h"
#include "model/NObjectRecord.h"
#include "model/NShippedTables.h"
#include "names/NameTranslation.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/CMainFrame.h"
#include "ui/app/NMasterPanel.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/lookup/CMfcieView.h"
#include "ui/lookup/DlgPageLookup.h"
#include "ui/lookup/EncyclopaediaFetch.h"
#include "ui/lookup/NLookupPanel.h"
#include "ui/lookup/NLookupWindow.h"
#include "views/MainViewCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QtTest>

#include <memory>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using namespace corvane;
using namespace corvane::ui;

namespace
{

QByteArray readFixturePage(const char* name)
{
    // The path is fixed at compile time from CORVANE_SOURCE_DIR, so fixture pages are read from
    // the source tree's tests/fixtures/lookup folder, not from the build folder.
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/tests/fixtures/lookup/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Title and the only paragraph carry the same text, so a test can tell pages apart by the title
// the view reports; for example, titledPage("Page A") loads with pageTitle() "Page A".
QByteArray titledPage(const char* title)
{
    return QByteArray("<!DOCTYPE html><html><head><title>") + title + "</title></head><body><p>" +
           title + "</p></body></html>\n";
}

// A small HTTP/1.1 server: each path has a fixed answer; a path marked silent is never
// answered. It records every path asked for and the user agent that asked.
class PageServer : public QObject
{
  public:
    // The canned reply for one path. Location is sent only when it is not empty, which is how the
    // redirect answers are made. A silent answer reads the request but never writes a reply, so
    // the client waits until its own timeout.
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray location;
        bool silent = false;
    };

    PageServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &PageServer::accept);
    }
    bool start()
    {
        // Port 0 lets the system choose a free port, and base() reads that port back, so base() is
        // only meaningful after start() has succeeded.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    // QHash::insert replaces an earlier answer for the same path.
    void put(const QByteArray& path, Answer answer)
    {
        m_answers.insert(path, std::move(answer));
    }

    // These two lists are shared by all test functions and only grow, so a test clears them or
    // notes their size before it acts.
    QList<QByteArray> paths;
    QList<QByteArray> userAgents;

  private:
    void accept()
    {
        // Drains every pending connection. Request bytes may arrive over several readyRead
        // signals, so read() collects them per socket. A socket deletes itself once the client or
        // the server has disconnected.
        while (QTcpSocket* socket = m_server.nextPendingConnection())
        {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }
    void read(QTcpSocket* socket)
    {
        // Bytes pile up per socket until the blank line that ends the headers. A request body is
        // never read.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
        {
            return;
        }
        // Splitting on '\n' leaves a '\r' at the end of each line, which is why the request line
        // and the user-agent value are trimmed.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // Once the headers are complete the buffer entry is dropped, and the lines were copied out
        // before that.
        m_buffers.remove(socket);
        // For "GET /en/wiki/Humerus HTTP/1.1" the second word is "/en/wiki/Humerus". value()
        // yields an empty path if the request line has fewer words.
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        const QByteArray path = request.value(1);
        paths.append(path);
        for (const QByteArray& line : lines)
        {
            // Header names are compared case-insensitively; mid(11) skips the eleven characters of
            // "user-agent:".
            if (line.toLower().startsWith("user-agent:"))
            {
                userAgents.append(line.mid(11).trimmed());
            }
        }
        const auto found = m_answers.constFind(path);
        // An unknown path gets a 404 with a page titled "Not found", which is the title the
        // missing-article row expects.
        Answer answer = found != m_answers.constEnd()
                          ? *found
                          : Answer{ 404, titledPage("Not found"), {}, false };
        // The connection stays open with no reply until the client gives up or closes it.
        if (answer.silent)
        {
            return;
        }
        // The reason phrase is always "Answer"; clients go by the number only.
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        reply += "Content-Type: text/html; charset=utf-8\r\n";
        if (!answer.location.isEmpty())
        {
            reply += "Location: " + answer.location + "\r\n";
        }
        // Content-Length together with Connection: close and the disconnect after writing marks
        // the end of the reply for the client.
        reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n" + answer.body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// The browser may load from the test server only; whatever else it asks for is blocked
// and remembered.
class LocalOnly : public QWebEngineUrlRequestInterceptor
{
  public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if ((url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
            url.host() != QLatin1String("127.0.0.1"))
        {
            blocked.append(url);
            info.block(true);
        }
    }
    QList<QUrl> blocked;
};

QString qtext(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

class TestLookup : public QObject
{
    Q_OBJECT

  public:
    // QTest calls initMain before it creates the application object, which is the point where the
    // OpenGL setup has to happen.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void fetchAnswers_data();
    void fetchAnswers();
    void fetchDropsLateAnswers();
    void articleInTheInterfaceLanguage_data();
    void articleInTheInterfaceLanguage();
    void failedFetchTellsTheUser();
    void closeDuringAFetch();
    void searchServices();
    void backAndForward();
    void refusedAddressesAndOpenFile();
    void helpPagePerLanguage();
    void languagesWrittenAtTheEnd();

  private:
    CMainFrame* frame() const
    {
        return m_run.frame();
    }
    NLookupPanel* panel() const
    {
        return frame()->lookupPanel();
    }
    NLookupWindow* window() const
    {
        return panel()->lookupWindow();
    }
    // Gives the scene number of the loaded object with this name. LookUp takes that number, not
    // the name.
    int32_t loaded(const std::u16string& name) const
    {
        return corvane::test::loadedObjectNamed(m_run.scene(), name);
    }
    QString programFolder() const
    {
        return QString::fromStdString(m_fixture.folders().programFolder);
    }
    // Polls while running the event loop, for up to 30 seconds, until the view reports the title.
    // Tests use the title to tell that a page has really loaded, not just that a load was
    // requested.
    bool waitForTitle(CMfcieView* view, const QString& title)
    {
        return QTest::qWaitFor([&] { return view->pageTitle() == title; }, 30000);
    }

    corvane::test::GuiFixture m_fixture;
    corvane::test::RunningProgram m_run;
    PageServer m_server;
    LocalOnly m_interceptor;
    // The address of a local port that was listened on for a moment and then released, so a
    // connection to it is refused.
    QString m_closedPortBase;
};

void TestLookup::initTestCase()
{
    // Nothing of this test goes through a proxy.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The interceptor is set on the default profile before the program starts, so views that use
    // this profile meet it from their first load.
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&m_interceptor);
    QVERIFY(m_server.start());
    {
        // The server closes when the block ends, which leaves a port that was free a moment ago
        // and now has no listener.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        m_closedPortBase = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    }
    m_server.put("/en/wiki/Humerus", { 200, readFixturePage("humerus-new.htm"), {}, false });
    m_server.put("/en/wiki/Old_page", { 200, readFixturePage("humerus-old.htm"), {}, false });
    m_server.put("/de/wiki/Oberarmknochen", { 200, titledPage("Oberarmknochen"), {}, false });
    m_server.put("/it/wiki/Omero_(anatomia)", { 200, titledPage("Omero"), {}, false });
    // A relative redirect to the English article. The "redirect followed" row expects the final
    // 200 answer.
    m_server.put("/en/wiki/Moved", { 301, {}, "/en/wiki/Humerus", false });
    // A redirect to an ftp address. The fetch is expected to stop there and report the 302 itself,
    // with an empty body.
    m_server.put("/en/wiki/Elsewhere", { 302, {}, "ftp://127.0.0.1/wiki/Humerus", false });
    m_server.put("/en/wiki/Slow", { 200, {}, {}, true });
    m_server.put("/page/a", { 200, titledPage("Page A"), {}, false });
    m_server.put("/page/b", { 200, titledPage("Page B"), {}, false });

    // The structures carry encyclopaedia titles: the right humerus the old markup's page
    // (a title with a blank), the femur a missing article, the muscle one that never
    // answers.
    std::vector<NObjectNames> names(corvane::test::GuiFixture::kPlaceholders,
                                    NObjectNames{ u"skin", u"", u"", u"" });
    // The second field is the encyclopaedia title that fills $N. The placeholder entries come
    // first, so these four names take the slots after them.
    names.push_back({ u"O. humerus 1", u"Humerus", u"", u"" });
    names.push_back({ u"O. humerus 2", u"Old page", u"", u"" });
    names.push_back({ u"O. femur 1", u"Missing", u"", u"" });
    names.push_back({ u"M. biceps brachii 1", u"Slow", u"", u"" });
    // The names file is written before the program starts, so the running program sees these
    // titles.
    QFile file(programFolder() + QLatin1String(kObjectNamesFile));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string bytes = EncodeObjectNames(names);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();

    // $L and $N are filled in by the program. The data rows expect "Old page" to be fetched as
    // /en/wiki/Old_page, with the blank turned into an underscore.
    m_run.config.WriteText(config::kEncyclopaediaAddress.section,
                           config::kEncyclopaediaAddress.key,
                           (m_server.base() + QStringLiteral("/$L/wiki/$N")).toStdU16String());
    QVERIFY(m_run.start(m_fixture, QSize(900, 700)));
    // Window fetches give up after 1500 ms. closeDuringAFetch lowers this for itself and then sets
    // it back.
    window()->setFetchTimeout(1500);
}

void TestLookup::cleanupTestCase()
{
    // The program goes first, so no browser view of it is left when the interceptor is taken off
    // the profile.
    m_run.app.reset();
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
}

void TestLookup::fetchAnswers_data()
{
    // A status of 0 stands for no HTTP reply at all, whether from a timeout or a refused
    // connection. An empty inBody means the body must be empty too.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("inBody");
    QTest::newRow("article") << "/en/wiki/Humerus" << 200 << QByteArray("interwiki-de");
    QTest::newRow("missing") << "/en/wiki/Missing" << 404 << QByteArray();
    QTest::newRow("redirect followed") << "/en/wiki/Moved" << 200 << QByteArray("interwiki-it");
    QTest::newRow("redirect to ftp refused") << "/en/wiki/Elsewhere" << 302 << QByteArray();
    QTest::newRow("no answer in time") << "/en/wiki/Slow" << 0 << QByteArray();
    QTest::newRow("nobody listening") << "closed" << 0 << QByteArray();
}

void TestLookup::fetchAnswers()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, inBody);
    EncyclopaediaFetch fetch;
    // 800 ms is well inside the 5-second wait, so the Slow row ends by timeout with a single
    // finished signal.
    fetch.setTimeout(800);
    QSignalSpy finished(&fetch, &EncyclopaediaFetch::finished);
    // Only user agents recorded from here on belong to this fetch, including the request for a
    // followed redirect.
    const int asked = m_server.userAgents.size();
    fetch.start(QUrl(path == QLatin1String("closed") ? m_closedPortBase + "/en/wiki/Humerus"
                                                     : m_server.base() + path));
    QVERIFY(fetch.isRunning());
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toInt(), status);
    const QByteArray body = finished[0][1].toByteArray();
    // This is needed because contains() with an empty array is always true. The first check pins
    // down emptiness, and the second checks for the marker.
    QCOMPARE(body.isEmpty(), inBody.isEmpty());
    QVERIFY(body.contains(inBody));
    QVERIFY(!fetch.isRunning());
    for (qsizetype i = asked; i < m_server.userAgents.size(); ++i)
    {
        QCOMPARE(m_server.userAgents[i], QByteArray("My Session"));
    }
}

// Checks that a fetch never emits finished on behalf of a request it has dropped, whether the
// request was cancelled or replaced.
void TestLookup::fetchDropsLateAnswers()
{
    EncyclopaediaFetch fetch;
    QSignalSpy finished(&fetch, &EncyclopaediaFetch::finished);
    // Cancelled: nothing arrives, not even the timeout.
    fetch.setTimeout(300);
    fetch.start(QUrl(m_server.base() + "/en/wiki/Slow"));
    fetch.cancel();
    QVERIFY(!fetch.isRunning());
    // Twice the 300 ms timeout, so a timer that survived cancel() would have fired by now.
    QTest::qWait(600);
    QCOMPARE(finished.size(), 0);
    // Replaced by another fetch: only the second one answers.
    fetch.setTimeout(2000);
    fetch.start(QUrl(m_server.base() + "/en/wiki/Slow"));
    fetch.start(QUrl(m_server.base() + "/en/wiki/Humerus"));
    QVERIFY(finished.wait(5000));
    // The wait runs past the replaced fetch's 2000 ms timeout, so a stale timeout would show up as
    // a second signal.
    QTest::qWait(2500);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toInt(), 200);
}

void TestLookup::articleInTheInterfaceLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QByteArray>("fetched");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("title");
    // Going by the row names, language 0 is English, 1 German, 4 French and 5 Italian. The English
    // article is fetched in every row, and the address shown is the linked edition when the
    // article offers one.
    QTest::newRow("English never looks for links")
      << 0 << "O. humerus 1" << QByteArray("/en/wiki/Humerus") << "/en/wiki/Humerus"
      << "Humerus - Wikipedia";
    QTest::newRow("German edition, today's markup")
      << 1 << "O. humerus 1" << QByteArray("/en/wiki/Humerus") << "/de/wiki/Oberarmknochen"
      << "Oberarmknochen";
    QTest::newRow("Italian edition")
      << 5 << "O. humerus 1" << QByteArray("/en/wiki/Humerus") << "/it/wiki/Omero_(anatomia)"
      << "Omero";
    QTest::newRow("no French edition: English")
      << 4 << "O. humerus 1" << QByteArray("/en/wiki/Humerus") << "/en/wiki/Humerus"
      << "Humerus - Wikipedia";
    QTest::newRow("older markup, title with a blank")
      << 1 << "O. humerus 2" << QByteArray("/en/wiki/Old_page") << "/de/wiki/Oberarmknochen"
      << "Oberarmknochen";
    QTest::newRow("missing article: English address")
      << 1 << "O. femur 1" << QByteArray("/en/wiki/Missing") << "/en/wiki/Missing"
      << "Not found";
}

void TestLookup::articleInTheInterfaceLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, structure);
    QFETCH(QByteArray, fetched);
    QFETCH(QString, shown);
    QFETCH(QString, title);
    // The language is a program-wide setting, so the test puts it back to 0 at the end.
    SetCurrentLanguage(language);
    // A successful look-up must not add any message, which the comparison with this count checks
    // at the end.
    const qsizetype messages = m_run.sink.texts.size();
    m_server.paths.clear();
    frame()->LookUp(loaded(structure.toStdU16String()), lookupservice::kEncyclopaedia);
    // The panel shows at once; the article follows when the fetch is done.
    QVERIFY(panel()->isVisible());
    QVERIFY(frame()->masterPanel()->isHidden());
    // The panel shows at once, but lastAddress only becomes the article's address after the fetch
    // and the link choice are done, hence the long wait.
    QTRY_COMPARE_WITH_TIMEOUT(window()->lastAddress(), m_server.base() + shown, 10000);
    QVERIFY(m_server.paths.contains(fetched));
    QVERIFY(waitForTitle(window()->view(), title));
    QCOMPARE(window()->view()->url().path(), shown);
    // The first entry of the window's language list is the code of the language just used;
    // languagesWrittenAtTheEnd finds the same order in the config.
    QCOMPARE(qtext(window()->language(0)), QString::fromLatin1(languageCodeOf(language)));
    QCOMPARE(m_run.sink.texts.size(), messages);
    // The look-up panel takes the master panel's place, with exactly its geometry.
    QCOMPARE(panel()->geometry(), frame()->masterPanel()->geometry());
    SetCurrentLanguage(0);
}

void TestLookup::failedFetchTellsTheUser()
{
    // The expected text of the single message each failed look-up must produce.
    const QString cannotAccess = qtext(std::u16string(LString(strings::kCannotAccessOnlineData)));
    // Nobody listening, and an article address that is no web address at all.
    for (const QString& articleTemplate :
         { m_closedPortBase + QStringLiteral("/$L/wiki/$N"), QStringLiteral("file:///$L/$N") })
    {
        // Each template goes into the config before the look-up, so the program reads the address
        // template afresh for every look-up.
        m_run.config.WriteText(config::kEncyclopaediaAddress.section,
                               config::kEncyclopaediaAddress.key,
                               articleTemplate.toStdU16String());
        m_run.sink.texts.clear();
        const QString before = window()->lastAddress();
        frame()->LookUp(loaded(u"O. humerus 1"), lookupservice::kEncyclopaedia);
        QTRY_COMPARE_WITH_TIMEOUT(m_run.sink.texts, QStringList{ cannotAccess }, 5000);
        QVERIFY(panel()->isHidden());
        QVERIFY(frame()->masterPanel()->isVisible());
        // A failure leaves the last shown address as it was and gives the master panel back.
        QCOMPARE(window()->lastAddress(), before);
    }
    // The test server's template is restored for the tests that follow.
    m_run.config.WriteText(config::kEncyclopaediaAddress.section,
                           config::kEncyclopaediaAddress.key,
                           (m_server.base() + QStringLiteral("/$L/wiki/$N")).toStdU16String());
}

void TestLookup::closeDuringAFetch()
{
    // The fetch for "Slow" never gets an answer, so with 700 ms it would fail soon if it were not
    // stopped.
    window()->setFetchTimeout(700);
    const qsizetype messages = m_run.sink.texts.size();
    const QString before = window()->lastAddress();
    frame()->LookUp(loaded(u"M. biceps brachii 1"), lookupservice::kEncyclopaedia);
    QVERIFY(panel()->isVisible());
    QVERIFY(window()->isFetching());
    // The window keeps running while the fetch waits: the panel's Close works.
    panel()->action(cmd::kLookupClose)->trigger();
    QTRY_VERIFY(panel()->isHidden());
    QVERIFY(frame()->masterPanel()->isVisible());
    QVERIFY(!window()->isFetching());
    // Neither a page nor a failure arrives later.
    QTest::qWait(1200);
    QCOMPARE(m_run.sink.texts.size(), messages);
    QCOMPARE(window()->lastAddress(), before);
    window()->setFetchTimeout(1500);
}

void TestLookup::searchServices()
{
    // For these services the address is built at once from the structure's title and the language.
    // For example, language 1 gives hl=de, and the title "Old page" goes into the query with its
    // blank as is.
    const struct
    {
        int language;
        int service;
        const char16_t* structure;
        QString address;
    } cases[] = {
        { 1,
          lookupservice::kImages,
          u"O. humerus 1",
          "https://www.google.com/images?hl=de&q=Humerus&btnG=Search+Images&gbv=2" },
        { 0,
          lookupservice::kVideo,
          u"O. humerus 2",
          "https://www.youtube.com/results?search_query=Old page&aq=f" },
        { 1,
          lookupservice::kMesh,
          u"O. humerus 2",
          "https://www.ncbi.nlm.nih.gov/mesh?term=" + qtext(TranslateName(u"humerus", 2, 1)) },
    };
    const qsizetype messages = m_run.sink.texts.size();
    for (const auto& c : cases)
    {
        SetCurrentLanguage(c.language);
        m_interceptor.blocked.clear();
        frame()->LookUp(loaded(c.structure), c.service);
        // Unlike the encyclopaedia, the address is set synchronously by LookUp.
        QCOMPARE(window()->lastAddress(), c.address);
        QVERIFY(panel()->isVisible());
        // The browser went for it (and the interceptor kept it off the web).
        QTRY_COMPARE_WITH_TIMEOUT(window()->view()->url().host(), QUrl(c.address).host(), 20000);
        // The interceptor blocks the real host, so the check is that the view was sent there and
        // that the first blocked request went to that host.
        QTRY_VERIFY_WITH_TIMEOUT(!m_interceptor.blocked.isEmpty(), 20000);
        QCOMPARE(m_interceptor.blocked.first().host(), QUrl(c.address).host());
        QCOMPARE(m_run.sink.texts.size(), messages);
    }
    SetCurrentLanguage(0);
    // An object outside the scene, an unknown service: nothing happens.
    const QString last = window()->lastAddress();
    // Object 99 is not loaded, and service 3 is not one the frame handles; neither may change the
    // last address.
    frame()->LookUp(99, lookupservice::kImages);
    frame()->LookUp(loaded(u"O. humerus 1"), 3);
    QCOMPARE(window()->lastAddress(), last);
}

void TestLookup::backAndForward()
{
    frame()->showLookupPanel(true);
    CMfcieView* view = window()->view();
    QVERIFY(window()->Navigate(m_server.base() + "/page/a"));
    QVERIFY(waitForTitle(view, "Page A"));
    QVERIFY(window()->Navigate(m_server.base() + "/page/b"));
    QVERIFY(waitForTitle(view, "Page B"));
    const NLookupPosition& position = window()->position();
    // Position and Count start at 1. Earlier tests have already loaded pages, so Count is at least
    // 2 and only its value after page B matters.
    QTRY_COMPARE(position.Position(), position.Count());
    const int count = position.Count();
    QVERIFY(count >= 2);
    QAction* back = panel()->action(cmd::kLookupBack);
    QAction* forward = panel()->action(cmd::kLookupForward);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());

    // Back goes through the frame's command and Forward through the panel action, so both routes
    // are checked.
    QVERIFY(frame()->runCommand(cmd::kLookupBack));
    QVERIFY(waitForTitle(view, "Page A"));
    QTRY_COMPARE(position.Position(), count - 1);
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QVERIFY(waitForTitle(view, "Page B"));
    QTRY_COMPARE(position.Position(), count);
    QVERIFY(!forward->isEnabled());
    QVERIFY(!window()->Forward());
    // Back to the first page and no further.
    while (window()->Back())
    {
    }
    QTRY_COMPARE(position.Position(), 1);
    QVERIFY(!back->isEnabled());
    QVERIFY(!window()->Back());
    // Going back does not drop history entries, so Count stays the same.
    QCOMPARE(position.Count(), count);
    frame()->showLookupPanel(false);
}

void TestLookup::refusedAddressesAndOpenFile()
{
    const QString refused = qtext(std::u16string(LString(strings::kAddressRefused)));
    // The htm folder under the program folder is where local pages are allowed; the test page is
    // written there.
    QDir(programFolder()).mkpath(QStringLiteral("htm"));
    const QString page = programFolder() + QStringLiteral("htm/opened.htm");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(titledPage("Opened"));
    file.close();

    frame()->showLookupPanel(true);
    const QString before = window()->lastAddress();
    for (const QString& address : { QStringLiteral("file:///etc/passwd"),
                                    programFolder() + "../data/x.htm",
                                    QStringLiteral("javascript:alert(1)"),
                                    QStringLiteral("data:text/html,<b>x</b>") })
    {
        m_run.sink.texts.clear();
        QVERIFY2(!window()->Navigate(address), qPrintable(address));
        QCOMPARE(m_run.sink.texts.size(), 1);
        QVERIFY(m_run.sink.texts[0].startsWith(refused));
    }
    QCOMPARE(window()->lastAddress(), before);

    // Ctrl+O opens a file in the browser view that has the focus, within the policy.
    CMfcieView* view = window()->view();
    QString chosen = page;
    // A chooser function stands in for the file dialog; the lambda returns whatever chosen holds
    // when the command runs.
    view->setFileChooser([&chosen] { return chosen; });
    view->setFocus();
    QTRY_VERIFY(view->hasFocus() || view->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(frame()->runCommand(cmd::kOpenFile));
    QVERIFY(waitForTitle(view, "Opened"));
    QCOMPARE(view->url(), QUrl::fromLocalFile(page));
    m_run.sink.texts.clear();
    chosen = QStringLiteral("/etc/hostname");
    // Loading the page may hand the focus to the page's own widget; the user clicks into
    // the page again before the next Ctrl+O.
    view->setFocus();
    QTRY_VERIFY(view->hasFocus() || view->isAncestorOf(QApplication::focusWidget()));
    // /etc/hostname lies outside the allowed folder, so the command still returns true but only
    // reports a message and keeps the current page.
    QVERIFY(frame()->runCommand(cmd::kOpenFile));
    QCOMPARE(m_run.sink.texts.size(), 1);
    QCOMPARE(view->url(), QUrl::fromLocalFile(page));
    // Without a browser view in focus the command does nothing.
    frame()->showLookupPanel(false);
    frame()->mainView()->setFocus();
    chosen = page;
    m_run.sink.texts.clear();
    // The command returns true here as well, but with no browser view in focus it produces neither
    // a page nor a message.
    QVERIFY(frame()->runCommand(cmd::kOpenFile));
    QCOMPARE(m_run.sink.texts.size(), 0);
}

void TestLookup::helpPagePerLanguage()
{
    QDir(programFolder()).mkpath(QStringLiteral("htm"));
    const QString english = programFolder() + QStringLiteral("htm/cv2helpen.htm");
    const QString german = programFolder() + QStringLiteral("htm/cv2helpde.htm");
    // Writes an English and a German help page into the htm folder, with titles the loop below
    // waits for.
    for (const auto& [path, title] : { std::pair{ english, "Help" }, std::pair{ german, "Hilfe" } })
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(titledPage(title));
    }
    NLeftBar* left = frame()->leftBar();
    DlgPageLookup* help = frame()->helpPage();
    QVERIFY(help != nullptr);
    QCOMPARE(help->caption(), qtext(std::u16string(LString(strings::kHelp))));
    QVERIFY(left->SelectPage(page::kViews));

    const struct
    {
        int language;
        QString page;
        const char* title;
    } cases[] = { { 1, german, "Hilfe" }, { 5, english, "Help" }, { 0, english, "Help" } };
    for (const auto& c : cases)
    {
        SetCurrentLanguage(c.language);
        // F1 brings the page to the front and shows the page again.
        QVERIFY(frame()->runCommand(cmd::kHelp));
        QCOMPARE(left->currentKey(), page::kLookup);
        QVERIFY(help->isVisible());
        QVERIFY(help->lookupWindow() != nullptr);
        QCOMPARE(help->lookupWindow()->lastAddress(), c.page);
        QVERIFY(waitForTitle(help->lookupWindow()->view(), c.title));
        QVERIFY(!help->showsNotInstalled());
        QVERIFY(left->SelectPage(page::kViews));
    }
    // Without any help page the page says so.
    QFile::remove(english);
    QFile::remove(german);
    // With neither file present the help page shows its not-installed state, and its browser
    // window is hidden.
    QVERIFY(frame()->runCommand(cmd::kHelp));
    QVERIFY(help->showsNotInstalled());
    QVERIFY(help->lookupWindow()->isHidden());
    SetCurrentLanguage(0);
}

void TestLookup::languagesWrittenAtTheEnd()
{
    SetCurrentLanguage(1);
    frame()->LookUp(loaded(u"O. humerus 1"), lookupservice::kEncyclopaedia);
    // Waits for the German article so that "de" is the first language in the window's list.
    QTRY_COMPARE_WITH_TIMEOUT(qtext(window()->language(0)), QStringLiteral("de"), 10000);
    SetCurrentLanguage(0);
    // Resetting the app closes the program, which is when the language list is written to the
    // config. With German used last, "de" comes first and "en" second.
    m_run.app.reset();
    QCOMPARE(m_run.config.GetText("language", "lang0", u"?"), std::u16string(u"de"));
    QCOMPARE(m_run.config.GetText("language", "lang1", u"?"), std::u16string(u"en"));
}

QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"

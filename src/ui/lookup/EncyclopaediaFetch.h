#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane::ui
{

// Fetches one encyclopaedia article over HTTP(S) without blocking the window. Redirects
// are followed to http and https addresses only; a fetch that takes longer than the
// timeout without receiving anything fails. The answer is read up to kMaxAnswerBytes.
// Starting a new fetch or cancelling drops the running one: its answer never arrives.
class EncyclopaediaFetch : public QObject
{
    Q_OBJECT

  public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kMaxAnswerBytes = 8 * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    explicit EncyclopaediaFetch(QObject* parent = nullptr);
    ~EncyclopaediaFetch() override;

    void setTimeout(int milliseconds)
    {
        m_timeoutMs = milliseconds;
    }
    void start(const QUrl& url);
    void cancel();
    bool isRunning() const;

  signals:
    // The server answered with an HTTP status (200: body holds the answer; any other
    // status: body is empty), or, with status 0, the connection or the request failed
    // or timed out.
    void finished(int status, const QByteArray& body);

  private:
    void onRedirected(const QUrl& url);
    void onReadyRead();
    void readFrom(QNetworkReply* reply);
    void onFinished();

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    int m_refusedRedirectStatus = 0;
    int m_timeoutMs = kTimeoutMs;
};

} // namespace corvane::ui

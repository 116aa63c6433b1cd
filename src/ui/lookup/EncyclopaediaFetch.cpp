/*
 * Runs one non-blocking HTTP GET at a time and reports it through the single finished signal.
 * start drops any running reply, then connects the new one's redirected, readyRead and finished to
 * handlers. Each handler ignores any reply that is no longer m_reply. Redirects wait for approval,
 * which onRedirected gives only to http and https targets. Body bytes gather in m_body up to
 * kMaxAnswerBytes. onFinished turns the reply's outcome into a status and a body, giving a body
 * only for a clean 200.
 */
#include "ui/lookup/EncyclopaediaFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace corvane::ui
{

namespace
{
// The user agent the look-up has always sent.
constexpr const char* kUserAgent = "My Session";

bool isWebScheme(const QUrl& url)
{
    // The scheme is compared in lower case, so "HTTPS" passes as well as "https".
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

EncyclopaediaFetch::EncyclopaediaFetch(QObject* parent)
  : QObject(parent)
{
}

EncyclopaediaFetch::~EncyclopaediaFetch()
{
    cancel();
}

void EncyclopaediaFetch::start(const QUrl& url)
{
    // The previous reply is disconnected and aborted here, so its finished never reaches
    // onFinished.
    cancel();
    if (m_network == nullptr)
    {
        // The network manager is made on the first fetch and kept for later ones as a child of
        // this object.
        m_network = new QNetworkAccessManager(this);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    // With a user-verified policy, Qt holds each redirect until redirectAllowed is emitted, which
    // is what lets onRedirected veto non-web targets.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(m_timeoutMs);
    // The body and the refused-redirect status are reset per fetch, so nothing from an earlier
    // answer carries over.
    m_body.clear();
    m_refusedRedirectStatus = 0;
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::redirected, this, &EncyclopaediaFetch::onRedirected);
    connect(reply, &QNetworkReply::readyRead, this, &EncyclopaediaFetch::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &EncyclopaediaFetch::onFinished);
}

bool EncyclopaediaFetch::isRunning() const
{
    return m_reply != nullptr;
}

void EncyclopaediaFetch::cancel()
{
    if (m_reply == nullptr)
    {
        return;
    }
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // The reply is disconnected before abort, because abort makes the reply emit finished
    // synchronously. deleteLater is used because cancel can run from inside one of the reply's own
    // signals.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void EncyclopaediaFetch::onRedirected(const QUrl& url)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != m_reply)
    {
        return;
    }
    if (isWebScheme(url))
    {
        emit reply->redirectAllowed();
        return;
    }
    // A redirect to anything but a web page is not followed: the answer is the
    // redirect itself.
    m_refusedRedirectStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // When the reply carries no HTTP status, 302 stands in as the answer reported for the refused
    // redirect.
    if (m_refusedRedirectStatus == 0)
    {
        m_refusedRedirectStatus = 302;
    }
    // Aborting ends the reply with a cancellation error. onFinished checks the refused status
    // before that error, so the redirect status is reported rather than 0.
    reply->abort();
}

void EncyclopaediaFetch::onReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != m_reply)
    {
        return;
    }
    readFrom(reply);
}

void EncyclopaediaFetch::readFrom(QNetworkReply* reply)
{
    // For example, with 8,388,000 bytes already held, room is 608 (8,388,608 minus 8,388,000), so
    // at most 608 more bytes are taken.
    const qint64 room = kMaxAnswerBytes - m_body.size();
    if (room > 0)
    {
        m_body += reply->read(room);
    }
    // Whatever is beyond the limit is left unread.
    if (m_body.size() >= kMaxAnswerBytes)
    {
        // Once the limit is reached, the bytes that readAll returns are thrown away; this only
        // drains the reply's buffer.
        reply->readAll();
    }
}

void EncyclopaediaFetch::onFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply == nullptr || reply != m_reply)
    {
        return;
    }
    // m_reply is cleared first, so isRunning is already false when listeners of finished start a
    // new fetch.
    m_reply = nullptr;
    reply->deleteLater();
    // A failed connection has no status attribute, so toInt gives 0. A 404 keeps 404 but gets an
    // empty body, because the reply's error is then not NoError.
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_refusedRedirectStatus != 0)
    {
        status = m_refusedRedirectStatus;
    }
    else if (reply->error() == QNetworkReply::OperationCanceledError ||
             reply->error() == QNetworkReply::TimeoutError)
    {
        // Timed out: whatever arrived is not the page.
        status = 0;
    }
    QByteArray body;
    if (status == 200 && reply->error() == QNetworkReply::NoError)
    {
        readFrom(reply); // what is still buffered
        body = std::move(m_body);
    }
    // m_body is cleared on every path, so a non-200 answer does not leave part of its body for the
    // next fetch.
    m_body.clear();
    emit finished(status, body);
}

} // namespace corvane::ui

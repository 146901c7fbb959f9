/*
 * Fetches a small text over HTTP and hands it back only when the exchange succeeded. MayContact
 * vets the first address and the redirect targets, while a timer and a size limit can abort the
 * transfer. A local event loop waits for the reply to finish. Each of these aborts sets one shared
 * flag, which the final check turns into an empty result.
 */
#include "wizard/app/qt/release_fetch.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace bv::wizard::qt {

bool MayContact(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    const QString host = url.host().toLower();
    return host == "localhost" || QHostAddress(host).isLoopback();
}

std::optional<std::string> FetchReleaseText(const std::string& address, std::chrono::milliseconds timeout) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!MayContact(url)) return std::nullopt;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Under this policy Qt follows a redirect only after redirectAllowed is emitted, so the
    // handler below can vet the target first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    bool refused = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        refused = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& target) {
        if (MayContact(target)) {
            emit reply->redirectAllowed();
        } else {
            refused = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        // total is -1 while the length is unknown; then the bytes received decide.
        if (received > kReleaseReplyLimit || total > kReleaseReplyLimit) {
            refused = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeout);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    std::optional<std::string> body;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!refused && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray data = reply->readAll();
        if (data.size() <= kReleaseReplyLimit) body = data.toStdString();
    }
    delete reply;
    return body;
}

}  // namespace bv::wizard::qt

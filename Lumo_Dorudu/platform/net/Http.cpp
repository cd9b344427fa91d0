#include "Http.h"

#include "platform/queue/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lumo::net {
namespace {

QMutex timeoutsMutex;
Timeouts currentTimeouts;
// As many as a platform URL session follows before it gives up.
constexpr int kMaximumRedirects = 16;

// How a reply ended, read once: status, body and whether the transfer itself failed.
HttpOutcome outcomeOf(QNetworkReply *reply, bool timedOut)
{
    HttpOutcome outcome;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        outcome.status = status.toInt();
    if (reply->isOpen())
        outcome.body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    // Qt also flags 4xx/5xx answers as errors; those are answers, not transport failures.
    const bool contentError = error >= QNetworkReply::ContentAccessDenied
        && error <= QNetworkReply::UnknownContentError && error != QNetworkReply::ContentReSendError;
    const bool serverError = error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
    const bool httpOnly = outcome.status && (contentError || serverError);
    // A redirect that was not followed (to plain http, or one too many) is no answer at all.
    if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError)
        outcome.status.reset();
    if (error != QNetworkReply::NoError && !httpOnly) {
        outcome.transportError = true;
        outcome.errorText = reply->errorString();
    }
    // Nothing but the two limits cancels a transfer: Qt reports its idle limit as a cancellation.
    outcome.timedOut = timedOut || error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError;
    return outcome;
}

void prepare(QNetworkRequest &request, const Timeouts &limits)
{
    request.setTransferTimeout(int(std::lround(limits.idleSeconds * 1000)));
}

// One request and the redirects it is sent on along, all under one overall limit.
struct Transfer {
    QNetworkRequest request;
    QByteArray method;
    QByteArray body;
    Completion completion;
    Timeouts limits;
    int redirects = 0;
    bool timedOut = false;
    bool done = false;
    QPointer<QNetworkReply> reply;
};

void begin(const std::shared_ptr<Transfer> &transfer);

void complete(Transfer &transfer, const HttpOutcome &outcome)
{
    transfer.done = true;
    if (transfer.completion)
        transfer.completion(outcome);
}

HttpOutcome refusedRedirect(const QString &why)
{
    HttpOutcome outcome;
    outcome.transportError = true;
    outcome.errorText = why;
    return outcome;
}

// Where a redirect answer sends the request next; nothing when it is no redirect or names no
// address (such an answer is the final one).
std::optional<QUrl> redirectTarget(QNetworkReply *reply)
{
    static constexpr int kRedirects[] = {301, 302, 303, 307, 308};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (std::find(std::begin(kRedirects), std::end(kRedirects), status) == std::end(kRedirects)
        || reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
    if (location.isEmpty() || !location.isValid())
        return std::nullopt;
    return reply->url().resolved(location);
}

// Follows a redirect as a platform URL session does: 303, and 301/302 after a POST, go on as a
// GET without a body; 307 and 308 repeat the request as it was. Never from https to http.
bool followRedirect(const std::shared_ptr<Transfer> &transfer, QNetworkReply *reply)
{
    const std::optional<QUrl> target = redirectTarget(reply);
    if (!target)
        return false;
    if (reply->url().scheme() == QLatin1String("https") && target->scheme() != QLatin1String("https")) {
        complete(*transfer, refusedRedirect(QStringLiteral("Refused a redirect from https to %1").arg(target->toString())));
        return true;
    }
    if (++transfer->redirects > kMaximumRedirects) {
        complete(*transfer, refusedRedirect(QStringLiteral("Too many redirects")));
        return true;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if ((status == 303 && transfer->method != "HEAD") || ((status == 301 || status == 302) && transfer->method == "POST")) {
        transfer->method = "GET";
        transfer->body.clear();
    }
    transfer->request.setUrl(*target);
    begin(transfer);
    return true;
}

void begin(const std::shared_ptr<Transfer> &transfer)
{
    QNetworkAccessManager &manager = accessManager();
    QNetworkReply *reply = nullptr;
    if (transfer->method == "GET")
        reply = manager.get(transfer->request);
    else if (transfer->method == "POST")
        reply = manager.post(transfer->request, transfer->body);
    else
        reply = manager.sendCustomRequest(transfer->request, transfer->method, transfer->body);
    transfer->reply = reply;
    QObject::connect(reply, &QNetworkReply::finished, reply, [transfer, reply] {
        reply->deleteLater();
        if (transfer->done)
            return;
        if (!transfer->timedOut && followRedirect(transfer, reply))
            return;
        complete(*transfer, outcomeOf(reply, transfer->timedOut));
    });
}

void armOverallLimit(const std::shared_ptr<Transfer> &transfer)
{
    const double overall = std::min(transfer->limits.resourceSeconds, transfer->limits.requestSeconds);
    // Beyond a day the limit is a plain session's week, which no transfer here comes near.
    if (overall > 24 * 3600)
        return;
    std::weak_ptr<Transfer> weak = transfer;
    runOnMainQueueAfter(overall, [weak] {
        const std::shared_ptr<Transfer> running = weak.lock();
        if (running && !running->done && running->reply && running->reply->isRunning()) {
            running->timedOut = true;
            running->reply->abort();
        }
    });
}

} // namespace

Timeouts timeouts()
{
    QMutexLocker lock(&timeoutsMutex);
    return currentTimeouts;
}

void setTimeouts(const Timeouts &value)
{
    QMutexLocker lock(&timeoutsMutex);
    currentTimeouts = value;
}

QNetworkAccessManager &accessManager()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return *manager;
}

void send(QNetworkRequest request, const QByteArray &method, const QByteArray &body, Completion completion,
          std::optional<Timeouts> givenLimits)
{
    if (!isMainThread()) {
        runOnMainQueue([request, method, body, completion = std::move(completion), givenLimits]() mutable {
            send(std::move(request), method, body, std::move(completion), givenLimits);
        });
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    transfer->limits = givenLimits.value_or(timeouts());
    prepare(request, transfer->limits);
    // Redirects are followed here rather than by Qt, which takes a redirect without an address
    // for a broken reply; a platform session hands such an answer over as it is.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    transfer->request = std::move(request);
    transfer->method = method;
    transfer->body = body;
    transfer->completion = std::move(completion);
    begin(transfer);
    armOverallLimit(transfer);
}

void postMultipart(QNetworkRequest request, QHttpMultiPart *form, Progress progress, Completion completion)
{
    if (!isMainThread()) {
        form->moveToThread(QCoreApplication::instance()->thread());
        runOnMainQueue([request, form, progress = std::move(progress), completion = std::move(completion)]() mutable {
            postMultipart(std::move(request), form, std::move(progress), std::move(completion));
        });
        return;
    }
    // The upload sets no limits of its own: a long video may take its time. Qt follows its
    // redirects (re-sending the form where the status asks for it), never from https to http.
    prepare(request, kSessionDefaults);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    QNetworkReply *reply = accessManager().post(request, form);
    form->setParent(reply);
    if (progress) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [progress = std::move(progress)](qint64 sent, qint64 total) { progress(sent, total); });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completion = std::move(completion)] {
        reply->deleteLater();
        if (completion)
            completion(outcomeOf(reply, false));
    });
}

QUrl probeUrl()
{
    const QByteArray overridden = qgetenv("LUMO_PROBE_URL");
    return QUrl(QString::fromUtf8(overridden.isEmpty() ? QByteArray(kDefaultProbeUrl) : overridden));
}

} // namespace lumo::net

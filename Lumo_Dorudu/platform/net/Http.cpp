#include "Http.h"

#include "platform/net/BodyLimit.h"
#include "platform/net/ServiceAddress.h"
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
// Where a request keeps its own body limit (setMaximumBodyBytes).
constexpr auto kBodyLimitAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 31);

qint64 bodyLimitOf(const QNetworkRequest &request)
{
    const QVariant limit = request.attribute(kBodyLimitAttribute);
    return limit.isValid() && limit.toLongLong() > 0 ? limit.toLongLong() : kMaximumReplyBytes;
}

QString tooLargeText(qint64 limit)
{
    return QStringLiteral("The reply is larger than %1 bytes").arg(limit);
}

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

HttpOutcome endedWith(const QString &why)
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

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    return -1;
}

} // namespace

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    const QString scheme = a.scheme().toLower();
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(scheme)) == b.port(defaultPort(scheme));
}

namespace {

bool isCredentialHeader(const QByteArray &name)
{
    // The API's own token header counts with the standard ones: it opens the viewer's account.
    static const QByteArray kCredentials[] = {"Authorization", "Proxy-Authorization", "Cookie", "AuthKey"};
    return std::any_of(std::begin(kCredentials), std::end(kCredentials),
                       [&name](const QByteArray &credential) { return name.compare(credential, Qt::CaseInsensitive) == 0; });
}

bool carriesCredentials(const QNetworkRequest &request)
{
    const QList<QByteArray> names = request.rawHeaderList();
    return std::any_of(names.begin(), names.end(), isCredentialHeader);
}

// Once dropped they stay dropped, even when a later redirect leads back to the first origin.
void dropCredentials(QNetworkRequest &request)
{
    for (const QByteArray &name : request.rawHeaderList()) {
        if (isCredentialHeader(name))
            request.setRawHeader(name, QByteArray()); // a null value removes the header
    }
}

// The first header whose value would end the header line early and start one of its own.
std::optional<QByteArray> headerWithLineBreak(const QNetworkRequest &request)
{
    for (const QByteArray &name : request.rawHeaderList()) {
        const QByteArray value = request.rawHeader(name);
        if (name.contains('\r') || name.contains('\n') || value.contains('\r') || value.contains('\n')
            || value.contains('\0'))
            return name;
    }
    return std::nullopt;
}

HttpOutcome refusedHeader(const QByteArray &name)
{
    HttpOutcome outcome;
    outcome.transportError = true;
    // The name only: the value may be a secret.
    outcome.errorText = QStringLiteral("Refused to send the header %1: it holds a line break")
                            .arg(QString::fromLatin1(name.simplified()));
    return outcome;
}

// Follows a redirect as a platform URL session does: 303, and 301/302 after a POST, go on as a
// GET without a body; 307 and 308 repeat the request as it was. Never from https to http, and
// credentials go no further than the origin (scheme, host and port) they were meant for.
bool followRedirect(const std::shared_ptr<Transfer> &transfer, QNetworkReply *reply)
{
    const std::optional<QUrl> target = redirectTarget(reply);
    if (!target)
        return false;
    // Only to another web address: a redirect to file:, data: or the like would read this
    // machine's files (or print them on the console with the reply).
    if (const std::optional<QString> refusal = addressRefusal(*target)) {
        complete(*transfer, endedWith(QStringLiteral("Refused a redirect: %1").arg(*refusal)));
        return true;
    }
    if (reply->url().scheme() == QLatin1String("https") && target->scheme() != QLatin1String("https")) {
        complete(*transfer, endedWith(QStringLiteral("Refused a redirect from https to %1").arg(target->toString())));
        return true;
    }
    if (++transfer->redirects > kMaximumRedirects) {
        complete(*transfer, endedWith(QStringLiteral("Too many redirects")));
        return true;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if ((status == 303 && transfer->method != "HEAD") || ((status == 301 || status == 302) && transfer->method == "POST")) {
        transfer->method = "GET";
        transfer->body.clear();
    }
    if (!isSameOrigin(reply->url(), *target))
        dropCredentials(transfer->request);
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
    // A reply is read whole into memory: one past the limit (announced or arriving) ends it.
    const qint64 limit = bodyLimitOf(transfer->request);
    limitBody(reply, limit);
    QObject::connect(reply, &QNetworkReply::finished, reply, [transfer, reply, limit] {
        reply->deleteLater();
        if (transfer->done)
            return;
        if (bodyExceedsLimit(reply)) {
            complete(*transfer, endedWith(tooLargeText(limit)));
            return;
        }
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
    if (const std::optional<QByteArray> name = headerWithLineBreak(request)) {
        runOnMainQueue([completion = std::move(completion), outcome = refusedHeader(*name)] {
            if (completion)
                completion(outcome);
        });
        return;
    }
    if (const std::optional<QString> refusal = addressRefusal(request.url())) {
        runOnMainQueue([completion = std::move(completion), outcome = endedWith(*refusal)] {
            if (completion)
                completion(outcome);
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
    std::optional<QString> refusal = addressRefusal(request.url());
    if (refusal) {
        delete form;
        runOnMainQueue([completion = std::move(completion), outcome = endedWith(*refusal)] {
            if (completion)
                completion(outcome);
        });
        return;
    }
    if (const std::optional<QByteArray> name = headerWithLineBreak(request)) {
        delete form;
        runOnMainQueue([completion = std::move(completion), outcome = refusedHeader(*name)] {
            if (completion)
                completion(outcome);
        });
        return;
    }
    // The upload sets no limits of its own: a long video may take its time. Qt follows its
    // redirects (re-sending the form where the status asks for it), never from https to http.
    // It keeps every header on the way, so a redirect that would carry credentials to another
    // origin is refused here.
    prepare(request, kSessionDefaults);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    QNetworkReply *reply = accessManager().post(request, form);
    form->setParent(reply);
    if (progress) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [progress = std::move(progress)](qint64 sent, qint64 total) { progress(sent, total); });
    }
    struct Redirects {
        QUrl current;
        std::optional<QString> refusal;
    };
    auto redirects = std::make_shared<Redirects>(Redirects{request.url(), std::nullopt});
    const bool credentials = carriesCredentials(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, redirects, credentials](const QUrl &target) {
        if (const std::optional<QString> refused = addressRefusal(target))
            redirects->refusal = QStringLiteral("Refused a redirect: %1").arg(*refused);
        else if (redirects->current.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"))
            redirects->refusal = QStringLiteral("Refused a redirect from https to %1").arg(target.toString());
        else if (credentials && !isSameOrigin(redirects->current, target))
            redirects->refusal = QStringLiteral("Refused a redirect with credentials to %1").arg(target.toString());
        if (redirects->refusal) {
            reply->abort();
            return;
        }
        redirects->current = target;
        emit reply->redirectAllowed();
    });
    const qint64 limit = bodyLimitOf(request);
    limitBody(reply, limit);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, redirects, limit, completion = std::move(completion)] {
        reply->deleteLater();
        if (!completion)
            return;
        if (redirects->refusal)
            completion(endedWith(*redirects->refusal));
        else if (bodyExceedsLimit(reply))
            completion(endedWith(tooLargeText(limit)));
        else
            completion(outcomeOf(reply, false));
    });
}

void setMaximumBodyBytes(QNetworkRequest &request, qint64 bytes)
{
    request.setAttribute(kBodyLimitAttribute, bytes > 0 ? QVariant(bytes) : QVariant());
}

QUrl probeUrl()
{
    const QByteArray overridden = qgetenv("LUMO_PROBE_URL");
    return QUrl(QString::fromUtf8(overridden.isEmpty() ? QByteArray(kDefaultProbeUrl) : overridden));
}

} // namespace lumo::net

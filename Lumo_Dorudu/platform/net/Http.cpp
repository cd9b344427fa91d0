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

// Finishes a reply once: reads what arrived, hands it over and releases the reply.
void watch(QNetworkReply *reply, Completion completion, const std::shared_ptr<bool> &timedOut)
{
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, completion = std::move(completion), timedOut] {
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
        if (error != QNetworkReply::NoError && !httpOnly) {
            outcome.transportError = true;
            outcome.errorText = reply->errorString();
        }
        // Nothing but the two limits cancels a transfer: Qt reports its idle limit as a cancellation.
        outcome.timedOut = *timedOut || error == QNetworkReply::TimeoutError
            || error == QNetworkReply::OperationCanceledError;
        reply->deleteLater();
        if (completion)
            completion(outcome);
    });
}

void armOverallLimit(QNetworkReply *reply, const std::shared_ptr<bool> &timedOut)
{
    const Timeouts limits = timeouts();
    const double overall = std::min(limits.resourceSeconds, limits.requestSeconds);
    QPointer<QNetworkReply> guard(reply);
    runOnMainQueueAfter(overall, [guard, timedOut] {
        if (guard && guard->isRunning()) {
            *timedOut = true;
            guard->abort();
        }
    }, reply);
}

void prepare(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(std::lround(timeouts().idleSeconds * 1000)));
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

void send(QNetworkRequest request, const QByteArray &method, const QByteArray &body, Completion completion)
{
    if (!isMainThread()) {
        runOnMainQueue([request, method, body, completion = std::move(completion)]() mutable {
            send(std::move(request), method, body, std::move(completion));
        });
        return;
    }
    prepare(request);
    QNetworkAccessManager &manager = accessManager();
    QNetworkReply *reply = nullptr;
    if (method == "GET")
        reply = manager.get(request);
    else if (method == "POST")
        reply = manager.post(request, body);
    else
        reply = manager.sendCustomRequest(request, method, body);
    auto timedOut = std::make_shared<bool>(false);
    watch(reply, std::move(completion), timedOut);
    armOverallLimit(reply, timedOut);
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
    prepare(request);
    QNetworkReply *reply = accessManager().post(request, form);
    form->setParent(reply);
    if (progress) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [progress = std::move(progress)](qint64 sent, qint64 total) { progress(sent, total); });
    }
    auto timedOut = std::make_shared<bool>(false);
    watch(reply, std::move(completion), timedOut);
}

QUrl probeUrl()
{
    const QByteArray overridden = qgetenv("LUMO_PROBE_URL");
    return QUrl(QString::fromUtf8(overridden.isEmpty() ? QByteArray(kDefaultProbeUrl) : overridden));
}

} // namespace lumo::net

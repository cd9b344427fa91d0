#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

#include <functional>
#include <optional>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

namespace lumo::net {

/// Limits of one transfer. The idle limit is the longest wait for more data,
/// the resource limit the longest a transfer may last in all, and the request
/// interval the request's own limit; the shorter of the last two applies.
struct Timeouts {
    double idleSeconds = 20;
    double resourceSeconds = 25;
    double requestSeconds = 60;
};

/// The limits in force for new transfers (tests make them small).
Timeouts timeouts();
void setTimeouts(const Timeouts &timeouts);

/// The one access manager of the process; lives on the main thread and must
/// only be used there.
QNetworkAccessManager &accessManager();

/// How a transfer ended. `status` is the HTTP status when the server answered;
/// `transportError` is set when the transfer itself failed (no connection,
/// time-out, cut-off reply...), possibly together with a status.
struct HttpOutcome {
    std::optional<int> status;
    QByteArray body;
    bool transportError = false;
    QString errorText;
    bool timedOut = false;
};

using Completion = std::function<void(const HttpOutcome &)>;
using Progress = std::function<void(qint64 done, qint64 total)>;

/// Sends `request` with `method` ("GET", "POST", ...) and `body` on the main
/// thread (hopping there when called elsewhere). Redirects are not followed: a
/// 3xx is an answer like any other. `completion` runs once, on the main thread.
void send(QNetworkRequest request, const QByteArray &method, const QByteArray &body, Completion completion);

/// Posts a multipart form (ownership of `form` passes here); `progress` reports
/// bytes sent. Both callbacks run on the main thread.
void postMultipart(QNetworkRequest request, QHttpMultiPart *form, Progress progress, Completion completion);

/// The connectivity probe target: LUMO_PROBE_URL when set, else a fixed public HTTPS page.
QUrl probeUrl();

/// Fixed probe page used when no override is given.
inline constexpr const char *kDefaultProbeUrl = "https://duckduckgo.com";

} // namespace lumo::net

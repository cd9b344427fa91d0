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

/// The limits in force for the API's transfers (tests make them small).
Timeouts timeouts();
void setTimeouts(const Timeouts &timeouts);

/// A plain session's own limits, for transfers that set none of their own (the connectivity
/// probe, the post upload): 60 s without data, and a week in all.
inline constexpr Timeouts kSessionDefaults{.idleSeconds = 60, .resourceSeconds = 7 * 24 * 3600,
                                          .requestSeconds = 7 * 24 * 3600};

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

/// Whether two addresses share scheme, host and port (the default port of the scheme when none is given).
bool isSameOrigin(const QUrl &a, const QUrl &b);

/// Sends `request` with `method` ("GET", "POST", ...) and `body` on the main
/// thread (hopping there when called elsewhere), within `limits` (the API's
/// when none are given). Only http and https addresses are fetched (the rule of
/// ServiceAddress.h): any other ends as a transport error without a transfer.
/// Redirects (301, 302, 303, 307, 308) are followed and only the final answer
/// counts, but only to http or https and never from https to http: any other
/// redirect ends as a transport error. A reply body longer than the request's
/// limit (setMaximumBodyBytes, else kMaximumReplyBytes) is not read on: the
/// transfer ends as a transport error. A redirect to another origin goes on without the
/// credential headers (Authorization, Proxy-Authorization, Cookie, AuthKey). A
/// request with a header that holds a line break is not sent: it ends as a
/// transport error. `completion` runs once, on the main thread.
void send(QNetworkRequest request, const QByteArray &method, const QByteArray &body, Completion completion,
          std::optional<Timeouts> limits = std::nullopt);

/// Posts a multipart form (ownership of `form` passes here) within a plain
/// session's limits; `progress` reports bytes sent. Addresses, redirects and
/// the reply's cap as for send(),
/// except that one to another origin ends as a transport error when the request
/// carries credentials (the form cannot be sent again without them).
/// Both callbacks run on the main thread.
void postMultipart(QNetworkRequest request, QHttpMultiPart *form, Progress progress, Completion completion);

/// Caps the reply body of `request` at `bytes` (a subtitle's few megabytes, say); 0 or less
/// returns to the request layer's own cap, kMaximumReplyBytes.
void setMaximumBodyBytes(QNetworkRequest &request, qint64 bytes);

/// The connectivity probe target: LUMO_PROBE_URL when set, else a fixed public HTTPS page.
QUrl probeUrl();

/// Fixed probe page used when no override is given.
inline constexpr const char *kDefaultProbeUrl = "https://duckduckgo.com";

} // namespace lumo::net

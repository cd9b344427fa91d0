#include "platform/net/BodyLimit.h"

#include <QtCore/QIODevice>
#include <QtCore/QVariant>
#include <QtNetwork/QNetworkReply>

namespace lumo::net {
namespace {

constexpr const char *kLimitProperty = "_lumoBodyLimit";
constexpr const char *kExceededProperty = "_lumoBodyExceeded";

} // namespace

void limitBody(QNetworkReply *reply, qint64 limit)
{
    reply->setProperty(kLimitProperty, limit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
        if ((received <= limit && total <= limit) || reply->property(kExceededProperty).toBool())
            return;
        // Marked before the abort, which finishes the reply at once while it is still running.
        reply->setProperty(kExceededProperty, true);
        if (reply->isRunning())
            reply->abort();
    });
}

bool bodyExceedsLimit(const QNetworkReply *reply)
{
    if (reply->property(kExceededProperty).toBool())
        return true;
    // Also when no progress report came: a finished reply holds its whole body unread.
    const QVariant limit = reply->property(kLimitProperty);
    return limit.isValid() && reply->bytesAvailable() > limit.toLongLong();
}

std::optional<QByteArray> readWithin(QIODevice &device, qint64 limit)
{
    QByteArray bytes = device.read(limit + 1);
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}

} // namespace lumo::net

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <optional>

class QIODevice;
class QNetworkReply;

namespace lumo::net {

/// Holds the body of `reply` to `limit` bytes: once more is announced or has arrived, the transfer
/// is aborted and bodyExceedsLimit() answers true from then on.
///
/// The abort alone is no guard. Qt reports progress at most every 100 ms, and the last time only
/// once the reply has finished, when abort() does nothing any more: a body that arrives whole
/// within that time is still there to read. Whoever reads the body asks bodyExceedsLimit() in its
/// finished handler, before anything else.
void limitBody(QNetworkReply *reply, qint64 limit);

/// Whether the body of `reply` went past the limit limitBody() gave it. Ask once it finished and
/// before reading from it.
bool bodyExceedsLimit(const QNetworkReply *reply);

/// Everything `device` holds up to `limit` bytes; nothing when it holds more (a stored copy of
/// something that was capped on its way in).
std::optional<QByteArray> readWithin(QIODevice &device, qint64 limit);

} // namespace lumo::net

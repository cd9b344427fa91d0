#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>

namespace lumo::cast {

/// The namespaces (channels) the sender speaks on one connection.
namespace ns {
inline constexpr const char *kConnection = "urn:x-cast:com.google.cast.tp.connection";
inline constexpr const char *kHeartbeat = "urn:x-cast:com.google.cast.tp.heartbeat";
inline constexpr const char *kReceiver = "urn:x-cast:com.google.cast.receiver";
inline constexpr const char *kMedia = "urn:x-cast:com.google.cast.media";
} // namespace ns

/// The platform receiver every connection talks to before an application runs.
inline constexpr const char *kPlatformReceiverId = "receiver-0";

/// Receivers refuse larger messages, and so do we: a length beyond this is a broken stream.
inline constexpr int kMaxMessageBytes = 64 * 1024;

/// One message of the cast protocol with its text (JSON) payload.
struct CastEnvelope {
    QString sourceId;
    QString destinationId;
    QString nameSpace;
    QByteArray payload; ///< UTF-8 JSON text

    /// The payload as a JSON object; empty when it is not one.
    QJsonObject json() const;
    /// The payload's "type" (empty when absent).
    QString type() const;
};

/// An envelope carrying `payload` as compact JSON.
CastEnvelope makeEnvelope(const QString &source, const QString &destination, const char *nameSpace,
                          const QJsonObject &payload);

/// The frame for `envelope`: its four-byte big-endian length, then the serialised message.
QByteArray encodeFrame(const CastEnvelope &envelope);

/// Decodes one serialised message (without its length prefix); nullopt when it is not a valid
/// message or carries a binary payload, which no channel of ours uses.
std::optional<CastEnvelope> decodeMessage(const QByteArray &bytes);

/// Splits a byte stream into messages. Bytes may arrive in any pieces; a frame whose length is
/// zero or over kMaxMessageBytes, or whose message does not decode, puts the reader into a failed
/// state for good, because the stream can no longer be trusted to be in step.
class FrameReader {
public:
    void feed(const QByteArray &bytes);
    /// The next complete message, if any.
    std::optional<CastEnvelope> next();
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QByteArray m_buffer;
    QString m_error;
};

} // namespace lumo::cast

#include "platform/cast/CastMessage.h"

#include "platform/cast/cast_channel.pb.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QtEndian>

#include <string>

namespace lumo::cast {

QJsonObject CastEnvelope::json() const
{
    return QJsonDocument::fromJson(payload).object();
}

QString CastEnvelope::type() const
{
    return json().value(QStringLiteral("type")).toString();
}

CastEnvelope makeEnvelope(const QString &source, const QString &destination, const char *nameSpace,
                          const QJsonObject &payload)
{
    return {source, destination, QString::fromLatin1(nameSpace),
            QJsonDocument(payload).toJson(QJsonDocument::Compact)};
}

QByteArray encodeFrame(const CastEnvelope &envelope)
{
    wire::CastMessage message;
    message.set_protocol_version(wire::CastMessage::CASTV2_1_0);
    message.set_source_id(envelope.sourceId.toStdString());
    message.set_destination_id(envelope.destinationId.toStdString());
    message.set_namespace_(envelope.nameSpace.toStdString());
    message.set_payload_type(wire::CastMessage::STRING);
    message.set_payload_utf8(envelope.payload.toStdString());
    const std::string body = message.SerializeAsString();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    frame.append(body.data(), qsizetype(body.size()));
    return frame;
}

std::optional<CastEnvelope> decodeMessage(const QByteArray &bytes)
{
    wire::CastMessage message;
    // Partial parsing plus our own check keeps broken input out of protobuf's error log.
    if (!message.ParsePartialFromArray(bytes.constData(), int(bytes.size())) || !message.IsInitialized())
        return std::nullopt;
    if (message.payload_type() != wire::CastMessage::STRING || !message.has_payload_utf8())
        return std::nullopt;
    return CastEnvelope{QString::fromStdString(message.source_id()),
                        QString::fromStdString(message.destination_id()),
                        QString::fromStdString(message.namespace_()),
                        QByteArray::fromStdString(message.payload_utf8())};
}

void FrameReader::feed(const QByteArray &bytes)
{
    if (!failed())
        m_buffer.append(bytes);
}

std::optional<CastEnvelope> FrameReader::next()
{
    if (failed() || m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length == 0 || length > quint32(kMaxMessageBytes)) {
        m_error = QStringLiteral("frame of %1 bytes").arg(length);
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() < qsizetype(4 + length))
        return std::nullopt;
    auto message = decodeMessage(m_buffer.mid(4, length));
    m_buffer.remove(0, 4 + length);
    if (!message) {
        m_error = QStringLiteral("undecodable message");
        m_buffer.clear();
    }
    return message;
}

} // namespace lumo::cast

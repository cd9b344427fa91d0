#include "platform/cast/CastChannel.h"

#include <QtNetwork/QSslConfiguration>

namespace lumo::cast {

CastChannel::CastChannel(QObject *parent)
    : QObject(parent)
{
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(&m_socket, &QSslSocket::connected, this, &CastChannel::connected);
    connect(&m_socket, &QSslSocket::encrypted, this, [this] {
        m_open = true;
        emit opened();
    });
    connect(&m_socket, &QSslSocket::readyRead, this, &CastChannel::readFrames);
    connect(&m_socket, &QSslSocket::disconnected, this,
            [this] { finish(QStringLiteral("the receiver closed the connection")); });
    connect(&m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        finish(m_socket.errorString());
    });
}

CastChannel::~CastChannel()
{
    // The socket says goodbye while it is destroyed; nothing of ours may hear it by then.
    disconnect(&m_socket, nullptr, this, nullptr);
}

void CastChannel::connectTo(const QString &host, quint16 port)
{
    m_reader = FrameReader();
    m_active = true;
    m_socket.connectToHostEncrypted(host, port);
}

void CastChannel::send(const CastEnvelope &envelope)
{
    if (m_open)
        m_socket.write(encodeFrame(envelope));
}

void CastChannel::close(const QString &reason)
{
    if (!m_active)
        return;
    m_active = false;
    m_open = false;
    // Let queued goodbyes reach the receiver before the connection goes.
    m_socket.disconnectFromHost();
    emit closed(reason.isEmpty() ? QStringLiteral("closed by the sender") : reason);
}

void CastChannel::readFrames()
{
    m_reader.feed(m_socket.readAll());
    while (auto message = m_reader.next()) {
        emit messageReceived(*message);
        if (!m_active)
            return;
    }
    if (m_reader.failed())
        finish(QStringLiteral("broken message stream: ") + m_reader.error());
}

void CastChannel::finish(const QString &reason)
{
    if (!m_active)
        return;
    m_active = false;
    m_open = false;
    m_socket.abort();
    emit closed(reason);
}

} // namespace lumo::cast

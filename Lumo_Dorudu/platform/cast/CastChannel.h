#pragma once

#include "platform/cast/CastMessage.h"

#include <QtCore/QObject>
#include <QtNetwork/QSslSocket>

namespace lumo::cast {

/// One TLS connection to a receiver, carrying framed messages both ways. Receivers present
/// self-signed certificates, so this socket alone accepts any certificate; no other connection of
/// the application relaxes verification.
class CastChannel : public QObject {
    Q_OBJECT
public:
    explicit CastChannel(QObject *parent = nullptr);
    ~CastChannel() override;

    void connectTo(const QString &host, quint16 port);
    /// Queues a message; dropped when the channel is not open.
    void send(const CastEnvelope &envelope);
    /// Closes the connection; emits closed() once if it was open or opening.
    void close(const QString &reason = {});
    bool isOpen() const { return m_open; }

signals:
    /// The receiver accepted the connection; the secure handshake follows.
    void connected();
    /// The secure connection is up: messages can flow.
    void opened();
    void messageReceived(const lumo::cast::CastEnvelope &envelope);
    /// The connection ended: by close(), by the receiver, by an error or by a broken stream.
    void closed(const QString &reason);

private:
    void readFrames();
    void finish(const QString &reason);

    QSslSocket m_socket;
    FrameReader m_reader;
    bool m_open = false;
    bool m_active = false;
};

} // namespace lumo::cast

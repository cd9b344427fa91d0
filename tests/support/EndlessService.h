#pragma once

// A local service whose every answer is 200 with a body that never ends: no length, the same
// piece written again and again while the client reads. For caps on what is read whole (an
// endless subtitle, say).
//
//   lumo::test::EndlessService endless("1\n00:00:01,000 --> 00:00:02,000\nagain\n\n");
//   player.srt = endless.url("subtitles.srt");

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace lumo::test {

class EndlessService {
public:
    explicit EndlessService(QByteArray piece) : m_piece(std::move(piece))
    {
        while (m_piece.size() < 64 * 1024)
            m_piece += m_piece;
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // The request itself does not matter: the answer starts at its first bytes.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (socket->property("answering").toBool())
                        return;
                    socket->setProperty("answering", true);
                    ++m_answers;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
                    socket->write(m_piece);
                    // More whenever the client has taken what was written.
                    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                        if (socket->bytesToWrite() < m_piece.size())
                            socket->write(m_piece);
                    });
                });
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path));
    }
    /// Answers begun so far.
    int answers() const { return m_answers; }

private:
    QByteArray m_piece;
    QTcpServer m_server;
    int m_answers = 0;
};

} // namespace lumo::test

#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QImage>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace lumo::test {

/// A tiny HTTP server on 127.0.0.1 for image loading tests. "/<colour>.png" answers a 4x4 PNG of
/// that colour ("/red.png"); "?delay=<ms>" holds the answer back; "/missing.png" gives 404 with a
/// PNG body; "/garbage.png" gives 200 with bytes that are no image; "/item<n>.png" has a colour of its own.
class ImageServer : public QTcpServer {
public:
    ImageServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
        });
    }

    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(pathAndQuery));
    }

    int requests(const QString &path) const { return m_requests.value(path); }
    int answered() const { return m_answered; }

    /// The colour of "/item<n>.png", different for neighbouring n.
    static QColor itemColour(int n) { return QColor::fromRgb((n * 37) % 256, (n * 91) % 256, (n * 53 + 100) % 256); }

    static QImage image(const QColor &color)
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

private:
    void handle(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QUrl target(QStringLiteral("http://x") + QString::fromLatin1(requestLine.value(1)));
        const QString path = target.path();
        ++m_requests[path];
        const int delay = QUrlQuery(target).queryItemValue(QStringLiteral("delay")).toInt();

        QByteArray status = "200 OK";
        QByteArray body;
        if (path == QLatin1String("/garbage.png")) {
            body = "this is not an image";
        } else {
            QBuffer png(&body);
            png.open(QIODevice::WriteOnly);
            const QString name = path.mid(1).section(QLatin1Char('.'), 0, 0);
            QColor colour(name);
            if (name.startsWith(QLatin1String("item")))
                colour = itemColour(name.mid(4).toInt());
            image(path == QLatin1String("/missing.png") ? QColor(Qt::magenta) : colour).save(&png, "PNG");
            if (path == QLatin1String("/missing.png"))
                status = "404 Not Found";
        }
        const QByteArray reply = "HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        QTimer::singleShot(delay, socket, [this, socket, reply] {
            socket->write(reply);
            socket->disconnectFromHost();
            ++m_answered;
        });
    }

    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QString, int> m_requests;
    int m_answered = 0;
};

} // namespace lumo::test

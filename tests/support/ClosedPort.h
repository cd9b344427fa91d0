#pragma once

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtCore/QString>

namespace lumo::test {

/// An address on 127.0.0.1 where nothing listens (a port just given up): a connection there is
/// refused at once, so failures are tested without waiting and without leaving this machine.
inline QString closedLocalUrl()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    server.close();
    return url;
}

} // namespace lumo::test

#include "support/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstdio>

namespace lumo::test {

namespace {

// A socket bound to a port the OS picks and never put into listening: the kernel answers a
// connection there with a reset, and the port is not given to anyone else while we hold it. A
// port that was only listened on and closed again is free, and a sandbox or test service in a
// neighbouring process may take it the next moment.
quint16 reservePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        std::perror("closedLocalUrl: cannot reserve a port");
        std::abort();
    }
    return ntohs(address.sin_port); // the descriptor stays open until the process ends
}

} // namespace

QString closedLocalUrl()
{
    static const quint16 port = reservePort();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

} // namespace lumo::test

#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace lumo::cast {

/// A receiver found on the network (or named by the environment).
struct CastDevice {
    QString deviceID;     ///< stable identifier (the service's "id" text, else host:port)
    QString friendlyName; ///< the name a viewer sees ("fn"), else the service name
    QString host;
    quint16 port = 8009;

    bool operator==(const CastDevice &other) const = default;
};

} // namespace lumo::cast

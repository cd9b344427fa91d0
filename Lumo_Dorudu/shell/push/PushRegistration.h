#pragma once

#include "platform/push/PushReceiver.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace lumo {

/// This installation's link with the push address of the services configuration. What arrives
/// goes through the platform's push layers to their delegates (the application delegate): the
/// registration token to the push messaging; each message to the application as a remote
/// notification, then to the notification centre, whose chosen options decide its foreground
/// presentation. A tap on a presented banner goes back to the notification centre.
class PushRegistration : public QObject {
    Q_OBJECT

public:
    static PushRegistration &shared();

    void startReceiving(const QUrl &address);
    void stopReceiving();
    push::PushReceiver *receiver() const { return m_receiver; }

    /// One message from the push address, as the platform hands it over.
    static void deliver(const QJsonObject &payload);

    /// The one-line description of a payload that the push handlers print.
    static QString describe(const QJsonObject &payload);

private:
    PushRegistration() = default;

    QPointer<push::PushReceiver> m_receiver;
};

} // namespace lumo

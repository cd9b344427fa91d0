/*
 * Keeps two process-wide singletons: the Messaging client, which hands registration tokens to its
 * delegate, and the hosted-services configuration, which HostedApp stores in a function-local
 * static and can read back or clear.
 */
#include "platform/push/Messaging.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

namespace lumo::push {
namespace {
struct HostedState {
    bool configured = false;
    QJsonObject options;
};
HostedState &hosted()
{
    static HostedState state;
    return state;
}
} // namespace

Messaging &Messaging::messaging()
{
    static Messaging client;
    return client;
}

void Messaging::deliverRegistrationToken(const std::optional<QString> &fcmToken)
{
    if (m_delegate)
        m_delegate->didReceiveRegistrationToken(*this, fcmToken);
}

bool HostedApp::configure(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    // The stored state is replaced only after the file parses as a JSON object, so a failed call
    // keeps any earlier configuration.
    hosted() = {true, doc.object()};
    return true;
}

bool HostedApp::isConfigured() { return hosted().configured; }

QJsonObject HostedApp::options() { return hosted().options; }

void HostedApp::reset() { hosted() = {}; }

} // namespace lumo::push

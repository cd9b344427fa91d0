#include "shell/push/ForegroundNotificationPresenter.h"

#include "platform/push/UserNotificationCenter.h"
#include "platform/ui/components/NotificationBanner.h"
#include "platform/ui/core/Window.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

namespace lumo {
namespace {

constexpr const char *kService = "org.freedesktop.Notifications";
constexpr const char *kPath = "/org/freedesktop/Notifications";

QJsonObject alertOf(const QJsonObject &payload)
{
    return payload.value(QStringLiteral("aps")).toObject().value(QStringLiteral("alert")).toObject();
}

// The notification service may read what it shows as markup (links, pictures that name local
// files), and another viewer writes a message's body: the markup's three special characters are
// written as entities in the title and the body, so the text shows as it was typed.
QString escapedForMarkup(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

bool sendDesktopNotification(const QString &title, const QString &body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kService), QStringLiteral("Notify"));
    QVariantMap hints;
    // Sound with the alert; a desktop has no badge to change.
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    call << QCoreApplication::applicationName() << uint(0) << QString() << escapedForMarkup(title)
         << escapedForMarkup(body) << QStringList() << hints
         << int(-1);
    return ForegroundNotificationPresenter::bus()().send(call);
}

} // namespace

std::function<bool()> &ForegroundNotificationPresenter::desktopServiceAvailable()
{
    static std::function<bool()> available = notificationServiceOnBus;
    return available;
}

bool ForegroundNotificationPresenter::notificationServiceOnBus()
{
    QDBusConnection connection = bus()();
    return connection.isConnected() && connection.interface()
        && connection.interface()->isServiceRegistered(QString::fromLatin1(kService)).value();
}

std::function<QDBusConnection()> &ForegroundNotificationPresenter::bus()
{
    static std::function<QDBusConnection()> connection = [] { return QDBusConnection::sessionBus(); };
    return connection;
}

QString ForegroundNotificationPresenter::titleOf(const QJsonObject &payload)
{
    const QString direct = payload.value(QStringLiteral("title")).toString();
    return direct.isEmpty() ? alertOf(payload).value(QStringLiteral("title")).toString() : direct;
}

QString ForegroundNotificationPresenter::bodyOf(const QJsonObject &payload)
{
    const QString direct = payload.value(QStringLiteral("body")).toString();
    return direct.isEmpty() ? alertOf(payload).value(QStringLiteral("body")).toString() : direct;
}

ForegroundNotificationPresenter::Channel ForegroundNotificationPresenter::present(const QJsonObject &payload)
{
    const QString title = titleOf(payload);
    const QString body = bodyOf(payload);
    if (desktopServiceAvailable() && desktopServiceAvailable()() && sendDesktopNotification(title, body))
        return Channel::desktop;
    const QList<ui::Window *> windows = ui::Window::windows();
    if (windows.isEmpty())
        return Channel::none;
    auto *banner = new ui::NotificationBanner(title, body, ui::NotificationBanner::Style::Info);
    banner->setObjectName(QStringLiteral("pushBanner"));
    // A tap on the banner is the viewer's answer to the notification.
    QObject::connect(banner, &ui::NotificationBanner::tapped, banner,
                     [payload] { push::UserNotificationCenter::current().deliverTap(payload); });
    banner->show(windows.first());
    return Channel::banner;
}

} // namespace lumo

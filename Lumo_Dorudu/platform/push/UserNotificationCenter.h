#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo::push {

/// What the application may do when a notification arrives (the platform's option bits).
enum AuthorizationOption : int { badge = 1, sound = 2, alert = 4 };

/// How a notification arriving while the application runs is shown (the platform's option bits).
enum PresentationOption : int { presentBadge = 1, presentSound = 2, presentAlert = 4 };

class UserNotificationCenter;

/// Chooses how notifications arriving while the application runs are shown, and hears the
/// viewer's taps on shown ones.
class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
    /// A notification arriving in the foreground; `completionHandler` takes the PresentationOption
    /// bits it is to be shown with.
    virtual void willPresent(UserNotificationCenter &center, const QJsonObject &payload,
                             std::function<void(int options)> completionHandler) = 0;
    /// The viewer tapped the notification of `payload`.
    virtual void didReceive(UserNotificationCenter &center, const QJsonObject &payload,
                            std::function<void()> completionHandler) = 0;
};

/// The desktop stand-in for the system's notification centre. Authorisation is granted at once:
/// a desktop session asks nobody, but the answer still arrives later, as on the phone.
class UserNotificationCenter {
public:
    static UserNotificationCenter &current();

    UserNotificationCenterDelegate *delegate() const { return m_delegate; }
    /// Not owned; must outlive its registration.
    void setDelegate(UserNotificationCenterDelegate *delegate) { m_delegate = delegate; }

    /// Asks for `options` (AuthorizationOption bits); `completion` gets (granted, error) on the
    /// main queue after this returns.
    void requestAuthorization(int options, std::function<void(bool granted, std::optional<QString> error)> completion);
    /// The options of the last request, nothing before one.
    std::optional<int> requestedOptions() const { return m_requested; }

    /// A notification arriving while the application runs: the delegate chooses its options and
    /// `show` gets them. Without a delegate it is not shown, as on the phone.
    void deliver(const QJsonObject &payload, std::function<void(int options)> show);
    /// The viewer tapped a shown notification: handed to the delegate.
    void deliverTap(const QJsonObject &payload);

    void reset();

private:
    UserNotificationCenter() = default;
    UserNotificationCenterDelegate *m_delegate = nullptr;
    std::optional<int> m_requested;
};

/// What the fetch handler of a remote notification answers.
enum class BackgroundFetchResult { newData, noData, failed };

/// The application's side of remote notifications.
class RemoteNotificationsDelegate {
public:
    virtual ~RemoteNotificationsDelegate() = default;
    /// The platform's device token for this installation.
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken) = 0;
    /// A remote notification reached the running application; `completionHandler` takes what
    /// fetching its data gave.
    virtual void didReceiveRemoteNotification(const QJsonObject &payload,
                                              std::function<void(BackgroundFetchResult)> completionHandler) = 0;
};

/// Remote-notification registration of the application. The desktop has no device token of its
/// own: the registration token comes through the push messaging.
class RemoteNotifications {
public:
    static RemoteNotifications &shared();

    /// `application` (the application delegate, not owned) hears the remote notifications.
    void registerForRemoteNotifications(RemoteNotificationsDelegate *application);
    bool isRegistered() const { return m_registered; }
    RemoteNotificationsDelegate *delegate() const { return m_delegate; }

    /// Hands a remote notification to the registered application; nothing before registration.
    void deliver(const QJsonObject &payload, std::function<void(BackgroundFetchResult)> completion = {});

    void reset();

private:
    RemoteNotifications() = default;
    bool m_registered = false;
    RemoteNotificationsDelegate *m_delegate = nullptr;
};

} // namespace lumo::push

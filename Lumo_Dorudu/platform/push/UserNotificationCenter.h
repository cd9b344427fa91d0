#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo::push {

/// What the application may do when a notification arrives (the platform's option bits).
enum AuthorizationOption : int { badge = 1, sound = 2, alert = 4 };

/// Receives notifications shown while the application runs and the viewer's taps on them
/// (the calls are added with push registration).
class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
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

    void reset();

private:
    UserNotificationCenter() = default;
    UserNotificationCenterDelegate *m_delegate = nullptr;
    std::optional<int> m_requested;
};

/// Remote-notification registration of the application; the device token arrives through push
/// registration.
class RemoteNotifications {
public:
    static RemoteNotifications &shared();

    void registerForRemoteNotifications() { m_registered = true; }
    bool isRegistered() const { return m_registered; }
    void reset() { m_registered = false; }

private:
    RemoteNotifications() = default;
    bool m_registered = false;
};

} // namespace lumo::push

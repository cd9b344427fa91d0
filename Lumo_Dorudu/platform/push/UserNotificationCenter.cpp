/*
 * Two process-wide singletons hand notification events to delegates. UserNotificationCenter grants
 * authorisation asynchronously and routes foreground and tapped notifications. RemoteNotifications
 * forwards remote payloads only after registerForRemoteNotifications(). Both hold only raw
 * delegate pointers, which reset() clears.
 */
#include "platform/push/UserNotificationCenter.h"

#include "platform/queue/MainQueue.h"

namespace lumo::push {

UserNotificationCenter &UserNotificationCenter::current()
{
    static UserNotificationCenter center;
    return center;
}

void UserNotificationCenter::requestAuthorization(int options,
                                                  std::function<void(bool, std::optional<QString>)> completion)
{
    // The options are recorded even when no completion is given, and the answer is always granted
    // with no error.
    m_requested = options;
    if (!completion)
        return;
    // Queued rather than called directly, so completion runs after requestAuthorization() returns.
    runOnMainQueue([completion = std::move(completion)] { completion(true, std::nullopt); });
}

void UserNotificationCenter::deliver(const QJsonObject &payload, std::function<void(int)> show)
{
    if (!m_delegate)
        return;
    // The wrapper lets the delegate call its completion even when show is empty.
    m_delegate->willPresent(*this, payload, [show = std::move(show)](int options) {
        if (show)
            show(options);
    });
}

void UserNotificationCenter::deliverTap(const QJsonObject &payload)
{
    if (m_delegate)
        m_delegate->didReceive(*this, payload, [] {});
}

void UserNotificationCenter::reset()
{
    m_delegate = nullptr;
    m_requested.reset();
}

RemoteNotifications &RemoteNotifications::shared()
{
    static RemoteNotifications registry;
    return registry;
}

void RemoteNotifications::registerForRemoteNotifications(RemoteNotificationsDelegate *application)
{
    m_registered = true;
    m_delegate = application;
}

void RemoteNotifications::deliver(const QJsonObject &payload, std::function<void(BackgroundFetchResult)> completion)
{
    // Registration with a null delegate still drops the payload.
    if (!m_registered || !m_delegate)
        return;
    m_delegate->didReceiveRemoteNotification(payload, [completion = std::move(completion)](BackgroundFetchResult r) {
        if (completion)
            completion(r);
    });
}

void RemoteNotifications::reset()
{
    m_registered = false;
    m_delegate = nullptr;
}

} // namespace lumo::push

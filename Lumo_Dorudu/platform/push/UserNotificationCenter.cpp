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
    m_requested = options;
    if (!completion)
        return;
    runOnMainQueue([completion = std::move(completion)] { completion(true, std::nullopt); });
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

} // namespace lumo::push

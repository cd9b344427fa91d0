#include "FirebaseManager.h"

#include "core/network/ConsoleLog.h"
#include "core/user/ApiAddress.h"
#include "core/user/UserManager.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"

namespace lumo {

FirebaseManager &FirebaseManager::shared()
{
    static FirebaseManager manager;
    return manager;
}

void FirebaseManager::fetchRemoteConfig(std::function<void(std::optional<NetworkError>)> completion)
{
    RemoteConfig::shared().fetch(kExpirationSeconds, [this, completion = std::move(completion)](std::optional<QString> error) {
        remoteConfigFetched(error, completion);
    });
}

void FirebaseManager::remoteConfigFetched(const std::optional<QString> &fetchError,
                                          const std::function<void(std::optional<NetworkError>)> &completion)
{
    if (fetchError) {
        console::print(QStringLiteral("The error"));
        // Reported rather than swallowed: the start-up chain can then offer a retry.
        if (completion)
            completion(NetworkError::unknownError);
        return;
    }
    RemoteConfig &config = RemoteConfig::shared();
    config.activate();
    const QString base = config.stringValue(QStringLiteral("base"));
    const QString user = config.stringValue(QStringLiteral("u_api"));
    const QString password = config.stringValue(QStringLiteral("p_api"));
    DefaultsStore &store = UserManager::shared().userDefaults();
    ApiAddress::shared().store(base);
    store.setValue(QStringLiteral("basicAuthUser"), user);
    store.setValue(QStringLiteral("basicAuthPassword"), password);
    if (completion)
        completion(std::nullopt);
}

} // namespace lumo

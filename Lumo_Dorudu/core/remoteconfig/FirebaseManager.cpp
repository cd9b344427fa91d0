#include "FirebaseManager.h"

#include "core/network/ConsoleLog.h"
#include "core/user/ApiAddress.h"
#include "core/user/UserManager.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"

namespace lumo {
namespace {

/// The configuration's keys, in the order they are stored.
const QStringList &configurationKeys()
{
    static const QStringList keys{QStringLiteral("base"), QStringLiteral("u_api"), QStringLiteral("p_api")};
    return keys;
}

} // namespace

FirebaseManager &FirebaseManager::shared()
{
    static FirebaseManager manager;
    return manager;
}

void FirebaseManager::fetchRemoteConfig(std::function<void(std::optional<NetworkError>)> completion)
{
    // A configuration that lacks one of the three fails as a whole, so half of it never
    // replaces the last good pair.
    RemoteConfig::shared().fetch(kExpirationSeconds, configurationKeys(),
                                 [this, completion = std::move(completion)](std::optional<QString> error) {
                                     remoteConfigFetched(error, completion);
                                 });
}

void FirebaseManager::remoteConfigFetched(const std::optional<QString> &fetchError,
                                          const std::function<void(std::optional<NetworkError>)> &completion)
{
    const auto fail = [&completion](const QString &reason) {
        console::print(QStringLiteral("The error"));
        console::print(reason);
        // Reported rather than swallowed: the start-up chain can then offer a retry.
        if (completion)
            completion(NetworkError::unknownError);
    };
    if (fetchError) {
        fail(*fetchError);
        return;
    }
    RemoteConfig &config = RemoteConfig::shared();
    config.activate();
    const QString base = config.stringValue(configurationKeys()[0]);
    const QString user = config.stringValue(configurationKeys()[1]);
    const QString password = config.stringValue(configurationKeys()[2]);
    // Empty text would replace the last good values and fail every request after it.
    if (base.isEmpty() || user.isEmpty() || password.isEmpty()) {
        fail(QStringLiteral("remote configuration without \"base\", \"u_api\" or \"p_api\""));
        return;
    }
    DefaultsStore &store = UserManager::shared().userDefaults();
    ApiAddress::shared().store(base);
    store.setValue(QStringLiteral("basicAuthUser"), user);
    store.setValue(QStringLiteral("basicAuthPassword"), password);
    if (completion)
        completion(std::nullopt);
}

} // namespace lumo

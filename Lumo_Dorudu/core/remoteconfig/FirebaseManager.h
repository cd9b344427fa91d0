#pragma once

#include "core/network/NetworkError.h"

#include <functional>
#include <optional>

namespace lumo {

/// The remote-configuration bootstrap: fetches the configuration (15 s
/// expiration), activates it and stores "base", "u_api" and "p_api" as
/// "host", "basicAuthUser" and "basicAuthPassword" before completing.
///
/// The completion runs once on the main thread: no error after the values are
/// stored; unknownError when the fetch failed (the stored values are then left
/// as they were), so the caller can offer to try again.
class FirebaseManager {
public:
    static FirebaseManager &shared();

    void fetchRemoteConfig(std::function<void(std::optional<NetworkError>)> completion);

    /// The end of a fetch: `fetchError` is the fetch's failure, if any.
    void remoteConfigFetched(const std::optional<QString> &fetchError,
                             const std::function<void(std::optional<NetworkError>)> &completion);

    static constexpr double kExpirationSeconds = 15;

private:
    FirebaseManager() = default;
};

} // namespace lumo

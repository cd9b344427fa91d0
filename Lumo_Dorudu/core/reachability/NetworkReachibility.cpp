#include "NetworkReachibility.h"

#include "platform/net/Http.h"
#include "platform/queue/MainQueue.h"

namespace lumo {

NetworkReachibility &NetworkReachibility::shared()
{
    static NetworkReachibility probe;
    return probe;
}

void NetworkReachibility::checkConnection(std::function<void(bool)> completion)
{
    // A plain request: none of the API's headers or limits, a plain session's own.
    net::send(
        QNetworkRequest(net::probeUrl()), "GET", {},
        [completion = std::move(completion)](const net::HttpOutcome &outcome) {
            // An answer of any status proves the way out works; only a failed transfer does not.
            const bool connected = !outcome.transportError;
            runOnMainQueue([completion, connected] { completion(connected); });
        },
        net::kSessionDefaults);
}

} // namespace lumo

#pragma once

#include "core/json/JsonDecode.h"
#include "core/network/ConsoleLog.h"
#include "core/network/Endpoint.h"
#include "core/network/LumoDoruduEndpoint.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QByteArray>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkRequest>

#include <functional>
#include <optional>

namespace lumo {

namespace net {
struct HttpOutcome;
}

/// The stateless client of the content and account API.
///
/// request<T>() builds the address from the stored API address and the
/// endpoint (every parameter in the query, no body), adds the common headers,
/// sends it, and completes exactly once ON THE MAIN THREAD with the reply
/// decoded as T (a record with `static T decode(json::Reader&)`, a
/// std::vector of them, or std::vector<QString>) or with a NetworkError:
///  - status 300 or more: the case whose text is the body's "message", else faieldDecode;
///  - transport failure or time-out: unknownError;
///  - no usable stored API address: unknownError (nothing is sent);
///  - a body that does not decode as T: faieldDecode.
class NetworkEngine {
public:
    template <class T>
    static void request(const Endpoint &endpoint, std::function<void(Result<T>)> completion)
    {
        send(endpoint, [completion = std::move(completion)](std::optional<NetworkError> error, const QByteArray &body) {
            if (error) {
                completion(Result<T>::failure(*error));
                return;
            }
            decodeReply<T>(body, completion);
        });
    }

    /// The same for a catalogue case, e.g. request<Movie>(LumoDoruduEndpoint::fetchMovie{42}, ...).
    template <class T>
    static void request(const LumoDoruduEndpoint &endpoint, std::function<void(Result<T>)> completion)
    {
        request<T>(static_cast<const Endpoint &>(endpoint), std::move(completion));
    }

    /// Adds the common headers (basic authentication, token, language, device, version, agent).
    static void addHeaders(QNetworkRequest &request);

    /// The full address: `base` + path ("/" added only when `base` lacks one) + "?" + query.
    /// Path characters outside the URL path set and every query character other
    /// than letters, digits and "-._~" are percent-encoded.
    static QUrl fullAddress(const QString &base, const Endpoint &endpoint);

    /// The "message" of a failed reply: "Something wen't wrong" when the body is
    /// absent, not JSON or not an object; empty text when "message" is not text.
    static QString errorMessage(const std::optional<QByteArray> &body);

    /// Decodes `body` as T on the calling (main) thread and completes.
    template <class T>
    static void decodeReply(const QByteArray &body, const std::function<void(Result<T>)> &completion)
    {
        std::optional<T> value = json::decode<T>(body);
        if (!value) {
            completion(Result<T>::failure(NetworkError::faieldDecode));
            return;
        }
        completion(Result<T>::success(std::move(*value)));
    }

private:
    /// An error or a body to decode, handed on by the transfer's completion.
    using RawCompletion = std::function<void(std::optional<NetworkError>, const QByteArray &)>;

    /// The transfer's completion: prints the request as sent, then hands on a failed status
    /// (checked before the transport error), a transport failure, or the body.
    static void requestCompletion(const net::HttpOutcome &outcome, const QString &describedRequest,
                                  const RawCompletion &completion);

    /// A status of 300 or more: the case whose text is the body's "message", else faieldDecode.
    static NetworkError handleFailureStatus(const std::optional<QByteArray> &body);

    /// Builds and sends the request; `completion` gets an error or a body to decode, on the main thread.
    static void send(const Endpoint &endpoint, RawCompletion completion);
};

} // namespace lumo

#pragma once

#include "core/network/LumoDoruduEndpoint.h"
#include "core/network/NetworkEngine.h"
#include "core/network/NetworkError.h"

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

/// The page counter of a paged title list and its requests. The list asks page 1 first and the
/// next number each time the viewer reaches the end. A further page that fails puts the number
/// back, so the next scroll to the end asks it again instead of skipping it; a page that arrives
/// without a "next_page_url" ends the list.
template <class Reply>
class PagedTitles {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    using EndpointForPage = std::function<LumoDoruduEndpoint(qint64 page)>;
    /// Takes a good reply into the list.
    using Accept = std::function<void(const Reply &)>;

    qint64 pageNumber = 1;
    /// A page came without a following one: nothing more is asked.
    bool isLastPageReached = false;

    /// Asks the current page again (the first load and its retries).
    void fetchPage(const EndpointForPage &endpoint, Accept accept, Completion completion)
    {
        send(endpoint(pageNumber), std::move(accept), std::move(completion));
    }

    /// Asks the page after the current one; when it fails the number goes back.
    void fetchNextPage(const EndpointForPage &endpoint, Accept accept, Completion completion)
    {
        const qint64 asked = ++pageNumber;
        send(endpoint(asked), std::move(accept),
             [this, weak = std::weak_ptr<int>(m_alive), asked, completion = std::move(completion)](std::optional<NetworkError> error) {
                 if (error && !weak.expired() && pageNumber == asked)
                     --pageNumber;
                 completion(error);
             });
    }

    /// Back to page 1 with nothing asked yet (a new search keyword).
    void restart()
    {
        pageNumber = 1;
        isLastPageReached = false;
    }

private:
    void send(const LumoDoruduEndpoint &endpoint, Accept accept, Completion completion)
    {
        NetworkEngine::request<Reply>(endpoint, [this, weak = std::weak_ptr<int>(m_alive), accept = std::move(accept),
                                                 completion = std::move(completion)](Result<Reply> result) {
            // A list gone meanwhile takes nothing; its screen is gone with it.
            if (weak.expired())
                return;
            if (!result) {
                completion(result.error());
                return;
            }
            isLastPageReached = !result.value().next_page_url.has_value();
            if (accept)
                accept(result.value());
            completion(std::nullopt);
        });
    }

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumo

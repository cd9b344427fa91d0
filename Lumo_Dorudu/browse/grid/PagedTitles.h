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
/// without a "next_page_url" ends the list. One page is asked at a time, and a reply to a list
/// started again meanwhile (a new keyword) is dropped: its titles belong to the list before.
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

    /// Whether a page of the current list is on its way.
    bool isLoading() const { return m_loading; }
    /// Changes each time the list starts again; a request that began under another value belongs
    /// to a list no longer shown.
    quint64 generation() const { return m_generation; }

    /// Asks the current page again (the first load and its retries). Nothing is asked while a
    /// page is on its way: that reply completes the list.
    void fetchPage(const EndpointForPage &endpoint, Accept accept, Completion completion)
    {
        if (m_loading)
            return;
        send(endpoint(pageNumber), std::move(accept), std::move(completion));
    }

    /// Asks the page after the current one; when it fails the number goes back. While a page is
    /// on its way nothing is asked and the list completes as it stands.
    void fetchNextPage(const EndpointForPage &endpoint, Accept accept, Completion completion)
    {
        if (m_loading) {
            completion(std::nullopt);
            return;
        }
        const qint64 asked = ++pageNumber;
        send(endpoint(asked), std::move(accept),
             [this, asked, completion = std::move(completion)](std::optional<NetworkError> error) {
                 if (error && pageNumber == asked)
                     --pageNumber;
                 completion(error);
             });
    }

    /// Back to page 1 with nothing asked yet (a new search keyword); replies still on their way
    /// are dropped.
    void restart()
    {
        pageNumber = 1;
        isLastPageReached = false;
        m_loading = false;
        ++m_generation;
    }

private:
    void send(const LumoDoruduEndpoint &endpoint, Accept accept, Completion completion)
    {
        m_loading = true;
        NetworkEngine::request<Reply>(endpoint, [this, weak = std::weak_ptr<int>(m_alive), generation = m_generation,
                                                 accept = std::move(accept),
                                                 completion = std::move(completion)](Result<Reply> result) {
            // A list gone meanwhile takes nothing; its screen is gone with it. A list started
            // again takes nothing either, and its current request completes it.
            if (weak.expired() || generation != m_generation)
                return;
            m_loading = false;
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
    bool m_loading = false;
    quint64 m_generation = 0;
};

} // namespace lumo

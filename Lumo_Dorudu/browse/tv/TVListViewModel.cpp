#include "browse/tv/TVListViewModel.h"

#include "core/network/NetworkEngine.h"

namespace lumo {

void TVListViewModel::fetchTVList(Completion completion)
{
    NetworkEngine::request<TVReply>(LumoDoruduEndpoint::fetchTV{},
                                    [this, weak = std::weak_ptr<int>(m_alive), completion](Result<TVReply> result) {
                                        if (!weak.expired())
                                            handleFetchedGroups(std::move(result), completion);
                                    });
}

void TVListViewModel::handleFetchedGroups(Result<TVReply> result, const Completion &completion)
{
    if (!result) {
        completion(result.error());
        return;
    }
    m_groups = std::move(result).value();
    completion(std::nullopt);
}

} // namespace lumo

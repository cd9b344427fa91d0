#pragma once

#include "catalogue/CatalogueReplies.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// The channel groups of the live-TV screen.
class TVListViewModelType {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    virtual ~TVListViewModelType() = default;
    virtual const std::vector<TV> &tvsModel() const = 0;
    /// Asks the groups; a good reply replaces them.
    virtual void fetchTVList(Completion completion) = 0;
    /// Takes the fetch's outcome and calls `completion` once.
    virtual void handleFetchedGroups(Result<TVReply> result, const Completion &completion) = 0;
};

class TVListViewModel final : public TVListViewModelType {
public:
    const std::vector<TV> &tvsModel() const override { return m_groups; }
    void fetchTVList(Completion completion) override;
    void handleFetchedGroups(Result<TVReply> result, const Completion &completion) override;

private:
    std::vector<TV> m_groups;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumo

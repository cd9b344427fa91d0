#include "details/report/ReasonListViewModel.h"

#include "core/network/NetworkEngine.h"
#include "details/MovieViewModel.h"


namespace lumo {

Reason Reason::decode(json::Reader &r)
{
    Reason out;
    r.read(out.reason_id, "reason_id");
    r.read(out.reason, "reason");
    return out;
}

void ReasonListViewModel::fetchReasons(std::function<void(Result<std::vector<Reason>>)> completion)
{
    NetworkEngine::request<std::vector<Reason>>(LumoDoruduEndpoint::fetchReportReason{}, std::move(completion));
}

std::optional<NetworkError> ReasonListViewModel::handleReasons(const Result<std::vector<Reason>> &reply)
{
    if (!reply)
        return reply.error();
    reasons = reply.value();
    selectedReasonIndex = 0;
    reasonPicked = false;
    return std::nullopt;
}

bool ReasonListViewModel::pickReason(qsizetype index)
{
    if (index < 0 || index >= qsizetype(reasons.size()))
        return false;
    selectedReasonIndex = index;
    reasonPicked = true;
    return true;
}

std::optional<qint64> ReasonListViewModel::selectedReasonId() const
{
    if (!canReport())
        return std::nullopt;
    return ReasonViewModel{reasons[size_t(selectedReasonIndex)]}.id();
}

void sendReport(qint64 movieId, qint64 reasonId, const QString &description,
                std::function<void(std::optional<NetworkError>)> completion)
{
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::reportMovie{movieId, reasonId, description},
                                          [completion = std::move(completion)](Result<ResponseModel> reply) {
                                              completion(actionReplyError(reply));
                                          });
}

} // namespace lumo

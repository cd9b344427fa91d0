#include "requests/RequestViewModel.h"

#include "core/json/ServerDate.h"
#include "core/network/NetworkEngine.h"
#include "shell/helpers/UnlistedRows.h"

namespace lumo {

std::shared_ptr<RequestListViewModel> RequestListViewModel::make(MyRequestType type)
{
    return std::shared_ptr<RequestListViewModel>(new RequestListViewModel(type));
}

void RequestListViewModel::appendPage(const Request &page)
{
    const bool hasRequests = page.data && !page.data->empty();
    if (!page.next_page_url && !hasRequests)
        return;
    if (!page.data)
        return;
    std::vector<Request::RequestData> &list = pageList();
    const std::vector<Request::RequestData> unlisted =
        unlistedRows(list, *page.data, [](const Request::RequestData &request) { return request.id.value_or(0); });
    list.insert(list.end(), unlisted.begin(), unlisted.end());
}

void RequestListViewModel::fetchRequests(Completion completion)
{
    auto self = shared_from_this();
    const LumoDoruduEndpoint endpoint = myRequestType == MyRequestType::myRequest
        ? LumoDoruduEndpoint(LumoDoruduEndpoint::myRequests{myRequestsPageNumber})
        : LumoDoruduEndpoint(LumoDoruduEndpoint::request{pageNumber});
    NetworkEngine::request<Request>(endpoint, [self, generation = m_generation,
                                               completion = std::move(completion)](Result<Request> reply) {
        if (generation != self->m_generation)
            return;
        if (!reply) {
            completion(reply.error());
            return;
        }
        self->appendPage(reply.value());
        completion(std::nullopt);
    });
}

void RequestListViewModel::addRequest(const QString &imdb, const QString &details, ActionCompletion completion)
{
    auto self = shared_from_this();
    NetworkEngine::request<ResponseAddRequest>(
        LumoDoruduEndpoint::addRequest{imdb, details},
        [self, completion = std::move(completion)](Result<ResponseAddRequest> reply) { completion(actionError(reply)); });
}

RequestViewModel::RequestViewModel(Request::RequestData request)
    : requestData(std::move(request)), replies(requestData.reply.value_or(std::vector<Request::RequestData::RequestReply>{}))
{
}

QDateTime RequestViewModel::date(const QDateTime &now) const { return serverDate(requestData.adddate, now); }

std::optional<QUrl> RequestViewModel::profileImageURL() const
{
    const QString text = requestData.user ? requestData.user->user_img.value_or(QString()) : QString();
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

QString RequestViewModel::userName() const
{
    return requestData.user ? requestData.user->nicename.value_or(QString()) : QString();
}

QString RequestViewModel::body() const { return requestData.descr.value_or(QString()); }

void RequestViewModel::insertRequestAsFirstReplay()
{
    Request::RequestData::RequestReply first;
    first.reply_user = requestData.user ? requestData.user->id.value_or(0) : 0;
    first.reply_body = requestData.descr.value_or(QString());
    first.created_at = requestData.adddate.value_or(QString());
    first.updated_at = requestData.lastupdate.value_or(QString());
    first.user = requestData.user;
    replies.insert(replies.begin(), std::move(first));
}

QDateTime ReplayViewModel::date(const QDateTime &now) const { return serverDate(replay.updated_at, now); }

QString ReplayViewModel::userName() const { return replay.user ? replay.user->nicename.value_or(QString()) : QString(); }

QString ReplayViewModel::body() const { return replay.reply_body.value_or(QString()); }

QUrl ReplayViewModel::avatarURL() const
{
    return QUrl(replay.user ? replay.user->user_img.value_or(QString()) : QString());
}

bool ReplayViewModel::isAdmin() const { return replay.user && replay.user->is_admin.value_or(0) != 0; }

qint64 ReplayViewModel::profileUserId() const { return replay.user ? replay.user->id.value_or(0) : 0; }

void RequestReplayViewModel::sendReplay(qint64 requestId, const QString &replyBody, Completion completion)
{
    NetworkEngine::request<AddRequestReplay>(
        LumoDoruduEndpoint::addRequestReplay{requestId, replyBody},
        [completion = std::move(completion)](Result<AddRequestReplay> reply) {
            if (std::optional<ActionError> error = actionError(reply))
                completion(std::nullopt, std::move(error));
            else
                completion(reply.value(), std::nullopt);
        });
}

} // namespace lumo

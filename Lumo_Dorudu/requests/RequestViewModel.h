#pragma once

#include "core/network/ActionReply.h"
#include "core/network/NetworkError.h"
#include "requests/RequestRecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// Which list a requests page shows.
enum class MyRequestType { publicRequest, myRequest };

/// The state of one requests page as its screen and data source see it.
class RequestListType {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    /// Nothing when the service took the action, else the failure or its refusal.
    using ActionCompletion = std::function<void(std::optional<ActionError>)>;
    virtual ~RequestListType() = default;

    std::vector<Request::RequestData> myRequestsData;
    qint64 myRequestsPageNumber = 1;
    std::vector<Request::RequestData> data;
    qint64 pageNumber = 1;
    MyRequestType myRequestType = MyRequestType::publicRequest;

    /// The list this page shows.
    std::vector<Request::RequestData> &pageList()
    {
        return myRequestType == MyRequestType::myRequest ? myRequestsData : data;
    }
    /// The page number the next fetch of this page sends.
    qint64 &pageListNumber() { return myRequestType == MyRequestType::myRequest ? myRequestsPageNumber : pageNumber; }

    /// Starts this page's list over: empty, page 1 next; a page still on its way belongs to the
    /// list before and is dropped when it lands.
    void resetPageList()
    {
        pageList().clear();
        pageListNumber() = 1;
        ++m_generation;
    }

    virtual void fetchRequests(Completion completion) = 0;
    virtual void addRequest(const QString &imdb, const QString &details, ActionCompletion completion) = 0;

protected:
    /// Moves on with every resetPageList().
    quint64 m_generation = 0;
};

/// One requests page: fetches its current page and appends it, and sends new requests. A fetch in
/// flight keeps the view model alive until its answer arrives.
class RequestListViewModel : public RequestListType, public std::enable_shared_from_this<RequestListViewModel> {
public:
    static std::shared_ptr<RequestListViewModel> make(MyRequestType type);

    /// Asks for this page's current page number and appends what arrives; a reply that lands
    /// after resetPageList() is dropped, completion and all.
    void fetchRequests(Completion completion) override;
    void addRequest(const QString &imdb, const QString &details, ActionCompletion completion) override;

    /// Appends `page` by the page rule (when it names a next page or brings requests), but no
    /// request already listed (same id): a request added while the viewer pages moves every later
    /// page on by one, so a page may repeat the last one of the page before.
    void appendPage(const Request &page);

private:
    explicit RequestListViewModel(MyRequestType type) { myRequestType = type; }
};

/// One request with the entries of its reply thread.
class RequestType {
public:
    virtual ~RequestType() = default;
};

struct RequestViewModel : RequestType {
    Request::RequestData requestData;
    std::vector<Request::RequestData::RequestReply> replies;

    RequestViewModel() = default;
    /// A row's request with its replies (none when the request has no reply list).
    explicit RequestViewModel(Request::RequestData request);

    /// When the request was made; now when its date cannot be read.
    QDateTime date(const QDateTime &now = QDateTime::currentDateTime()) const;
    std::optional<QUrl> profileImageURL() const;
    QString userName() const;
    QString body() const;
    qint64 profileUserId() const { return requestData.userid.value_or(0); }
    /// Puts the request itself in front of the replies, as the thread's first entry.
    void insertRequestAsFirstReplay();
};

class ReplayType {
public:
    virtual ~ReplayType() = default;
};

struct ReplayViewModel : ReplayType {
    Request::RequestData::RequestReply replay;

    explicit ReplayViewModel(Request::RequestData::RequestReply reply) : replay(std::move(reply)) {}
    QDateTime date(const QDateTime &now = QDateTime::currentDateTime()) const;
    QString userName() const;
    QString body() const;
    QUrl avatarURL() const;
    bool isAdmin() const;
    qint64 profileUserId() const;
};

/// Sends replies to requests; holds nothing between calls.
class RequestReplayViewModel {
public:
    /// The added reply, or why there is none (a failure, or the service's refusal).
    using Completion = std::function<void(std::optional<AddRequestReplay>, std::optional<ActionError>)>;
    void sendReplay(qint64 requestId, const QString &replyBody, Completion completion);
};

} // namespace lumo

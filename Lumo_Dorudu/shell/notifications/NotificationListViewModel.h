#pragma once

#include "core/network/NetworkError.h"
#include "core/network/Result.h"
#include "shell/notifications/NotificationModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// One card of the notification list.
class NotificationViewModel {
public:
    explicit NotificationViewModel(NotificationModel::NotificationData data = {});

    NotificationModel::NotificationData data;

    /// "notify_item" as a base-10 integer; 0 when absent, empty or not a number.
    qint64 movieId() const;
    /// "notify_type", empty when absent.
    QString type() const;
    /// The card's heading: the title's name, empty when absent.
    QString title() const;
    /// The message text, empty when absent.
    QString body() const;
    /// When the notification was made ("yyyy-MM-dd HH:mm:ss" in local time); `now` when the text
    /// is absent or does not parse.
    QDateTime createdDate(const QDateTime &now) const;
    /// The poster's address; invalid when absent or not an address.
    QUrl posterUrl() const;
};

/// The list's paging state, behind the screen.
class NotificationTypeProtocol {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    virtual ~NotificationTypeProtocol() = default;

    /// The last page received (1 before the first load).
    virtual qint64 pageNumber() const = 0;
    virtual void setPageNumber(qint64 pageNumber) = 0;
    /// Every notification received so far, in arrival order.
    virtual const std::vector<NotificationModel::NotificationData> &data() const = 0;
    virtual void setData(std::vector<NotificationModel::NotificationData> data) = 0;

    /// Asks for page `pageNumber()`; `completion` runs once on the main thread.
    virtual void loadFirstPage(Completion completion) = 0;
    /// Asks for the page after `pageNumber()`. The page number moves on only when that page
    /// arrives, so a failed page is asked for again next time instead of being skipped.
    virtual void loadNextPage(Completion completion) = 0;
};

/// Pages of "getNotify" through the API client.
class NotificationListViewModel : public NotificationTypeProtocol {
public:
    NotificationListViewModel() = default;
    ~NotificationListViewModel() override { *m_alive = false; }

    qint64 pageNumber() const override { return m_pageNumber; }
    void setPageNumber(qint64 pageNumber) override { m_pageNumber = pageNumber; }
    const std::vector<NotificationModel::NotificationData> &data() const override { return m_data; }
    void setData(std::vector<NotificationModel::NotificationData> data) override { m_data = std::move(data); }

    void loadFirstPage(Completion completion) override;
    void loadNextPage(Completion completion) override;

    /// Appends a received page's items in order, but none already listed (same "notify_id"; items
    /// without one are all kept). A failure changes nothing and is passed on.
    void handleNotificationsReply(const Result<NotificationModel> &reply, const Completion &completion);

private:
    void fetch(qint64 page, Completion completion);

    qint64 m_pageNumber = 1;
    std::vector<NotificationModel::NotificationData> m_data;
    /// Guards the completions of requests that outlive the view model.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace lumo

#include "shell/notifications/NotificationListViewModel.h"

#include "core/json/ServerDate.h"
#include "core/network/NetworkEngine.h"
#include "shell/helpers/UnlistedRows.h"

#include <QtCore/QLocale>

namespace lumo {

NotificationViewModel::NotificationViewModel(NotificationModel::NotificationData data) : data(std::move(data)) {}

qint64 NotificationViewModel::movieId() const
{
    bool ok = false;
    const qint64 id = data.notify_item.value_or(QString()).toLongLong(&ok, 10);
    return ok ? id : 0;
}

QString NotificationViewModel::type() const { return data.notify_type.value_or(QString()); }

QString NotificationViewModel::title() const
{
    return data.notify_data ? data.notify_data->title.value_or(QString()) : QString();
}

QString NotificationViewModel::body() const { return data.notify_body.value_or(QString()); }

QDateTime NotificationViewModel::createdDate(const QDateTime &now) const
{
    return serverDate(data.notify_created, now);
}

QUrl NotificationViewModel::posterUrl() const
{
    const QString text = data.notify_data ? data.notify_data->poster.value_or(QString()) : QString();
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

void NotificationListViewModel::loadFirstPage(Completion completion) { fetch(m_pageNumber, std::move(completion)); }

void NotificationListViewModel::loadNextPage(Completion completion)
{
    const qint64 page = m_pageNumber + 1;
    std::weak_ptr<bool> alive = m_alive;
    fetch(page, [this, alive, page, completion = std::move(completion)](std::optional<NetworkError> error) {
        if (const auto guard = alive.lock(); !error && guard && *guard)
            m_pageNumber = page;
        completion(error);
    });
}

void NotificationListViewModel::fetch(qint64 page, Completion completion)
{
    std::weak_ptr<bool> alive = m_alive;
    NetworkEngine::request<NotificationModel>(
        LumoDoruduEndpoint::notification{page},
        [this, alive, completion = std::move(completion)](Result<NotificationModel> reply) {
            const auto guard = alive.lock();
            if (!guard || !*guard) {
                // The list is gone: report the outcome without touching its state.
                completion(reply ? std::nullopt : std::optional<NetworkError>(reply.error()));
                return;
            }
            handleNotificationsReply(reply, completion);
        });
}

void NotificationListViewModel::handleNotificationsReply(const Result<NotificationModel> &reply,
                                                         const Completion &completion)
{
    if (!reply) {
        completion(reply.error());
        return;
    }
    const NotificationModel &page = reply.value();
    const std::vector<NotificationModel::NotificationData> unlisted =
        unlistedRows(m_data, page.data.value_or(std::vector<NotificationModel::NotificationData>{}),
                     [](const NotificationModel::NotificationData &item) { return item.notify_id.value_or(0); });
    m_data.insert(m_data.end(), unlisted.begin(), unlisted.end());
    completion(std::nullopt);
}

} // namespace lumo

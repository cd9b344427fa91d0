#include "downloads/actions/DownloadActions.h"

#include "downloads/engine/DownloadManager.h"
#include "platform/db/ObjectStore.h"
#include "platform/download/DownloadedRecords.h"

#include <algorithm>

namespace lumo {
namespace {

const QString kAlreadyDownloaded = QStringLiteral("Already downloaded");
const QString kStartDownloading = QStringLiteral("Start downloading");

bool filmStored(qint64 movieId)
{
    for (const DownloadedMovie &record : db::sharedObjectStore().all<DownloadedMovie>())
        if (!record.IsSeries && record.movieId == movieId)
            return true;
    return false;
}

bool episodeStored(const EpisodeDownloadRequest &request)
{
    for (const DownloadedMovie &record : db::sharedObjectStore().all<DownloadedMovie>()) {
        if (!record.IsSeries || record.movieId != request.movieId || record.seasonId != request.seasonId)
            continue;
        for (const DownloadedEpoisode &episode : record.episodes)
            if (episode.episodeTitle.value_or(QString()) == request.episodeName)
                return true;
    }
    return false;
}

/// The running group of a title (and season, for a series) by the ids of its items.
std::shared_ptr<DownloadItems> runningGroup(bool isSeries, qint64 movieId, qint64 seasonId)
{
    for (const auto &group : DownloadManager::shared().arrayOfDownloadItems) {
        if (group->isSeries != isSeries || group->arrayOfDownloadItem.empty())
            continue;
        const DownloadItem &first = *group->arrayOfDownloadItem.front();
        if (first.movieId == movieId && (!isSeries || first.seasonId == seasonId))
            return group;
    }
    return nullptr;
}

// A failed download is not running: the viewer may start it again.
bool isRunning(const DownloadItem &item)
{
    return item.state() != DownloadItemState::finished && item.state() != DownloadItemState::cancelled
        && item.state() != DownloadItemState::failed;
}

/// Starts the failed `item` of `group` again. The same video (or one already on disk) continues
/// where it stopped; another quality replaces the item, and its partial file goes with it.
std::shared_ptr<DownloadItem> restartFailed(DownloadItems &group, const std::shared_ptr<DownloadItem> &item,
                                            const DownloadQuality &quality)
{
    if (item->hasVideo() || item->movieURL == quality.url) {
        item->retry();
        return item;
    }
    auto fresh = std::make_shared<DownloadItem>(item->seasonId, item->isSeries, item->movieId, item->posterURL,
                                                quality.srt, quality.webvtt, quality.url, item->movieName,
                                                item->seasonTitle, item->episodeTitle);
    item->cancel();
    std::replace(group.arrayOfDownloadItem.begin(), group.arrayOfDownloadItem.end(), item, fresh);
    emit DownloadManager::shared().registryChanged();
    fresh->startDownload();
    return fresh;
}

DownloadBanner startedBanner(const QString &name)
{
    return {kStartDownloading,
            QStringLiteral("The ") + name + QStringLiteral(" start downloading, you can find it on the download screen"),
            true};
}

} // namespace

DownloadBanner downloadFilm(const FilmDownloadRequest &request)
{
    const QString &title = request.title;
    if (filmStored(request.movieId))
        return {kAlreadyDownloaded, QStringLiteral("This ") + title + QStringLiteral(" already downloaded"), false};
    if (const auto group = runningGroup(false, request.movieId, 0)) {
        const std::shared_ptr<DownloadItem> item = group->arrayOfDownloadItem.front();
        if (isRunning(*item))
            return {kAlreadyDownloaded, QStringLiteral("This ") + title + QStringLiteral(" currently in downloading"),
                    false};
        if (item->state() == DownloadItemState::failed) {
            restartFailed(*group, item, request.quality);
            return startedBanner(title);
        }
    }
    auto item = std::make_shared<DownloadItem>(0, false, request.movieId, request.posterURL, request.quality.srt,
                                               request.quality.webvtt, request.quality.url, title, std::nullopt,
                                               std::nullopt);
    auto group = std::make_shared<DownloadItems>();
    group->arrayOfDownloadItem.push_back(item);
    group->isSeries = false;
    group->movieTitle = title;
    DownloadManager::shared().append(group);
    item->startDownload();
    return startedBanner(title);
}

DownloadBanner downloadEpisode(const EpisodeDownloadRequest &request)
{
    const QString name = request.seriesTitle + QStringLiteral(" - ") + request.seasonTitle + QStringLiteral(" - ")
        + request.episodeName;
    if (episodeStored(request))
        return {kAlreadyDownloaded, QStringLiteral("This ") + name + QStringLiteral(" already downloaded"), false};
    std::shared_ptr<DownloadItems> group = runningGroup(true, request.movieId, request.seasonId);
    if (group) {
        std::shared_ptr<DownloadItem> failed;
        for (const auto &item : group->arrayOfDownloadItem) {
            if (item->episodeTitle.value_or(QString()) != request.episodeName)
                continue;
            if (isRunning(*item))
                return {kAlreadyDownloaded, QStringLiteral("This ") + name + QStringLiteral(" currently in downloading"),
                        false};
            if (item->state() == DownloadItemState::failed && !failed)
                failed = item;
        }
        if (failed) {
            restartFailed(*group, failed, request.quality);
            return startedBanner(name);
        }
    }
    auto item = std::make_shared<DownloadItem>(request.seasonId, true, request.movieId, request.posterURL,
                                               request.quality.srt, request.quality.webvtt, request.quality.url,
                                               request.seriesTitle, request.seasonTitle, request.episodeName);
    if (group) {
        group->arrayOfDownloadItem.push_back(item);
        emit DownloadManager::shared().registryChanged();
    } else {
        group = std::make_shared<DownloadItems>();
        group->arrayOfDownloadItem.push_back(item);
        group->isSeries = true;
        group->movieTitle = request.seriesTitle;
        group->seasonTitle = request.seasonTitle;
        group->episodeTitle = request.episodeName;
        DownloadManager::shared().append(group);
    }
    item->startDownload();
    return startedBanner(name);
}

} // namespace lumo

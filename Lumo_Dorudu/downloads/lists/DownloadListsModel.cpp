#include "downloads/lists/DownloadListsModel.h"

#include "downloads/library/Downloaded.h"

#include <algorithm>

namespace lumo::downloadlists {

std::vector<std::shared_ptr<DownloadItems>> runningGroups(DownloadType type)
{
    std::vector<std::shared_ptr<DownloadItems>> out;
    if (!isRunningPage(type))
        return out;
    const bool series = type == DownloadType::series;
    for (const auto &group : DownloadManager::shared().arrayOfDownloadItems)
        if (group->isSeries == series)
            out.push_back(group);
    return out;
}

const std::vector<DownloadedMovie> &finishedTitles()
{
    return Downloaded::shared().arrayOfDownloadedMovies;
}

bool removeItem(const DownloadItem *item)
{
    DownloadManager &registry = DownloadManager::shared();
    const std::shared_ptr<DownloadItems> group = registry.groupOf(item);
    if (!group)
        return false;
    auto &items = group->arrayOfDownloadItem;
    items.erase(std::remove_if(items.begin(), items.end(), [item](const auto &i) { return i.get() == item; }),
                items.end());
    if (items.empty())
        registry.remove(group.get());
    else
        emit registry.registryChanged();
    return true;
}

int sweepFinished()
{
    // Collected first, held until removed: a removal tells the lists, which may change the registry again.
    std::vector<std::shared_ptr<DownloadItem>> finished;
    for (const auto &group : DownloadManager::shared().arrayOfDownloadItems)
        for (const auto &item : group->arrayOfDownloadItem)
            if (item->state() == DownloadItemState::finished)
                finished.push_back(item);
    int removed = 0;
    for (const auto &item : finished)
        removed += removeItem(item.get()) ? 1 : 0;
    return removed;
}

namespace {

/// Ends `item` and removes what it made: a download under way is cancelled (its files go with
/// it); a finished one, which cancelling leaves alone, loses its stored record and files. Whether
/// anything was there to remove.
bool discard(const std::shared_ptr<DownloadItem> &item)
{
    switch (item->state()) {
    case DownloadItemState::cancelled:
        return false;
    case DownloadItemState::finished: {
        Downloaded &library = Downloaded::shared();
        const bool deleted = item->newMovieURL && library.deleteDownloadOfVideo(*item->newMovieURL);
        library.reloadDownloadedMovies();
        return deleted;
    }
    default:
        item->cancel();
        return true;
    }
}

} // namespace

bool deleteGroup(const std::shared_ptr<DownloadItems> &group, const std::vector<std::shared_ptr<DownloadItem>> &asked)
{
    // A copy: a cancelled item tells its row, and the page then takes it out of this very list.
    std::vector<std::shared_ptr<DownloadItem>> items = asked;
    if (group)
        for (const auto &item : group->arrayOfDownloadItem)
            if (std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(item);
    bool deleted = false;
    for (const auto &item : items)
        deleted = discard(item) || deleted;
    return (group && DownloadManager::shared().remove(group.get())) || deleted;
}

bool deleteItem(const std::shared_ptr<DownloadItem> &item)
{
    if (!item)
        return false;
    const bool deleted = discard(item);
    return removeItem(item.get()) || deleted;
}

void setGroupPaused(const std::shared_ptr<DownloadItems> &group, bool paused)
{
    if (!group)
        return;
    group->isAllDownloadPause = paused;
    // A copy: a retry that ends at once (only the record was left to store) leaves the list meanwhile.
    const std::vector<std::shared_ptr<DownloadItem>> items = group->arrayOfDownloadItem;
    for (const auto &item : items) {
        if (paused)
            item->pause();
        else if (item->state() == DownloadItemState::failed)
            item->retry();
        else
            item->resume();
    }
}

bool deleteFinishedTitle(const DownloadedMovie &record)
{
    Downloaded &library = Downloaded::shared();
    const bool deleted = record.IsSeries ? library.deleteDownloadedSeason(record) : library.deleteDownloadedMovie(record);
    library.reloadDownloadedMovies();
    return deleted;
}

bool deleteFinishedEpisode(const DownloadedMovie &season, const DownloadedEpoisode &episode)
{
    Downloaded &library = Downloaded::shared();
    const bool deleted = library.deleteEpisode(season, episode);
    library.reloadDownloadedMovies();
    return deleted;
}

} // namespace lumo::downloadlists

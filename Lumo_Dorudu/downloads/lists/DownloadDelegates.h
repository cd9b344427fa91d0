#pragma once

#include "platform/download/DownloadedRecords.h"

#include <memory>

namespace lumo {

class DownloadCell;
class DownloadItem;
class DownloadItemView;
struct DownloadItems;

/// What a running-download row asks of its page. Rows hand over the group or item they showed
/// when the viewer tapped, never a position, so a reused row cannot act on another download.
class DownloadDelegate {
public:
    virtual ~DownloadDelegate() = default;
    /// One file download ended here (finished and stored, or cancelled): take it off the list.
    virtual void didFinishDownloadItem(const std::shared_ptr<DownloadItem> &item, DownloadItemView *itemView,
                                       DownloadCell *cell) = 0;
    /// The viewer asked to delete a whole running group (the page confirms first).
    virtual void didDeleteDownloadItems(const std::shared_ptr<DownloadItems> &group) = 0;
    /// The viewer asked to delete one episode's download (the page confirms first).
    virtual void didDeleteDownloadItem(const std::shared_ptr<DownloadItem> &item) = 0;
    virtual void didPauseDownloadItems(const std::shared_ptr<DownloadItems> &group) = 0;
    virtual void didResumeDownloadItems(const std::shared_ptr<DownloadItems> &group) = 0;
};

/// What a finished-download row asks of its page.
class DownloadedDelegate {
public:
    virtual ~DownloadedDelegate() = default;
    virtual void didDeleteDownloadedMovie(const DownloadedMovie &movie) = 0;
    virtual void didSelectDownloadedMovie(const DownloadedMovie &movie) = 0;
    virtual void didSelectDownloadedEpisode(const DownloadedEpoisode &episode, const DownloadedMovie &downloadedMovie) = 0;
    /// `downloadedMovie` is the season the tapped line belongs to: only that season loses the episode.
    virtual void didDeleteDownloadedEpisode(const DownloadedEpoisode &episode, const DownloadedMovie &downloadedMovie) = 0;
};

} // namespace lumo

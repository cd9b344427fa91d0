#pragma once

#include "downloads/engine/DownloadManager.h"
#include "downloads/lists/DownloadType.h"
#include "platform/download/DownloadedRecords.h"

#include <memory>
#include <vector>

namespace lumo {

/// The lists of the downloads tab and the changes the viewer makes to them, over the running
/// registry and the finished library. Groups, items and records are matched by identity (the
/// object itself, or the stored record's id), never by their titles, so two titles with equal
/// names never affect each other. Main thread only.
namespace downloadlists {

/// The running groups of a running page (films or series), in registry order.
std::vector<std::shared_ptr<DownloadItems>> runningGroups(DownloadType type);
/// The finished films and seasons, in the library's order.
const std::vector<DownloadedMovie> &finishedTitles();

/// Takes `item` out of its group, and the group out of the registry once it is empty.
/// False when the item was not in the registry.
bool removeItem(const DownloadItem *item);
/// Takes every finished item out of the registry (with groups left empty); how many.
int sweepFinished();
/// Deletes every item of `group` and of `asked` (the items the viewer was asked about: one that
/// finished meanwhile has left the group) and takes the group out of the registry. An item under
/// way is cancelled; a finished one loses its stored record and files. False when nothing was
/// there to delete.
bool deleteGroup(const std::shared_ptr<DownloadItems> &group, const std::vector<std::shared_ptr<DownloadItem>> &asked);
/// Deletes one item as `deleteGroup` does and takes it out of the registry.
bool deleteItem(const std::shared_ptr<DownloadItem> &item);
/// Pauses (or resumes) every item of `group` that can be; marks the group.
void setGroupPaused(const std::shared_ptr<DownloadItems> &group, bool paused);

/// Deletes a finished film or season with its files, then re-reads the library.
bool deleteFinishedTitle(const DownloadedMovie &record);
/// Deletes one episode of one stored season with its files, then re-reads the library.
bool deleteFinishedEpisode(const DownloadedMovie &season, const DownloadedEpoisode &episode);

} // namespace downloadlists
} // namespace lumo

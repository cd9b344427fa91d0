#pragma once

#include "platform/download/DownloadedRecords.h"

#include <QtCore/QFileInfoList>
#include <QtCore/QUrl>

#include <vector>

namespace lumo {

/// The finished downloads on this device: their records, kept pointing into the current
/// documents folder, and their deletion together with their files. Main thread only.
class Downloaded {
public:
    static Downloaded &shared();

    /// The stored films and seasons, in the order they were stored, as of the last reload.
    std::vector<DownloadedMovie> arrayOfDownloadedMovies;

    /// Points every record's files at the documents folder's current contents, then re-reads the list.
    void reloadDownloadedMovies();
    /// Removes a film's files and its record; false when the record could not be deleted.
    bool deleteDownloadedMovie(const DownloadedMovie &movie);
    /// Removes a season's poster, every episode's files and the record.
    bool deleteDownloadedSeason(const DownloadedMovie &season);
    /// Removes `episode` (matched by its video file, else by its titles) from the stored
    /// `season` with its files; a season left without episodes goes with its poster.
    /// False when the episode is not in that season or the store refused the change.
    bool deleteEpisode(const DownloadedMovie &season, const DownloadedEpoisode &episode);
    /// Removes the stored film or episode whose video is the file `video`, as the two above do.
    /// False when no stored download names it or the store refused the change.
    bool deleteDownloadOfVideo(const QUrl &video);

private:
    Downloaded();
    void rebaseFileAddresses(DownloadedMovie &record, const QFileInfoList &listing);
    void rebaseEpisodeAddresses(DownloadedEpoisode &episode, const QFileInfoList &listing);
    void removeEpisodeFiles(const DownloadedEpoisode &episode);
};

} // namespace lumo

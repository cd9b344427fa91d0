#pragma once

#include "platform/db/Table.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {
namespace db {
class ObjectStore;
}

/// One downloaded episode, kept in the list of its season's record.
struct DownloadedEpoisode : db::Record {
    std::optional<QString> seasonTitle;
    std::optional<QString> episodeURL;
    std::optional<QString> episodeTitle;
    std::optional<QString> episodeSRTURL;
    std::optional<QString> episodeVTTURL;

    static const db::Table<DownloadedEpoisode> &table();
};

/// A downloaded film, or one season of a series with its downloaded episodes.
/// File fields hold a file URL text or a bare path of a file in the documents folder.
struct DownloadedMovie : db::Record {
    qint64 movieId = 0;
    std::optional<QString> movieTitle;
    qint64 seasonId = 0;
    std::optional<QString> seasonTitle;
    bool IsSeries = false;
    std::optional<QString> moviePosterURL;
    std::optional<QString> movieURL;
    std::optional<QString> movieSRTURL;
    std::optional<QString> movieVTTURL;
    /// Owned by the record: stored, read and deleted with it.
    std::vector<DownloadedEpoisode> episodes;

    static const db::Table<DownloadedMovie> &table();
};

/// A stored download record as it could be read, and whether it was read whole. A writer never
/// writes back a record that was not: what could not be read of it (its episodes, say) would be
/// lost, and the launch sweep would then take the files it named. A season is read whole only
/// with at least one episode, each naming its video: the application stores no other.
struct StoredDownload {
    DownloadedMovie record;
    bool whole = false;
};

/// Every stored download record, in store order (none when the table cannot be read; `read`, when
/// given, then says false).
std::vector<StoredDownload> readStoredDownloads(db::ObjectStore &store, bool *read = nullptr);
/// The download record stored as row `storeId`, or nothing.
std::optional<StoredDownload> readStoredDownload(db::ObjectStore &store, qint64 storeId);

} // namespace lumo

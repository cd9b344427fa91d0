/*
 * Maps download records to store tables and reads them back, each marked as read whole or not.
 * Each `table()` builds its column map once, on first call, and reuses it after. `readRows`
 * selects rows matching one column (every row when the column is empty), decodes each through the
 * `DownloadedMovie` table and then checks the season's episodes. The two public readers both go
 * through `readRows`.
 */
#include "platform/download/DownloadedRecords.h"

#include "platform/db/ObjectStore.h"

#include <algorithm>

namespace lumo {

const db::Table<DownloadedEpoisode> &DownloadedEpoisode::table()
{
    static const auto t = db::Table<DownloadedEpoisode>(QStringLiteral("DownloadedEpoisode"))
                              .column(QStringLiteral("seasonTitle"), &DownloadedEpoisode::seasonTitle)
                              .column(QStringLiteral("episodeURL"), &DownloadedEpoisode::episodeURL)
                              .column(QStringLiteral("episodeTitle"), &DownloadedEpoisode::episodeTitle)
                              .column(QStringLiteral("episodeSRTURL"), &DownloadedEpoisode::episodeSRTURL)
                              .column(QStringLiteral("episodeVTTURL"), &DownloadedEpoisode::episodeVTTURL);
    return t;
}

const db::Table<DownloadedMovie> &DownloadedMovie::table()
{
    static const auto t = db::Table<DownloadedMovie>(QStringLiteral("DownloadedMovie"))
                              .column(QStringLiteral("movieId"), &DownloadedMovie::movieId)
                              .column(QStringLiteral("movieTitle"), &DownloadedMovie::movieTitle)
                              .column(QStringLiteral("seasonId"), &DownloadedMovie::seasonId)
                              .column(QStringLiteral("seasonTitle"), &DownloadedMovie::seasonTitle)
                              .column(QStringLiteral("IsSeries"), &DownloadedMovie::IsSeries)
                              .column(QStringLiteral("moviePosterURL"), &DownloadedMovie::moviePosterURL)
                              .column(QStringLiteral("movieURL"), &DownloadedMovie::movieURL)
                              .column(QStringLiteral("movieSRTURL"), &DownloadedMovie::movieSRTURL)
                              .column(QStringLiteral("movieVTTURL"), &DownloadedMovie::movieVTTURL)
                              .list(QStringLiteral("episodes"), &DownloadedMovie::episodes);
    return t;
}

namespace {

// The application stores an episode only with its video, and deletes a season with its last
// episode: a season record without episodes, or with one that names no video, is damage, and the
// files of what it lost would look stray to the launch sweep.
bool episodesReadWhole(const DownloadedMovie &record)
{
    // A film has no episode list to check, so only decoding decides whether it is whole.
    if (!record.IsSeries)
        return true;
    // For example, a season with two episodes, one whose `episodeURL` is an empty text, is not
    // whole; nor is a season with no episodes at all.
    return !record.episodes.empty()
        && std::all_of(record.episodes.begin(), record.episodes.end(), [](const DownloadedEpoisode &episode) {
               return episode.episodeURL && !episode.episodeURL->isEmpty();
           });
}

std::vector<StoredDownload> readRows(db::ObjectStore &store, const QString &column, const QVariant &value,
                                     bool *read = nullptr)
{
    const auto &table = DownloadedMovie::table();
    std::vector<StoredDownload> out;
    for (const db::StoredRow &row : store.selectRows(table.info(), column, value, read)) {
        StoredDownload stored;
        // A row that fails to decode is still returned, marked not whole, so callers see it but do
        // not write it back.
        stored.whole = table.decode(row.id, row.values, stored.record) && episodesReadWhole(stored.record);
        out.push_back(std::move(stored));
    }
    return out;
}

} // namespace

std::vector<StoredDownload> readStoredDownloads(db::ObjectStore &store, bool *read)
{
    // An empty column and value ask for every row, and `read` is passed through to report whether
    // the table could be read.
    return readRows(store, {}, {}, read);
}

std::optional<StoredDownload> readStoredDownload(db::ObjectStore &store, qint64 storeId)
{
    // Matches on the `id` column, and only the first row found is returned.
    std::vector<StoredDownload> found = readRows(store, QStringLiteral("id"), storeId);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

} // namespace lumo

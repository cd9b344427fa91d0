#include "platform/download/DownloadedRecords.h"

#include "platform/db/ObjectStore.h"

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

std::vector<StoredDownload> readRows(db::ObjectStore &store, const QString &column, const QVariant &value)
{
    const auto &table = DownloadedMovie::table();
    std::vector<StoredDownload> out;
    for (const db::StoredRow &row : store.selectRows(table.info(), column, value)) {
        StoredDownload read;
        read.whole = table.decode(row.id, row.values, read.record);
        out.push_back(std::move(read));
    }
    return out;
}

} // namespace

std::vector<StoredDownload> readStoredDownloads(db::ObjectStore &store)
{
    return readRows(store, {}, {});
}

std::optional<StoredDownload> readStoredDownload(db::ObjectStore &store, qint64 storeId)
{
    std::vector<StoredDownload> found = readRows(store, QStringLiteral("id"), storeId);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

} // namespace lumo

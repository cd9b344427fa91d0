#include "platform/download/DownloadedRecords.h"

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

} // namespace lumo

#include "playback/model/StoreMovieDetails.h"

#include <QtCore/QUrl>

#include <cmath>

namespace lumo {

const db::Table<StoreMovieDetails> &StoreMovieDetails::table()
{
    static const auto t = db::Table<StoreMovieDetails>(QStringLiteral("StoreMovieDetails"))
                              .key(QStringLiteral("movieUrl"), &StoreMovieDetails::movieUrl)
                              .column(QStringLiteral("duration"), &StoreMovieDetails::duration);
    return t;
}

QString StoreMovieDetails::positionKey(const QString &url, bool isPlayingOffline, const QString &title)
{
    if (isPlayingOffline) {
        const QUrl parsed(url);
        if (url.isEmpty() || !parsed.isValid())
            return {};
        return parsed.fileName();
    }
    return title.isEmpty() ? url : title;
}

std::optional<StoreMovieDetails> StoreMovieDetails::findPosition(const QString &url, bool isPlayingOffline,
                                                                 const QString &title)
{
    const QString key = positionKey(url, isPlayingOffline, title);
    if (key.isEmpty())
        return std::nullopt;
    return db::sharedObjectStore().find<StoreMovieDetails>(key);
}

std::optional<QString> StoreMovieDetails::savePosition(const QString &url, bool isPlayingOffline, double seconds,
                                                       const QString &title)
{
    const QString key = positionKey(url, isPlayingOffline, title);
    if (key.isEmpty() || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    StoreMovieDetails record;
    record.movieUrl = key;
    record.duration = seconds;
    db::ObjectStore &store = db::sharedObjectStore();
    if (!store.upsert(record))
        return store.lastError().isEmpty() ? QStringLiteral("The position could not be saved.") : store.lastError();
    return std::nullopt;
}

} // namespace lumo

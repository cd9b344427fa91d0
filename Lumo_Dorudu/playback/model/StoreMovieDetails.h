#pragma once

#include "platform/db/ObjectStore.h"
#include "platform/db/Table.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The resume position of one media file in the object store.
struct StoreMovieDetails : db::Record {
    /// The key of the media file (see `positionKey`).
    QString movieUrl;
    /// The last saved playback position in seconds (not the length of the media).
    double duration = 0;

    static const db::Table<StoreMovieDetails> &table();

    /// What identifies the media whose position is kept. Offline: the downloaded file's own name
    /// (empty when `url` is not an address). Streaming: `title` when the player knows which film or
    /// episode plays (every quality of it then shares one position), else the whole address, so two
    /// titles can never share a position.
    static QString positionKey(const QString &url, bool isPlayingOffline, const QString &title = {});

    /// The stored position of the media, or nothing.
    static std::optional<StoreMovieDetails> findPosition(const QString &url, bool isPlayingOffline,
                                                         const QString &title = {});
    /// Stores `seconds` as the media's position (one indexed upsert); not finite or negative
    /// positions and unusable addresses store nothing. The store's error when the write failed.
    static std::optional<QString> savePosition(const QString &url, bool isPlayingOffline, double seconds,
                                               const QString &title = {});
};

} // namespace lumo

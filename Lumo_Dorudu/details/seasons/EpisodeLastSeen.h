#pragma once

#include "details/seasons/SeasonViewModel.h"
#include "platform/db/ObjectStore.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// The episode last started in one season of one series. Series and seasons are known by their
/// titles; the store keeps at most one record per (series title, season title).
struct EpisodeLastSeen : db::Record {
    std::optional<QString> seariesTitle;
    std::optional<QString> seasonTitle;
    std::optional<QString> episodeTitle;

    static const db::Table<EpisodeLastSeen> &table();

    /// Position of the first record for this series and season title (an absent title never
    /// matches), or nothing.
    static std::optional<size_t> firstIndex(const std::vector<EpisodeLastSeen> &records, const QString &seriesTitle,
                                            const QString &seasonTitle);
    /// The stored record of this series and season, or nothing (also when the store fails).
    static std::optional<EpisodeLastSeen> find(db::ObjectStore &store, const QString &seriesTitle, const QString &seasonTitle);
    /// Stores `episodeTitle` as the last started episode of the season, updating the season's
    /// record or adding one. False (logged by the store) when the write failed.
    static bool record(db::ObjectStore &store, const QString &seriesTitle, const QString &seasonTitle,
                       const QString &episodeTitle);
    /// The same for the episode at `index` of a season page.
    static bool record(db::ObjectStore &store, const SeasonViewModel &season, qsizetype index);
};

} // namespace lumo

#include "details/seasons/EpisodeLastSeen.h"

namespace lumo {

const db::Table<EpisodeLastSeen> &EpisodeLastSeen::table()
{
    static const auto t = db::Table<EpisodeLastSeen>("EpisodeLastSeen")
                              .column("seariesTitle", &EpisodeLastSeen::seariesTitle)
                              .column("seasonTitle", &EpisodeLastSeen::seasonTitle)
                              .column("episodeTitle", &EpisodeLastSeen::episodeTitle);
    return t;
}

std::optional<size_t> EpisodeLastSeen::firstIndex(const std::vector<EpisodeLastSeen> &records, const QString &seriesTitle,
                                                  const QString &seasonTitle)
{
    for (size_t i = 0; i < records.size(); ++i) {
        const EpisodeLastSeen &r = records[i];
        if (r.seariesTitle && *r.seariesTitle == seriesTitle && r.seasonTitle && *r.seasonTitle == seasonTitle)
            return i;
    }
    return std::nullopt;
}

std::optional<EpisodeLastSeen> EpisodeLastSeen::find(db::ObjectStore &store, const QString &seriesTitle,
                                                     const QString &seasonTitle)
{
    std::vector<EpisodeLastSeen> records = store.all<EpisodeLastSeen>();
    const std::optional<size_t> at = firstIndex(records, seriesTitle, seasonTitle);
    if (!at)
        return std::nullopt;
    return records[*at];
}

bool EpisodeLastSeen::record(db::ObjectStore &store, const QString &seriesTitle, const QString &seasonTitle,
                             const QString &episodeTitle)
{
    // Look-up and write in one transaction, so one pair never gets two records.
    return store.write([&] {
        std::optional<EpisodeLastSeen> existing = find(store, seriesTitle, seasonTitle);
        if (existing) {
            existing->episodeTitle = episodeTitle;
            return store.save(*existing);
        }
        EpisodeLastSeen fresh;
        fresh.seariesTitle = seriesTitle;
        fresh.seasonTitle = seasonTitle;
        fresh.episodeTitle = episodeTitle;
        return store.add(fresh);
    });
}

bool EpisodeLastSeen::record(db::ObjectStore &store, const SeasonViewModel &season, qsizetype index)
{
    const std::optional<EpisodeViewModel> episode = season.episodeViewModel(index);
    return record(store, season.seriesTitle(), season.seasonTitle(), episode ? episode->displayName() : QString());
}

} // namespace lumo

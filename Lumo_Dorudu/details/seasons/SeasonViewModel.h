#pragma once

#include "catalogue/Movie.h"

#include <optional>
#include <vector>

namespace lumo {

/// One episode row: the episode and, when known, the series it belongs to.
struct EpisodeViewModel {
    std::optional<Movie> movie;
    Movie::MovieSeason::SeasonEpisode episode;

    /// The name a row shows and the last-seen record keeps: "episode", empty when missing.
    QString displayName() const { return episode.episode.value_or(QString()); }
    /// The key of the episode's media: "title", empty when missing.
    QString key() const { return episode.title.value_or(QString()); }
};

/// One season of a series, optionally with the whole title record.
struct SeasonViewModel {
    Movie::MovieSeason season;
    std::optional<Movie> movie;

    /// One episode view model per episode, in list order, without the title record.
    std::vector<EpisodeViewModel> episodeViewModels() const;
    /// The episode at `index` with the title record; nothing without an episode list or
    /// for an index outside it.
    std::optional<EpisodeViewModel> episodeViewModel(qsizetype index) const;
    /// How many episodes the season lists.
    qsizetype episodeCount() const { return season.episodes ? qsizetype(season.episodes->size()) : 0; }

    /// The series' title, empty when missing.
    QString seriesTitle() const { return movie ? movie->name() : QString(); }
    /// The season's title, empty when missing.
    QString seasonTitle() const { return season.title.value_or(QString()); }
};

} // namespace lumo

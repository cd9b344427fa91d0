#include "details/seasons/SeasonViewModel.h"

namespace lumo {

std::vector<EpisodeViewModel> SeasonViewModel::episodeViewModels() const
{
    std::vector<EpisodeViewModel> out;
    if (!season.episodes)
        return out;
    out.reserve(season.episodes->size());
    for (const Movie::MovieSeason::SeasonEpisode &episode : *season.episodes)
        out.push_back(EpisodeViewModel{std::nullopt, episode});
    return out;
}

std::optional<EpisodeViewModel> SeasonViewModel::episodeViewModel(qsizetype index) const
{
    if (!season.episodes || index < 0 || index >= qsizetype(season.episodes->size()))
        return std::nullopt;
    return EpisodeViewModel{movie, (*season.episodes)[size_t(index)]};
}

} // namespace lumo

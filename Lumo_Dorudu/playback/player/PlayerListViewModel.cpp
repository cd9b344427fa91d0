#include "playback/player/PlayerListViewModel.h"

#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "playback/settings/MovieManager.h"

namespace lumo {

struct PlayerListViewModel::State {
    std::optional<MovieViewModel> movieViewModel;
    std::optional<PlaylistSeason> seasonViewModel;
    MovieInfoPtr movieInfo;
    qint64 episodeIndex = 0;
    bool isMovie = true;
    std::function<void()> completion;
    std::function<void(NetworkError)> failure;
    /// Numbers the requests: only the reply of the newest one counts.
    quint64 generation = 0;
    bool fetching = false;

    const std::vector<Movie::MovieSeason::SeasonEpisode> &episodes() const
    {
        static const std::vector<Movie::MovieSeason::SeasonEpisode> none;
        return seasonViewModel ? seasonViewModel->season.episodeList() : none;
    }
    const Movie::MovieSeason::SeasonEpisode *playingEpisode() const
    {
        const auto &list = episodes();
        return episodeIndex >= 0 && episodeIndex < qint64(list.size()) ? &list[size_t(episodeIndex)] : nullptr;
    }
    qint64 titleId() const
    {
        if (movieViewModel)
            return movieViewModel->movie ? movieViewModel->movie->id.value_or(movieViewModel->movieIdParameter)
                                         : movieViewModel->movieIdParameter;
        return seasonViewModel && seasonViewModel->movie ? seasonViewModel->movie->id.value_or(0) : 0;
    }
};

PlayerListViewModel::PlayerListViewModel() : d(std::make_shared<State>())
{
    d->movieViewModel = MovieViewModel{};
}

PlayerListViewModel::PlayerListViewModel(std::optional<MovieViewModel> movieViewModel,
                                         std::optional<PlaylistSeason> season, qint64 episodeIndex)
    : d(std::make_shared<State>())
{
    d->movieViewModel = std::move(movieViewModel);
    d->seasonViewModel = std::move(season);
    d->episodeIndex = episodeIndex;
    d->isMovie = d->movieViewModel.has_value();
    updateNextPrevButtonsState();
    fetchMovieInfo();
}

PlayerListViewModel PlayerListViewModel::film(MovieViewModel movieViewModel)
{
    return PlayerListViewModel(std::move(movieViewModel), std::nullopt, 0);
}

PlayerListViewModel PlayerListViewModel::episode(Movie movie, Movie::MovieSeason season, qint64 episodeIndex)
{
    return PlayerListViewModel(std::nullopt, PlaylistSeason{std::move(season), std::move(movie)}, episodeIndex);
}

const std::optional<MovieViewModel> &PlayerListViewModel::movieViewModel() const { return d->movieViewModel; }
const std::optional<PlaylistSeason> &PlayerListViewModel::seasonViewModel() const { return d->seasonViewModel; }
MovieInfoPtr PlayerListViewModel::movieInfo() const { return d->movieInfo; }
qint64 PlayerListViewModel::episodeIndex() const { return d->episodeIndex; }
bool PlayerListViewModel::isMovie() const { return d->isMovie; }
qint64 PlayerListViewModel::episodeCount() const { return qint64(d->episodes().size()); }
bool PlayerListViewModel::isFetching() const { return d->fetching; }
void PlayerListViewModel::setCompletion(std::function<void()> completion) { d->completion = std::move(completion); }
void PlayerListViewModel::setFailure(std::function<void(NetworkError)> failure) { d->failure = std::move(failure); }

void PlayerListViewModel::updateNextPrevButtonsState()
{
    MovieManager &settings = MovieManager::shared();
    const qint64 n = episodeCount();
    if (d->isMovie) {
        settings.setIsNextButtonEnabled(false);
        settings.setIsPrevButtonEnabled(false);
    } else if (d->episodeIndex == 0) {
        settings.setIsPrevButtonEnabled(false);
        settings.setIsNextButtonEnabled(n > 1);
    } else if (d->episodeIndex == n - 1) {
        settings.setIsNextButtonEnabled(false);
        settings.setIsPrevButtonEnabled(true);
    } else {
        settings.setIsNextButtonEnabled(true);
        settings.setIsPrevButtonEnabled(true);
    }
}

void PlayerListViewModel::fetchMovieInfo()
{
    LumoDoruduEndpoint::fetchMovieQualites request{d->titleId(), std::nullopt, std::nullopt};
    if (!d->isMovie) {
        request.seasonId = d->seasonViewModel ? d->seasonViewModel->season.idOrZero() : 0;
        const auto *episode = d->playingEpisode();
        request.key = episode ? episode->mediaKey() : QString();
    }
    const quint64 generation = ++d->generation;
    d->fetching = true;
    // The state is held until the reply, as the screen may be gone by then.
    NetworkEngine::request<MovieInfo>(request, [state = d, generation](Result<MovieInfo> result) {
        if (generation != state->generation)
            return;
        state->fetching = false;
        if (!result) {
            console::print(QStringLiteral("Media information failed: %1").arg(rawValue(result.error())));
            if (state->failure)
                state->failure(result.error());
            return;
        }
        state->movieInfo = std::make_shared<const MovieInfo>(std::move(result).value());
        if (state->completion)
            state->completion();
    });
}

void PlayerListViewModel::nextEpisode()
{
    if (d->isMovie || !d->seasonViewModel)
        return;
    const qint64 n = episodeCount();
    if (d->episodeIndex < n - 1) {
        ++d->episodeIndex;
        fetchMovieInfo();
        MovieManager::shared().setIsNextButtonEnabled(true);
        MovieManager::shared().setIsPrevButtonEnabled(true);
    }
    if (d->episodeIndex == n - 1)
        MovieManager::shared().setIsNextButtonEnabled(false);
}

void PlayerListViewModel::previousEpisode()
{
    if (d->isMovie || !d->seasonViewModel)
        return;
    const qint64 n = episodeCount();
    if (d->episodeIndex >= 1 && d->episodeIndex < n) {
        --d->episodeIndex;
        fetchMovieInfo();
        MovieManager::shared().setIsNextButtonEnabled(true);
        MovieManager::shared().setIsPrevButtonEnabled(true);
    }
    if (d->episodeIndex == 0)
        MovieManager::shared().setIsPrevButtonEnabled(false);
}

std::optional<PlayerViewModel> PlayerListViewModel::makePlayerViewModel(qint64 qualityIndex) const
{
    if (!d->movieInfo || !d->movieInfo->data || d->movieInfo->data->empty())
        return std::nullopt;
    const std::vector<MovieInfo::MovieData> &list = *d->movieInfo->data;
    // A remembered index may be beyond a shorter list of the next episode: the nearest one plays.
    const qint64 index = std::clamp<qint64>(qualityIndex, 0, qint64(list.size()) - 1);
    PlayerViewModel out;
    out.quality = list[size_t(qint64(list.size()) - 1 - index)];
    const qint64 id = d->titleId();
    if (d->movieViewModel) {
        const auto &movie = d->movieViewModel->movie;
        out.movieTitle = movie ? movie->title.value_or(QString()) : QString();
        if (id > 0)
            out.positionTitle = QStringLiteral("title:%1").arg(id);
    } else {
        const auto &season = d->seasonViewModel->season;
        const auto *episode = d->playingEpisode();
        const QString separator = QStringLiteral(" - ");
        out.movieTitle = (d->seasonViewModel->movie ? d->seasonViewModel->movie->title.value_or(QString()) : QString())
                         + separator + season.name() + separator + (episode ? episode->label() : QString());
        if (id > 0 && episode)
            out.positionTitle = QStringLiteral("title:%1:season:%2:%3").arg(id).arg(season.idOrZero()).arg(episode->mediaKey());
    }
    out.isMovie = d->isMovie;
    out.isFamilyModeEnabled = d->movieInfo->has_skip_count.value_or(0);
    out.isSkipIntroEnabled = d->movieInfo->skip_intro_count.value_or(0);
    return out;
}

} // namespace lumo

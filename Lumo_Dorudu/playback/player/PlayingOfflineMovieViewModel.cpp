#include "playback/player/PlayingOfflineMovieViewModel.h"

#include "core/network/ConsoleLog.h"
#include "platform/download/DocumentsFolder.h"
#include "playback/settings/MovieManager.h"

namespace lumo {

namespace {

QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

PlayingOfflineMovieViewModel::PlayingOfflineMovieViewModel(DownloadedMovie downloadedMovie,
                                                           std::optional<DownloadedEpoisode> selectedDownloadedEpisode)
    : m_downloadedMovie(std::move(downloadedMovie)), m_selected(std::move(selectedDownloadedEpisode))
{
}

QString PlayingOfflineMovieViewModel::localFileName() const
{
    return download::localPathOfField(m_selected ? m_selected->episodeURL : m_downloadedMovie.movieURL)
        .value_or(QString());
}

MovieInfoPtr PlayingOfflineMovieViewModel::movieInfo() const
{
    auto info = std::make_shared<MovieInfo>();
    std::vector<MovieInfo::MovieData> data;
    if (m_downloadedMovie.IsSeries) {
        for (const DownloadedEpoisode &episode : m_downloadedMovie.episodes)
            data.push_back({orEmpty(episode.episodeURL), orEmpty(episode.episodeSRTURL), orEmpty(episode.episodeVTTURL),
                            QString()});
    } else {
        data.push_back({orEmpty(m_downloadedMovie.movieURL), orEmpty(m_downloadedMovie.movieSRTURL),
                        orEmpty(m_downloadedMovie.movieVTTURL), QString()});
    }
    info->data = std::move(data);
    return info;
}

qint64 PlayingOfflineMovieViewModel::count() const
{
    return m_downloadedMovie.IsSeries ? qint64(m_downloadedMovie.episodes.size()) : 1;
}

PlayerViewModel PlayingOfflineMovieViewModel::playing(const MovieInfo::MovieData &entry, QString title,
                                                      bool isMovie) const
{
    PlayerViewModel out;
    out.quality = entry;
    out.movieTitle = std::move(title);
    out.isMovie = isMovie;
    return out;
}

std::optional<PlayerViewModel> PlayingOfflineMovieViewModel::makePlayerViewModel(qint64 qualityIndex)
{
    const MovieInfoPtr info = movieInfo();
    const std::vector<MovieInfo::MovieData> &list = info->qualities();
    if (list.empty())
        return std::nullopt;
    const QString separator = QStringLiteral(" - ");
    if (m_selected) {
        const QString wanted = orEmpty(m_selected->episodeURL);
        for (size_t k = 0; k < list.size(); ++k) {
            if (list[k].url.value_or(QString()) != wanted)
                continue;
            m_episodeIndex = qint64(k);
            updateNextPrevButtonsState();
            return playing(list[k],
                           orEmpty(m_downloadedMovie.movieTitle) + separator + orEmpty(m_downloadedMovie.seasonTitle)
                               + separator + orEmpty(m_selected->episodeTitle),
                           false);
        }
        return std::nullopt;
    }
    // A film has no neighbours; whatever an earlier title left in the keys must not show here.
    updateNextPrevButtonsState();
    const qint64 index = std::clamp<qint64>(qualityIndex, 0, qint64(list.size()) - 1);
    return playing(list[size_t(qint64(list.size()) - 1 - index)], orEmpty(m_downloadedMovie.movieTitle), true);
}

std::optional<PlayerViewModel> PlayingOfflineMovieViewModel::makePlayerViewModelForCurrentEpisode() const
{
    const MovieInfoPtr info = movieInfo();
    const std::vector<MovieInfo::MovieData> &list = info->qualities();
    if (list.empty() || m_episodeIndex < 0 || m_episodeIndex >= qint64(list.size()))
        return std::nullopt;
    // A film stays a film when it is built again (Try Again), never an episode "E1".
    if (!m_downloadedMovie.IsSeries)
        return playing(list.front(), orEmpty(m_downloadedMovie.movieTitle), true);
    const QString separator = QStringLiteral(" - ");
    return playing(list[size_t(m_episodeIndex)],
                   orEmpty(m_downloadedMovie.movieTitle) + separator + orEmpty(m_downloadedMovie.seasonTitle) + separator
                       + QStringLiteral("E%1").arg(m_episodeIndex + 1),
                   false);
}

void PlayingOfflineMovieViewModel::updateNextPrevButtonsState() const
{
    MovieManager &settings = MovieManager::shared();
    if (!m_downloadedMovie.IsSeries) {
        settings.setIsNextButtonEnabled(false);
        settings.setIsPrevButtonEnabled(false);
        return;
    }
    settings.setIsNextButtonEnabled(m_episodeIndex < count() - 1);
    settings.setIsPrevButtonEnabled(m_episodeIndex > 0);
}

void PlayingOfflineMovieViewModel::nextEpisode()
{
    if (!m_downloadedMovie.IsSeries)
        return;
    const qint64 n = count();
    if (m_episodeIndex < n - 1) {
        ++m_episodeIndex;
        console::print(QStringLiteral("%1 %2").arg(n - 1).arg(m_episodeIndex));
        MovieManager::shared().setIsNextButtonEnabled(true);
        MovieManager::shared().setIsPrevButtonEnabled(true);
    }
    if (m_episodeIndex == n - 1)
        MovieManager::shared().setIsNextButtonEnabled(false);
}

void PlayingOfflineMovieViewModel::previousEpisode()
{
    if (!m_downloadedMovie.IsSeries)
        return;
    if (m_episodeIndex > 0 && m_episodeIndex < count()) {
        --m_episodeIndex;
        MovieManager::shared().setIsNextButtonEnabled(true);
        MovieManager::shared().setIsPrevButtonEnabled(true);
    }
    if (m_episodeIndex == 0)
        MovieManager::shared().setIsPrevButtonEnabled(false);
}

} // namespace lumo

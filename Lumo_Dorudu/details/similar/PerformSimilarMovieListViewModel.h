#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/grid/PosterGrid.h"
#include "catalogue/SimilarMovie.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <optional>
#include <vector>

namespace lumo {

/// Marks the first title with this id in `titles` as a favourite or not; no match changes nothing.
void setFavouriteFlag(std::vector<SimilarMovie> &titles, qint64 id, bool isFavourite);

/// The similar titles of one title, for the full grid; a received list is appended to what is held.
struct PerformSimilarMovieListViewModel : PosterGridSource {
    std::vector<SimilarMovie> data;
    qint64 movieId = 0;

    /// Marks the first title with this id as a favourite or not.
    void setFavourite(qint64 id, bool isFavourite) { setFavouriteFlag(data, id, isFavourite); }
    /// Appends a received list; a failure leaves the list and is handed back.
    std::optional<NetworkError> appendFetchedSimilarMovies(const Result<std::vector<SimilarMovie>> &reply);

    int numberOfTitles() const override { return int(data.size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override;
};

/// One similar title as a poster cell shows it.
class SimilarMovieViewModel : public MovieCellProtocol {
public:
    explicit SimilarMovieViewModel(SimilarMovie movie) : m_movie(std::move(movie)) {}

    bool isFavorite() const override { return m_movie.isFavourite(); }
    std::optional<QUrl> posterURL() const override { return posterAddress(m_movie.posterAddress()); }
    bool isLabelHidden() const override { return !m_movie.badge(); }
    QString labelText() const override { return m_movie.badge().value_or(QString()); }
    qint64 movieId() const override { return m_movie.idOrZero(); }

private:
    SimilarMovie m_movie;
};

} // namespace lumo

#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "catalogue/SimilarMovie.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <optional>
#include <vector>

namespace lumo {

/// The similar titles of one title, for the full grid.
struct PerformSimilarMovieListViewModel {
    std::vector<SimilarMovie> data;
    qint64 movieId = 0;

    /// Marks the first title with this id as a favourite or not.
    void setFavourite(qint64 id, bool isFavourite);
    /// Appends a received list; a failure leaves the list and is handed back.
    std::optional<NetworkError> appendFetchedSimilarMovies(const Result<std::vector<SimilarMovie>> &reply);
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

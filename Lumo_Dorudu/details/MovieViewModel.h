#pragma once

#include "catalogue/Movie.h"
#include "catalogue/SimilarMovie.h"

#include <optional>
#include <vector>

namespace lumo {

/// The similar titles shown on a details page.
struct SimilarMovieListViewModel {
    std::vector<SimilarMovie> data;
};

/// One title as the details, playback and download screens share it. Screens that open a title
/// by id set only `movieIdParameter`; the details screen fetches the rest.
struct MovieViewModel {
    qint64 movieIdParameter = 0;
    std::optional<Movie> movie;
    std::optional<SimilarMovieListViewModel> similarMovieListViewModel;
};

} // namespace lumo

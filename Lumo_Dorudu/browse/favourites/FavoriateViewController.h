#pragma once

#include "shell/base/RouterProtocols.h"
#include "catalogue/Movie.h"
#include "core/user/LanguageManager.h"

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// One media type's titles, page by page.
struct FavoriateListViewModel {
    std::vector<Movie> movies;
    qint64 favoriateMoviesPageNumber = 1;
    qint64 favoriateSeriesPageNumber = 1;
    MediaType mediaType = MediaType::movies;
};

/// One page (films or series) of viewer's favourites.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class FavoriateViewController : public ParentViewController {
public:
    explicit FavoriateViewController(FavoriateListViewModel viewModel, QObject *parent = nullptr)
        : ParentViewController(parent), viewModel(std::move(viewModel))
    {
        setObjectName(QStringLiteral("FavoriateViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    FavoriateListViewModel viewModel;
};

} // namespace lumo

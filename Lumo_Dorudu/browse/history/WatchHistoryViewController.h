#pragma once

#include "shell/base/RouterProtocols.h"
#include "catalogue/Movie.h"
#include "core/user/LanguageManager.h"

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// One media type's titles, page by page.
struct WatchHistoryListViewModel {
    std::vector<Movie> movies;
    qint64 watchHistoryMoviepageNumber = 1;
    qint64 watchHistorySeriespageNumber = 1;
    MediaType mediaType = MediaType::movies;
};

/// One page (films or series) of viewer's watch history.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class WatchHistoryViewController : public ParentViewController {
public:
    explicit WatchHistoryViewController(WatchHistoryListViewModel viewModel, QObject *parent = nullptr)
        : ParentViewController(parent), viewModel(std::move(viewModel))
    {
        setObjectName(QStringLiteral("WatchHistoryViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    WatchHistoryListViewModel viewModel;
};

} // namespace lumo

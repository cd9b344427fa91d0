#pragma once

#include "shell/base/RouterProtocols.h"
#include "details/similar/PerformSimilarMovieListViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The full grid of a title's similar titles.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class SimilarMovieViewController : public ParentViewController {
public:
    explicit SimilarMovieViewController(PerformSimilarMovieListViewModel performSimilarMovieListViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), performSimilarMovieListViewModel(std::move(performSimilarMovieListViewModel))
    {
        setObjectName(QStringLiteral("SimilarMovieViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    PerformSimilarMovieListViewModel performSimilarMovieListViewModel;
};

} // namespace lumo

#pragma once

#include "shell/base/RouterProtocols.h"
#include "details/MovieViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The details page of one title.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class MovieDetailsViewController : public ParentViewController {
public:
    explicit MovieDetailsViewController(MovieViewModel movieViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), movieViewModel(std::move(movieViewModel))
    {
        setObjectName(QStringLiteral("MovieDetailsViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    MovieViewModel movieViewModel;
};

} // namespace lumo

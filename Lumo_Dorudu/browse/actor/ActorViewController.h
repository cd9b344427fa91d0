#pragma once

#include "shell/base/RouterProtocols.h"
#include "catalogue/Movie.h"

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// An actor's titles.
struct ActorMovieListViewModel {
    std::vector<Movie> data;
    qint64 pageNumber = 1;
    QString actorName;
};

/// The titles of one actor.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class ActorViewController : public ParentViewController {
public:
    explicit ActorViewController(ActorMovieListViewModel actorListViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), actorListViewModel(std::move(actorListViewModel))
    {
        setObjectName(QStringLiteral("ActorViewController"));
    }

    /// The opener; told when a genre, an actor or a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    ActorMovieListViewModel actorListViewModel;
};

} // namespace lumo

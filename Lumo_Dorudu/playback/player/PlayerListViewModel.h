#pragma once

#include "details/MovieViewModel.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// What the player is asked to play: a film, or an episode by its season and key.
struct PlayerListViewModel {
    MovieViewModel movieViewModel;
    std::optional<qint64> seasonId;
    /// The episode's "title", the key of its media information.
    std::optional<QString> key;
};

/// A downloaded title played from the documents folder.
struct PlayingOfflineMovieViewModel {
    QString localFileName;
    QString title;
};

} // namespace lumo

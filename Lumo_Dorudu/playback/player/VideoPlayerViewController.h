#pragma once

#include "playback/player/PlayerListViewModel.h"

#include <optional>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The player screen.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class VideoPlayerViewController : public ParentViewController {
public:
    explicit VideoPlayerViewController(PlayerListViewModel playerListViewModel, std::optional<PlayingOfflineMovieViewModel> playingOfflineMovieViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), playerListViewModel(std::move(playerListViewModel)), playingOfflineMovieViewModel(std::move(playingOfflineMovieViewModel))
    {
        setObjectName(QStringLiteral("VideoPlayerViewController"));
    }

    PlayerListViewModel playerListViewModel;
    std::optional<PlayingOfflineMovieViewModel> playingOfflineMovieViewModel;
};

} // namespace lumo

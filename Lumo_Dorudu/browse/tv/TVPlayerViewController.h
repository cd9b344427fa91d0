#pragma once

#include "browse/tv/ChannelViewModel.h"

#include <QtCore/QUrl>

#include <optional>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// Plays one live channel.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class TVPlayerViewController : public ParentViewController {
public:
    explicit TVPlayerViewController(ChannelViewModel channelViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), channelViewModel(std::move(channelViewModel))
    {
        setObjectName(QStringLiteral("TVPlayerViewController"));
        startPlaying(this->channelViewModel);
    }

    ChannelViewModel channelViewModel;
    /// The address being played; nothing when the channel has no valid address.
    std::optional<QUrl> playingAddress;

    /// Plays the channel's address; a channel without a valid address shows no video.
    void startPlaying(const ChannelViewModel &channel)
    {
        const QUrl url(channel.channel.channelLink.value_or(QString()), QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty())
            return;
        playingAddress = url;
    }
};

} // namespace lumo

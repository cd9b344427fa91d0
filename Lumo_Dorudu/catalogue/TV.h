#pragma once

// Live-TV groups and their channels. The channel-list reply is a JSON array of groups.
// Groups are plain values here; a screen that wants its pages to share one group
// holds it as std::shared_ptr<const TV>.

#include "core/json/JsonDecode.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>
#include <vector>

namespace lumo {

struct TV {
    /// One channel; identified only by its position in its group.
    struct Channels {
        std::optional<qint64> id;
        std::optional<QString> title;
        std::optional<qint64> ispaid;
        std::optional<QString> channelLink;
        std::optional<QString> channelImage;
        std::optional<QString> channelImage3x;

        static Channels decode(json::Reader &r);
        QString caption() const { return title.value_or(QString()); }
        /// The tile's image: only "channelImage3x" is shown.
        QString imageAddress() const { return channelImage3x.value_or(QString()); }
        /// The live stream to play; nullopt when "channelLink" is absent or not a usable address.
        std::optional<QUrl> streamUrl() const;
    };

    std::optional<QString> title;
    std::optional<std::vector<Channels>> channels;

    static TV decode(json::Reader &r);
    /// The text of the group's tab.
    QString tabTitle() const { return title.value_or(QString()); }
    const std::vector<Channels> &channelList() const;
};

} // namespace lumo

#pragma once

#include "core/json/JsonDecode.h"
#include "core/network/NetworkError.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace lumo {

class ParentViewController;

/// One media file of a title or episode as the download menu offers it.
struct MediaQuality {
    std::optional<QString> url;
    std::optional<QString> type;

    static MediaQuality decode(json::Reader &r);
};

/// Asks for the media files of a film (no season, no key) or an episode; `completion` gets the
/// list (empty when the reply has none) or nothing when the request failed.
void fetchMediaQualities(qint64 id, std::optional<qint64> seasonId, std::optional<QString> key,
                         std::function<void(std::optional<std::vector<MediaQuality>>)> completion);

/// The quality menu of a download: one entry per media file, titled by its quality, popping up
/// next to `anchor`. Choosing one runs `chosen` with it.
void presentQualityMenu(const std::vector<MediaQuality> &qualities, QWidget *anchor,
                        std::function<void(const MediaQuality &)> chosen);

/// Tells the viewer, on `screen`, that downloads cannot start yet.
void showDownloadsUnavailable(ParentViewController *screen);

} // namespace lumo

#pragma once

#include "platform/download/BackgroundDownloadManager.h"

#include <QtGui/QColor>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

/// One run of a styled text: its characters and, when set, their colour.
struct StyledRun {
    QString text;
    std::optional<QColor> foreground;
};
using StyledText = std::vector<StyledRun>;

/// The runs' characters joined.
QString plainText(const StyledText &text);
/// The runs as rich text for a label.
QString styledHtml(const StyledText &text);

/// The texts one progress report gives a running-download row. Numbers always use a full stop.
struct DownloadProgressTexts {
    /// "1.25 GB"; absent until the total size is known.
    std::optional<QString> totalSize;
    /// "1.50 MB/sec"; absent until the speed is known.
    std::optional<QString> speed;
    /// "300.00 MB / 1.25 GB"; absent until the downloaded size is known.
    std::optional<QString> downloadedOfTotal;
    /// "24": the progress in whole percent, without a sign.
    QString percentage;
    /// "1 Hours 5 Min " / "42 sec"; empty while unknown.
    QString remainingTime;
    /// The total size, " | " and the downloaded text in pink, then "\nTime left " and the time.
    StyledText summary;
};

DownloadProgressTexts downloadProgressTexts(const download::TaskProgress &progress);

} // namespace lumo

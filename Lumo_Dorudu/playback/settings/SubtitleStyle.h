#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>

namespace lumo {

/// How subtitles look: the player's subtitle label and the settings' preview both draw with it,
/// so the preview shows what the player will.
struct SubtitleStyle {
    /// Screen points, within the sizes a viewer can choose.
    double fontSize = 24;
    /// Absent until the viewer picks one: the drawer keeps its own default.
    std::optional<QColor> foreground;
    std::optional<QColor> background;

    /// The stored style. A size outside 12–32 is brought inside (a size that is not a number
    /// reads as the default); a colour text that is not hexadecimal reads as opaque black.
    static SubtitleStyle stored();
    /// `base` at this style's size.
    QFont font(QFont base) const;
    /// `size` brought within the sizes a viewer can choose; not a number gives the default.
    static double clampedFontSize(double size);
};

} // namespace lumo

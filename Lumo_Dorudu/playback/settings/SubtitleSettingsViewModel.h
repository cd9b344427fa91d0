#pragma once

#include "playback/settings/SubtitleStyle.h"

#include <QtCore/QString>
#include <QtGui/QColor>

namespace lumo {

/// What the subtitle style settings ask of their model. Every change is stored at once.
class SubtitleSettingsViewModelType {
public:
    virtual ~SubtitleSettingsViewModelType() = default;

    /// The stored look, for the preview.
    virtual SubtitleStyle style() const = 0;
    /// The localised "Font size: " and the stored size as the shortest decimal text that still
    /// shows a fraction ("24.0", "24.5").
    virtual QString fontSizeText() const = 0;
    /// Stores `points` brought within the choosable sizes.
    virtual void setFontSize(double points) = 0;
    /// Store the colour as "#rrggbb": the player always draws a picked colour opaque.
    virtual void setForegroundColor(const QColor &color) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
};

/// The subtitle look over the shared player preferences.
class SubtitleSettingsViewModel : public SubtitleSettingsViewModelType {
public:
    SubtitleStyle style() const override;
    QString fontSizeText() const override;
    void setFontSize(double points) override;
    void setForegroundColor(const QColor &color) override;
    void setBackgroundColor(const QColor &color) override;

    /// `points` as "24.0": the shortest text that reads back as the same number, with ".0"
    /// added to a whole number.
    static QString pointsText(double points);
};

} // namespace lumo

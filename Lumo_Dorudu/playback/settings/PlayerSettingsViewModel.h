#pragma once

#include "playback/settings/MovieManager.h"

#include <QtCore/QStringList>

namespace lumo {

/// What the player-settings screen asks about the default quality.
class PlayerSettingsViewModelType {
public:
    virtual ~PlayerSettingsViewModelType() = default;

    /// The texts of the quality preference in case order: "High", "Low".
    virtual QStringList qualityTexts() const = 0;
    /// The choice's items, localised and listed low first: index 0 is low, index 1 high.
    virtual QStringList qualityItems() const = 0;
    /// The item of the stored preference: 1 when it is high, else 0.
    virtual int storedQualityIndex() const = 0;
    /// Stores the item at `index` (0 low, any other high) as the default and marks it as the one
    /// a new player starts with.
    virtual void saveQuality(int index) = 0;
};

/// The default-quality choice over the shared player preferences.
class PlayerSettingsViewModel : public PlayerSettingsViewModelType {
public:
    QStringList qualityTexts() const override;
    QStringList qualityItems() const override;
    int storedQualityIndex() const override;
    void saveQuality(int index) override;
};

} // namespace lumo

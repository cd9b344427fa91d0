#pragma once

#include "playback/settings/SubtitleSettingsViewModel.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace lumo {

class LumoDoruduBoldLabel;

namespace ui {
class ColorSlider;
class Stepper;
} // namespace ui

/// The subtitle look of the player settings: a sample text drawn as the player will draw
/// subtitles, a stepper for the size and two colour sliders, for the text and its background.
/// Every change is stored at once and used by the next player that opens.
class SubtitleSettingsView : public QWidget {
    Q_OBJECT

public:
    explicit SubtitleSettingsView(std::unique_ptr<SubtitleSettingsViewModelType> viewModel = nullptr,
                                  QWidget *parent = nullptr);
    ~SubtitleSettingsView() override;

    LumoDoruduBoldLabel *previewLabel() const { return m_previewLabel; }
    LumoDoruduBoldLabel *fontSizeLabel() const { return m_fontSizeLabel; }
    LumoDoruduBoldLabel *foregroundColorLabel() const { return m_foregroundColorLabel; }
    ui::ColorSlider *foregroundColorSlider() const { return m_foregroundColorSlider; }
    LumoDoruduBoldLabel *backgroundColorLabel() const { return m_backgroundColorLabel; }
    ui::ColorSlider *backgroundColorSlider() const { return m_backgroundColorSlider; }
    ui::Stepper *fontSizeStepper() const { return m_fontSizeStepper; }

    void handleStepperValue(double value);
    void handleForegroundColor(const QColor &color);
    void handleBackgroundColor(const QColor &color);

private:
    /// The preview and the size text from the stored look.
    void restyle();

    std::unique_ptr<SubtitleSettingsViewModelType> m_viewModel;
    LumoDoruduBoldLabel *m_previewLabel;
    LumoDoruduBoldLabel *m_fontSizeLabel;
    LumoDoruduBoldLabel *m_foregroundColorLabel;
    ui::ColorSlider *m_foregroundColorSlider;
    LumoDoruduBoldLabel *m_backgroundColorLabel;
    ui::ColorSlider *m_backgroundColorSlider;
    ui::Stepper *m_fontSizeStepper;
};

} // namespace lumo

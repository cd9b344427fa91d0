#pragma once

#include "shell/widgets/LumoDoruduButton.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

namespace lumo {

class MediaPlayer;

/// Our controls over the video: close and title, cast, subtitles and settings at the top; the
/// skip-intro button; the progress row, subtitle size, previous / play / next and −10 s / +10 s /
/// family mode at the bottom; and the subtitle label. Media controls read left to right in every
/// language. The player view binds the buttons.
class CustomControlView : public QWidget {
    Q_OBJECT
public:
    explicit CustomControlView(QWidget *parent = nullptr);

    LumoDoruduButtonWithIcon *minusFontSizeButton;
    LumoDoruduButtonWithIcon *plusFontSizeButton;
    LumoDoruduButtonWithIcon *playLumoDoruduButton;
    LumoDoruduButtonWithIcon *nextButton;
    LumoDoruduButtonWithIcon *prevButton;
    LumoDoruduButtonWithIcon *scissorButton;
    LumoDoruduButtonWithIcon *minus10SecondsButton;
    LumoDoruduButtonWithIcon *plus10SecondsButton;
    LumoDoruduButtonWithIcon *closeButton;
    LumoDoruduButtonWithIcon *subTitleButton;
    LumoDoruduButtonWithIcon *settingsButton;
    LumoDoruduButtonWithIcon *castButton;
    LumoDoruduButtonWithIcon *expandButton;
    QLabel *titleMovie;
    LumoDoruduButton *skipIntroButton;
    QLabel *subtitleLabel;
    QSlider *timeSlider;
    QLabel *currentTimeLabel;
    QLabel *totalTimeLabel;

    /// Subtitles on or off (stored, tinted, label shown or hidden).
    void toggleSubtitle();
    void increaseSubtitleFontSize();
    void decreaseSubtitleFontSize();
    void togglePlayPause(MediaPlayer &player);
    void toggleVideoGravity(MediaPlayer &player);

    /// The cue shown now; empty hides the label.
    void setSubtitleText(const QString &text);
    /// Position and length for the progress row (the slider is left alone while dragged).
    void setTimes(double position, double duration);
    /// The play button's image for `playing`.
    void showPlaying(bool playing);
    /// Reads the stored subtitle size, colours and on/off flag.
    void applySubtitleStyle();
    /// Whether the picture fills the screen.
    bool isFilling() const { return m_filling; }

signals:
    /// The viewer let go of the progress slider at `seconds`.
    void seekRequested(double seconds);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutControls();
    void updateSubtitleVisibility();
    /// Stores the drawn subtitle size moved by `points`, within the choosable sizes.
    void stepSubtitleFontSize(int points);

    QWidget *m_bottomBar;
    QWidget *m_topBar;
    QString m_subtitleText;
    double m_duration = 0;
    bool m_filling = false;
};

/// "m:ss", or "h:mm:ss" from an hour on; "0:00" for times that are not numbers.
QString playerTimeText(double seconds);

} // namespace lumo

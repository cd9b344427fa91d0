#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace lumo {

class MediaPlayer;

/// Paints a MediaPlayer's frames, drawn by the player at this widget's size in device pixels.
/// Overlays (controls, subtitles) are children placed on top.
class VideoWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoWidget(QWidget *parent = nullptr);

    /// Shows `player`'s frames (not owned); nullptr shows black.
    void setPlayer(MediaPlayer *player);
    MediaPlayer *player() const { return player_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateFrameSize();

    QPointer<MediaPlayer> player_;
    QMetaObject::Connection frameConnection_;
};

} // namespace lumo

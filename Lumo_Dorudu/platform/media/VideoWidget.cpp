#include "platform/media/VideoWidget.h"

#include "platform/media/MediaPlayer.h"

#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>

namespace lumo {

VideoWidget::VideoWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoWidget"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoWidget::setPlayer(MediaPlayer *player)
{
    if (player == player_)
        return;
    disconnect(frameConnection_);
    player_ = player;
    if (player_) {
        frameConnection_ = connect(player_, &MediaPlayer::frameChanged, this, qOverload<>(&QWidget::update));
        updateFrameSize();
    }
    update();
}

void VideoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!player_)
        return;
    const QImage frame = player_->currentFrame();
    if (frame.isNull())
        return;
    // The player draws at our size; while a resize is on its way the older frame is fitted.
    const QSizeF logical = QSizeF(frame.size()) / devicePixelRatioF();
    const QSizeF fitted = logical.scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}

void VideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFrameSize();
}

void VideoWidget::updateFrameSize()
{
    if (player_)
        player_->setFrameSize(size() * devicePixelRatioF());
}

} // namespace lumo

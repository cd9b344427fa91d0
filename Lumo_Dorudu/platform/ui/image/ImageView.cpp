/*
 * Paints one image into the widget, scaled by the content mode: stretched over the whole widget,
 * fitted inside it, or filling it and cropped, centred in both fitting modes. Each setter stores
 * its value and schedules a repaint.
 */
#include "platform/ui/image/ImageView.h"

#include <QtGui/QPainter>

namespace lumo::ui {

ImageView::ImageView(QWidget *parent) : QWidget(parent) {}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QSize ImageView::sizeHint() const
{
    // Without an image the hint is 100×160. With one, it is the image's size in logical points, so
    // a 200×320 image at ratio 2 asks for 100×160.
    return m_image.isNull() ? QSize(100, 160) : m_image.deviceIndependentSize().toSize();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = m_image.size();
    QRectF target = rect();
    if (m_mode != ContentMode::ScaleToFill) {
        const QSizeF scaled = source.scaled(size(),
            m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }
    // An AspectFill image overflows one axis, and the clip keeps that overflow inside the widget.
    painter.setClipRect(rect());
    painter.drawImage(target, m_image);
}

} // namespace lumo::ui

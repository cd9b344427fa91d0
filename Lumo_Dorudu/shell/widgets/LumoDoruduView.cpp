/*
 * Provides two rounded widgets built on the WidgetStyle helpers: an image view with a background
 * colour, and a plain coloured container. Both rebuild their clipping mask from the current size
 * on every resize. The container paints its own rounded fill.
 */
#include "shell/widgets/LumoDoruduView.h"

#include "shell/widgets/InitialVisibility.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QPainter>

namespace lumo {

LumoDoruduImageView::LumoDoruduImageView(AppColor color, const QImage &image, const QRect &frame,
                                         double cornerRadius, QWidget *parent)
    : ui::ImageView(parent)
    , m_radius(cornerRadius)
{
    setGeometry(frame);
    setImage(image);
    setBackgroundColor(appColor(color));
}

void LumoDoruduImageView::resizeEvent(QResizeEvent *event)
{
    ui::ImageView::resizeEvent(event);
    updateRoundedMask(this, m_radius, true);
}

// Alpha is folded into the colour once, here. setBackgroundColor replaces the whole colour and
// does not reapply it.
LumoDoruduView::LumoDoruduView(AppColor color, bool isHidden, const QRect &frame, double cornerRadius, double alpha,
                               QWidget *parent)
    : QWidget(parent)
    , m_background(withAlpha(appColor(color), alpha))
    , m_radius(cornerRadius)
{
    setGeometry(frame);
    setInitiallyHidden(this, isHidden);
}

void LumoDoruduView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    // Only the fill changes, so a repaint is enough and the mask stays as it is.
    update();
}

void LumoDoruduView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A colour with alpha 0 draws nothing, because paintRoundedBackground returns early for it.
    paintRoundedBackground(this, painter, m_background, m_radius);
}

void LumoDoruduView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRoundedMask(this, m_radius, true);
}

} // namespace lumo

#include "shell/widgets/LumoDoruduButton.h"

#include "platform/ui/assets/Assets.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/InitialVisibility.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtGui/QTransform>

namespace lumo {

LumoDoruduButton::LumoDoruduButton(const QString &title, AppColor titleColor, AppColor backgroundColor,
                                   bool clipsToBounds, bool isHidden, bool compactInsets, const QRect &frame,
                                   double fontSize, double cornerRadius, int inset, QWidget *parent)
    : QAbstractButton(parent)
    , m_titleColor(appColor(titleColor))
    , m_background(appColor(backgroundColor))
    , m_radius(cornerRadius)
    , m_clips(clipsToBounds)
    , m_insets(insetsFor(compactInsets, inset))
{
    setGeometry(frame);
    setFont(themeFont(fontNameFor(QString::fromLatin1(fonts::kRegular)), scaledFontSize(fontSize)));
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setInitiallyHidden(this, isHidden);
}

QMargins LumoDoruduButton::insetsFor(bool compactInsets, int inset)
{
    if (compactInsets)
        return QMargins(inset, 0, inset, theme::kCompactButtonBottomInset);
    return QMargins(inset, inset, inset, inset);
}

void LumoDoruduButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void LumoDoruduButton::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QSize LumoDoruduButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return text.grownBy(m_insets);
}

QSize LumoDoruduButton::minimumSizeHint() const
{
    return sizeHint();
}

void LumoDoruduButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundedBackground(this, painter, m_background, m_radius);
    QColor title = m_titleColor;
    if (isDown())
        title.setAlphaF(title.alphaF() * 0.5f);
    painter.setPen(title);
    painter.setFont(font());
    const QRect area = rect().marginsRemoved(m_insets);
    // The title reads in its own script's direction: "Try Again!" keeps its "!" at the end in a
    // mirrored layout.
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(QRectF(area), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()), option);
}

void LumoDoruduButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    updateRoundedMask(this, m_radius, m_clips);
}

LumoDoruduButtonWithIcon::LumoDoruduButtonWithIcon(AppColor tintColor, AppColor backgroundColor,
                                                   const QString &imageName, bool clipsToBounds, bool isHidden,
                                                   const QRect &frame, double cornerRadius, QWidget *parent)
    : QAbstractButton(parent)
    , m_tint(appColor(tintColor))
    , m_background(appColor(backgroundColor))
    , m_radius(cornerRadius)
    , m_clips(clipsToBounds)
    , m_imageScale(byIdiom(1.0, theme::kTabletIconScale))
{
    setGeometry(frame);
    setIcon(ui::namedIcon(imageName));
    setCursor(Qt::PointingHandCursor);
    setInitiallyHidden(this, isHidden);
}

void LumoDoruduButtonWithIcon::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void LumoDoruduButtonWithIcon::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void LumoDoruduButtonWithIcon::setTurnedHalf(bool turned)
{
    m_halfTurn = turned;
    update();
}

QImage LumoDoruduButtonWithIcon::renderedImage(QSize size) const
{
    if (icon().isNull() || size.isEmpty())
        return {};
    const int side = qMin(size.width(), size.height());
    const QImage image = tintedTemplate(icon().pixmap(QSize(side, side)).toImage(), m_tint);
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // A half turn maps pixels exactly; only the tablet's enlargement needs smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_imageScale != 1.0);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(m_imageScale, m_imageScale);
    if (m_halfTurn)
        painter.rotate(180);
    painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    return out;
}

QSize LumoDoruduButtonWithIcon::sizeHint() const
{
    return {30, 30};
}

void LumoDoruduButtonWithIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundedBackground(this, painter, m_background, m_radius);
    if (isDown())
        painter.setOpacity(0.5);
    painter.drawImage(QPoint(0, 0), renderedImage(size()));
}

void LumoDoruduButtonWithIcon::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    updateRoundedMask(this, m_radius, m_clips);
}

} // namespace lumo

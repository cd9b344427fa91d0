#include "platform/ui/components/ColorSlider.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace lumo::ui {

namespace {

// The track, in slider values: white, then one value per half degree of hue, then black.
constexpr int kWhiteEnd = 40;
constexpr int kHueSteps = 720;
constexpr int kBlackStart = kWhiteEnd + kHueSteps;
static_assert(kBlackStart + kWhiteEnd == ColorSlider::kSteps, "the white and black ends are as long");
constexpr int kTrackHeight = 8;
constexpr int kThumbDiameter = 22;
// Below this saturation a colour counts as a grey and goes to one of the ends.
constexpr double kGreySaturation = 0.2;

/// The hue at `degrees`, at full strength, in the 8-bit steps a stored colour has.
QColor hueColor(double degrees)
{
    return QColor(QColor::fromHsvF(float(std::clamp(degrees, 0.0, 359.5) / 360.0), 1.0f, 1.0f).rgb());
}

} // namespace

ColorSlider::ColorSlider(QWidget *parent) : QAbstractSlider(parent)
{
    setOrientation(Qt::Horizontal);
    setRange(0, kSteps);
    setSingleStep(kSteps / 100);
    setPageStep(kSteps / 10);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTracking(true);
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (!m_settingFromCode)
            emit colorChanged(color());
        update();
    });
}

QColor ColorSlider::colorAt(int value)
{
    if (value < kWhiteEnd)
        return Qt::white;
    if (value >= kBlackStart)
        return Qt::black;
    return hueColor((value - kWhiteEnd) * 360.0 / kHueSteps);
}

int ColorSlider::valueFor(const QColor &color)
{
    const QColor hsv = color.toHsv();
    if (!color.isValid() || hsv.hsvSaturationF() < kGreySaturation || hsv.hsvHueF() < 0)
        return color.isValid() && color.lightnessF() > 0.5 ? 0 : kSteps;
    const int steps = int(std::lround(hsv.hsvHueF() * kHueSteps));
    return kWhiteEnd + std::clamp(steps, 0, kHueSteps - 1);
}

void ColorSlider::setColor(const QColor &color)
{
    m_settingFromCode = true;
    setValue(valueFor(color));
    m_settingFromCode = false;
}

QSize ColorSlider::sizeHint() const { return {200, kThumbDiameter + 2}; }
QSize ColorSlider::minimumSizeHint() const { return {4 * kThumbDiameter, kThumbDiameter + 2}; }

QRectF ColorSlider::trackRect() const
{
    const double inset = kThumbDiameter / 2.0;
    return {inset, (height() - kTrackHeight) / 2.0, std::max(0.0, width() - 2 * inset), double(kTrackHeight)};
}

int ColorSlider::valueAtX(double x) const
{
    const QRectF track = trackRect();
    if (track.width() <= 0)
        return value();
    double f = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    if (isRightToLeft())
        f = 1 - f;
    return int(std::lround(f * kSteps));
}

void ColorSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setSliderDown(true);
    setValue(valueAtX(event->position().x()));
    event->accept();
}

void ColorSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    setValue(valueAtX(event->position().x()));
    event->accept();
}

void ColorSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (isSliderDown())
        setSliderDown(false);
    event->accept();
}

void ColorSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const bool rtl = isRightToLeft();
    QLinearGradient gradient(rtl ? track.topRight() : track.topLeft(), rtl ? track.topLeft() : track.topRight());
    const double end = double(kWhiteEnd) / kSteps;
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(end * 0.9, Qt::white);
    for (int k = 0; k <= 6; ++k)
        gradient.setColorAt(end + (1 - 2 * end) * k / 6.0, hueColor(std::min(359.5, k * 60.0)));
    gradient.setColorAt(1 - end * 0.9, Qt::black);
    gradient.setColorAt(1, Qt::black);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(gradient);
    p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);

    double f = value() / double(kSteps);
    if (rtl)
        f = 1 - f;
    const QPointF centre(track.left() + f * track.width(), height() / 2.0);
    const double r = kThumbDiameter / 2.0 - 1;
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(color());
    p.drawEllipse(centre, r - 3, r - 3);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, r + 0.5, r + 0.5);
    }
}

} // namespace lumo::ui

#include "platform/ui/components/Stepper.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace lumo::ui {

namespace {

constexpr int kWidth = 94;
constexpr int kHeight = 32;
constexpr double kCornerRadius = 8;
constexpr double kGlyphHalf = 7;
constexpr double kDisabledAlpha = 0.35;

/// One half of the stepper: a minus or a plus drawn in the stepper's tint.
class StepperHalf : public QAbstractButton {
public:
    StepperHalf(bool plus, const Stepper *owner, QWidget *parent) : QAbstractButton(parent), m_plus(plus), m_owner(owner)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAutoRepeat(true);
        setAutoRepeatDelay(500);
        setAutoRepeatInterval(120);
        setAccessibleName(plus ? QStringLiteral("+") : QStringLiteral("-"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = m_owner->tintColor();
        if (!isEnabled())
            tint.setAlphaF(tint.alphaF() * kDisabledAlpha);
        else if (isDown())
            tint.setAlphaF(tint.alphaF() * 0.6);
        p.setPen(QPen(tint, 2, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(rect()).center();
        p.drawLine(QPointF(c.x() - kGlyphHalf, c.y()), QPointF(c.x() + kGlyphHalf, c.y()));
        if (m_plus)
            p.drawLine(QPointF(c.x(), c.y() - kGlyphHalf), QPointF(c.x(), c.y() + kGlyphHalf));
    }

private:
    bool m_plus;
    const Stepper *m_owner;
};

} // namespace

Stepper::Stepper(QWidget *parent)
    : QWidget(parent), m_minus(new StepperHalf(false, this, this)), m_plus(new StepperHalf(true, this, this))
{
    // Minus then plus, left to right, as on a number line.
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_minus, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QAbstractButton::clicked, this, [this] { step(1); });
    updateButtons();
}

void Stepper::setValue(double value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    updateButtons();
}

void Stepper::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void Stepper::setStepValue(double step)
{
    if (step > 0)
        m_step = step;
    updateButtons();
}

void Stepper::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void Stepper::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
    m_minus->update();
    m_plus->update();
}

QSize Stepper::sizeHint() const { return {kWidth, kHeight}; }

void Stepper::step(int direction)
{
    const double next = std::clamp(m_value + direction * m_step, m_minimum, m_maximum);
    if (next == m_value)
        return;
    m_value = next;
    updateButtons();
    emit valueChanged(m_value);
}

void Stepper::updateButtons()
{
    m_minus->setEnabled(m_value > m_minimum);
    m_plus->setEnabled(m_value < m_maximum);
}

void Stepper::resizeEvent(QResizeEvent *)
{
    const int half = width() / 2;
    m_minus->setGeometry(0, 0, half, height());
    m_plus->setGeometry(half, 0, width() - half, height());
}

void Stepper::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    p.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    QColor divider = m_tint;
    divider.setAlphaF(divider.alphaF() * 0.5);
    p.setPen(QPen(divider, 1));
    const double x = width() / 2 + 0.5;
    p.drawLine(QPointF(x, height() * 0.25), QPointF(x, height() * 0.75));
}

} // namespace lumo::ui

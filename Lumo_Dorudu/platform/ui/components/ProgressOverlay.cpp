/*
 * Builds an overlay that covers a host and paints a rounded box behind an indicator and two
 * plain-text labels, plus the ProgressIndicator that draws a spinning arc, a check mark or a
 * cross. showIn reparents the overlay to its host and filters the host's events, so that
 * followHost keeps the overlay sized to the host and the box centred. The overlay fades in through
 * setFadeLevel, which adds an opacity effect only while the level is below 1. dismiss fades out,
 * hides the overlay and then runs its completion. The spinner's ticker runs only while the
 * indicator is indeterminate and visible.
 */
#include "platform/ui/components/ProgressOverlay.h"

#include "platform/ui/components/ComponentStyle.h"
#include "platform/queue/MainQueue.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace lumo::ui {
namespace {

// Box width bounds in pixels, applied by followHost.
constexpr int kBoxMinWidth = 140;
constexpr int kBoxMaxWidth = 260;
// Thirty ticks per second with a 12-degree step: one full turn takes 30 ticks, that is one second.
constexpr double kSpinInterval = 1.0 / 30.0;
constexpr int kSpinStep = 12;

QColor foregroundFor(ProgressOverlay::Style overlayStyle)
{
    return overlayStyle == ProgressOverlay::Style::Dark ? style::kOverlayDarkText : style::kOverlayLightText;
}

} // namespace

ProgressOverlay::ProgressOverlay(Style style, QWidget *parent)
    : QWidget(parent), m_style(style)
{
    setObjectName(QStringLiteral("progressOverlay"));
    setAttribute(Qt::WA_NoMousePropagation);
    // The overlay starts hidden and appears only through showIn.
    hide();

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("progressOverlayBox"));
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);

    const QColor foreground = foregroundFor(style);
    m_indicatorView = new ProgressIndicator(foreground, m_box);
    m_indicatorView->setObjectName(QStringLiteral("progressOverlayIndicator"));
    layout->addWidget(m_indicatorView, 0, Qt::AlignHCenter);

    // Both labels share this palette, so their text takes the style's foreground colour.
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::WindowText, foreground);
    // Error and success messages are often the service's own words: shown as typed.
    m_textLabel = new QLabel(m_box);
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setObjectName(QStringLiteral("progressOverlayText"));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setWordWrap(true);
    m_textLabel->setPalette(palette);
    QFont bold = m_textLabel->font();
    bold.setBold(true);
    m_textLabel->setFont(bold);
    layout->addWidget(m_textLabel);

    m_detailLabel = new QLabel(m_box);
    m_detailLabel->setTextFormat(Qt::PlainText);
    m_detailLabel->setObjectName(QStringLiteral("progressOverlayDetail"));
    m_detailLabel->setAlignment(Qt::AlignCenter);
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setPalette(palette);
    layout->addWidget(m_detailLabel);

    // The labels stay hidden until they are given non-empty text.
    m_textLabel->hide();
    m_detailLabel->hide();

}

void ProgressOverlay::setIndicator(Indicator indicator)
{
    m_indicator = indicator;
    // The view starts or stops its spinner according to the new indicator.
    m_indicatorView->setIndicator(indicator);
}

QString ProgressOverlay::text() const { return m_textLabel->text(); }

void ProgressOverlay::setText(const QString &text)
{
    m_textLabel->setText(text);
    // An empty text hides the label so the box loses that row; followHost then resizes the box.
    m_textLabel->setVisible(!text.isEmpty());
    followHost();
}

QString ProgressOverlay::detailText() const { return m_detailLabel->text(); }

void ProgressOverlay::setDetailText(const QString &text)
{
    m_detailLabel->setText(text);
    m_detailLabel->setVisible(!text.isEmpty());
    followHost();
}

void ProgressOverlay::setBlocksTouches(bool blocks)
{
    m_blocksTouches = blocks;
    // Letting touches through means being absent from hit testing altogether.
    setAttribute(Qt::WA_TransparentForMouseEvents, !blocks);
}

void ProgressOverlay::showIn(QWidget *host, bool animated)
{
    if (!host)
        return;
    // Moving to a new host removes the filter from the old one before reparenting; showing again
    // on the same host installs nothing twice.
    if (m_host != host) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        setParent(host);
        host->installEventFilter(this);
    }
    // This is set before the fade, so a pending dismissAfter sees the overlay as shown.
    m_shown = true;
    followHost();
    raise();
    show();
    if (animated) {
        // If a fade is running, for example a fade-out, the fade-in starts from the level reached
        // instead of jumping to 0.
        const double from = m_fade.isRunning() ? m_level : 0.0;
        m_fade.start(kFadeDuration, [this, from](double p) { setFadeLevel(from + (1.0 - from) * p); });
    } else {
        m_fade.stop();
        setFadeLevel(1.0);
    }
}

void ProgressOverlay::dismiss(bool animated, std::function<void()> completion)
{
    // This is cleared at once, so any dismissAfter timer still pending returns without acting.
    m_shown = false;
    auto finish = [this, completion = std::move(completion)] {
        hide();
        if (completion)
            completion();
    };
    // When unanimated or already hidden, the overlay hides at once; resetting the level to 1
    // removes the opacity effect so the next show is not faded.
    if (!animated || !isVisible()) {
        m_fade.stop();
        setFadeLevel(1.0);
        finish();
        return;
    }
    // The fade-out starts from the current level: from 0.6 it reaches 0 over the full
    // kFadeDuration.
    const double from = m_level;
    m_fade.start(kFadeDuration, [this, from](double p) { setFadeLevel(from * (1.0 - p)); },
        [this, finish] {
            // The full level is restored once hidden, so the effect is removed and a later
            // unanimated showIn appears fully opaque.
            setFadeLevel(1.0);
            finish();
        });
}

void ProgressOverlay::dismissAfter(double seconds, bool animated, std::function<void()> completion)
{
    // The overlay is the timer's context; the lambda is mutable so that the completion can be
    // moved into dismiss.
    runOnMainQueueAfter(seconds, [this, animated, completion = std::move(completion)]() mutable {
        if (!m_shown)
            return;
        dismiss(animated, std::move(completion));
    }, this);
}

void ProgressOverlay::setFadeLevel(double level)
{
    // The effect re-renders the whole overlay on every update (the spinner turns 30 times a
    // second), so it only exists while fading.
    m_level = level;
    if (level >= 1.0) {
        // Qt deletes the previously installed effect when the effect is replaced with null.
        setGraphicsEffect(nullptr);
        return;
    }
    // The existing effect is reused during a fade, so each step only changes its opacity.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setOpacity(level);
}

bool ProgressOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // A resize or a newly added child makes the overlay lay itself out again.
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        followHost();
        // Views added to the host later must not end up above the overlay.
        if (event->type() == QEvent::ChildAdded && isVisible())
            runOnMainQueue([self = QPointer<ProgressOverlay>(this)] { if (self && self->isVisible()) self->raise(); });
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::followHost()
{
    if (!m_host)
        return;
    // Parented to the host, so the host's rect covers all of it.
    setGeometry(m_host->rect());
    const QSize hint = m_box->sizeHint();
    // The box may be the host's width less 40, but never less than 140 or more than 260: with
    // width 200 the widest is 160, so a hint of 220 gives a box of 160.
    const int widest = std::min(kBoxMaxWidth, std::max(kBoxMinWidth, width() - 40));
    const int boxWidth = std::clamp(hint.width(), kBoxMinWidth, widest);
    // heightForWidth gives the height of the wrapped text at that width, and the size hint's
    // height is the minimum.
    const int boxHeight = std::max(m_box->heightForWidth(boxWidth), hint.height());
    m_box->setGeometry((width() - boxWidth) / 2, (height() - boxHeight) / 2, boxWidth, boxHeight);
}

void ProgressOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The box background is painted here, behind m_box, with rounded corners; the rest of the
    // overlay stays unpainted.
    box.addRoundedRect(m_box->geometry(), style::kOverlayCornerRadius, style::kOverlayCornerRadius);
    painter.fillPath(box, m_style == Style::Dark ? style::kOverlayDarkBox : style::kOverlayLightBox);
}

// Accepting presses and releases, together with WA_NoMousePropagation, keeps taps from reaching
// the host while touches are blocked.
void ProgressOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ProgressOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

ProgressIndicator::ProgressIndicator(QColor color, QWidget *parent)
    : QWidget(parent), m_color(std::move(color))
{
    // Fixed at the 44 by 44 size hint.
    setFixedSize(sizeHint());
}

void ProgressIndicator::setIndicator(ProgressOverlay::Indicator indicator)
{
    m_indicator = indicator;
    updateSpinning();
    update();
}

void ProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateSpinning();
}

void ProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateSpinning();
}

void ProgressIndicator::updateSpinning()
{
    // The show and hide events call this too, so the spinner never ticks while it is not visible.
    const bool spin = m_indicator == ProgressOverlay::Indicator::Indeterminate && isVisible();
    // A running ticker is not restarted, so the angle carries on from where it is.
    if (spin && !m_spin.isRunning()) {
        m_spin.start(kSpinInterval, [this] {
            // For example, 348 + 12 = 360 wraps back to 0.
            m_angle = (m_angle + kSpinStep) % 360;
            update();
        });
    } else if (!spin) {
        m_spin.stop();
    }
}

void ProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // The 6-pixel inset keeps the 4-pixel pen and its round caps inside the widget.
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
    switch (m_indicator) {
    case ProgressOverlay::Indicator::Indeterminate:
        // Qt angles run counter-clockwise in 1/16 degrees; a 270-degree arc turning clockwise.
        painter.drawArc(area, -m_angle * 16, 270 * 16);
        break;
    case ProgressOverlay::Indicator::Success: {
        QPainterPath check;
        // The check's points are fractions of the inset square: it starts a tenth in at
        // mid-height, dips to 40% across near the bottom, then rises to near the top right.
        check.moveTo(area.left() + area.width() * 0.1, area.center().y());
        check.lineTo(area.left() + area.width() * 0.4, area.bottom() - area.height() * 0.15);
        check.lineTo(area.right() - area.width() * 0.05, area.top() + area.height() * 0.15);
        painter.drawPath(check);
        break;
    }
    case ProgressOverlay::Indicator::Error:
        // The cross is inset a further 6 pixels at each end.
        painter.drawLine(area.topLeft() + QPointF(6, 6), area.bottomRight() - QPointF(6, 6));
        painter.drawLine(area.topRight() + QPointF(-6, 6), area.bottomLeft() + QPointF(6, -6));
        break;
    }
}

} // namespace lumo::ui

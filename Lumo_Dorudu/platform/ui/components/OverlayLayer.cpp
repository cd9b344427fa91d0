#include "platform/ui/components/OverlayLayer.h"

#include "platform/queue/MainQueue.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace lumo::ui {

namespace {
quint64 g_layersMade = 0;
} // namespace

OverlayLayer::OverlayLayer(QWidget *host)
    : QWidget(host ? host->window() : nullptr), m_window(host ? host->window() : nullptr), m_order(++g_layersMade)
{
    setAttribute(Qt::WA_NoMousePropagation);
    if (m_window) {
        setGeometry(m_window->rect());
        m_window->installEventFilter(this);
    }
    raiseLayers();
}

void OverlayLayer::raiseLayers()
{
    if (!m_window) {
        raise();
        return;
    }
    // Every layer of the window goes above its views, each later one above the earlier ones: an
    // alert told over a form stays in front of it.
    QList<OverlayLayer *> layers = m_window->findChildren<OverlayLayer *>(Qt::FindDirectChildrenOnly);
    std::sort(layers.begin(), layers.end(), [](const OverlayLayer *a, const OverlayLayer *b) { return a->m_order < b->m_order; });
    for (OverlayLayer *layer : layers)
        layer->raise();
}

void OverlayLayer::setDimColor(const QColor &color)
{
    m_dim = color;
    update();
}

void OverlayLayer::setDimLevel(double level)
{
    m_level = std::clamp(level, 0.0, 1.0);
    update();
}

bool OverlayLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Resize) {
            setGeometry(m_window->rect());
            emit resized();
        } else if (event->type() == QEvent::ChildAdded) {
            // Keep pop-ups above views the screen adds later.
            runOnMainQueue([self = QPointer<OverlayLayer>(this)] { if (self) self->raiseLayers(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayLayer::paintEvent(QPaintEvent *)
{
    if (m_dim.alpha() == 0 || m_level <= 0)
        return;
    QColor color = m_dim;
    color.setAlphaF(color.alphaF() * m_level);
    QPainter(this).fillRect(rect(), color);
}

void OverlayLayer::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    // Taps on the pop-up itself bubble up here when its widgets ignore them; they are not outside.
    bool onContent = false;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isVisible() && widget->geometry().contains(at))
            onContent = true;
    }
    if (m_pressed && !onContent && rect().contains(at)) {
        m_pressed = false;
        emit tappedOutside();
    }
    m_pressed = false;
}

} // namespace lumo::ui

#include "platform/ui/components/FloatingActionButton.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace lumo::ui {

FloatingActionButton::FloatingActionButton(QColor buttonColor, QColor plusColor, int size, int margin, QWidget *host)
    : QAbstractButton(host), m_buttonColor(buttonColor), m_plusColor(plusColor), m_size(size), m_margin(margin)
{
    setObjectName(QStringLiteral("floatingActionButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size, size);
    if (host)
        host->installEventFilter(this);
    place();
    raise();
}

void FloatingActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? m_buttonColor.darker(115) : m_buttonColor);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    QPen pen(m_plusColor, std::max(2.0, m_size / 14.0), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QPointF c = QRectF(rect()).center();
    const double arm = m_size * 0.22;
    painter.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

bool FloatingActionButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        place();
    else if (watched == parentWidget() && event->type() == QEvent::ChildAdded)
        raise();
    return QAbstractButton::eventFilter(watched, event);
}

void FloatingActionButton::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    const int y = host->height() - m_size - m_margin;
    const int x = host->layoutDirection() == Qt::RightToLeft ? m_margin : host->width() - m_size - m_margin;
    move(x, y);
}

} // namespace lumo::ui

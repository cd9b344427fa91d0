#include "details/views/Painting.h"

#include <QtCore/QEvent>
#include <QtCore/QVariant>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <functional>

namespace lumo {

void paintRoundedCard(QWidget *widget, const QColor &color, double radius)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), radius, radius);
    painter.fillPath(path, color);
}

QRect mirroredFor(const QWidget *widget, const QRect &rect)
{
    if (widget->layoutDirection() != Qt::RightToLeft)
        return rect;
    return QRect(widget->width() - rect.right() - 1, rect.top(), rect.width(), rect.height());
}

namespace {

constexpr const char *kKeptOnReadingSide = "keptOnReadingSide";

template <class Widget>
void alignToReadingSide(Widget *widget)
{
    const Qt::Alignment side = widget->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    widget->setAlignment(side | Qt::AlignAbsolute | (widget->alignment() & Qt::AlignVertical_Mask));
}

/// Aligns its widget again whenever the widget's direction changes.
class ReadingSideKeeper : public QObject {
public:
    ReadingSideKeeper(QWidget *widget, std::function<void()> align)
        : QObject(widget), m_widget(widget), m_align(std::move(align))
    {
        widget->installEventFilter(this);
        m_align();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::LayoutDirectionChange)
            m_align();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_widget;
    std::function<void()> m_align;
};

template <class Widget>
void keep(Widget *widget)
{
    // One keeper a widget, however often it is asked for.
    if (!widget || widget->property(kKeptOnReadingSide).toBool())
        return;
    widget->setProperty(kKeptOnReadingSide, true);
    new ReadingSideKeeper(widget, [widget] { alignToReadingSide(widget); });
}

} // namespace

void keepOnReadingSide(QLabel *label)
{
    keep(label);
}

void keepOnReadingSide(QLineEdit *field)
{
    keep(field);
}

} // namespace lumo

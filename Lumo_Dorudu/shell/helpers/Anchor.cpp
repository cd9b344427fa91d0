#include "shell/helpers/Anchor.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace lumo {
namespace {

constexpr const char *kAnchorName = "lumoAnchorRule";

/// `frame` made at least one line of `label`'s font high. Frames were sized for faces whose
/// labels draw past their bounds; here a label cuts what it cannot hold (the tablet's 1.4 times
/// larger text, the Arabic face's tall lines), so a short frame grows about its middle, as the
/// text would have overflowed, and moves back inside the host where the host is tall enough.
QRect atLeastOneLine(const QLabel *label, QRect frame, const QRect &host)
{
    if (frame.width() <= 0 || frame.height() <= 0 || label->text().isEmpty())
        return frame; // collapsed on purpose, or nothing to cut
    const QMargins margins = label->contentsMargins();
    const int needed = label->fontMetrics().height() + 2 * label->margin() + margins.top() + margins.bottom();
    if (frame.height() >= needed)
        return frame;
    frame.setTop(frame.top() - (needed - frame.height()) / 2);
    frame.setHeight(needed);
    if (frame.bottom() > host.bottom())
        frame.moveBottom(host.bottom());
    if (frame.top() < host.top())
        frame.moveTop(host.top());
    return frame;
}

class AnchorObject : public QObject {
public:
    AnchorObject(QWidget *widget, AnchorRule rule)
        : QObject(widget), m_widget(widget), m_host(widget->parentWidget()), m_rule(std::move(rule))
    {
        setObjectName(QString::fromLatin1(kAnchorName));
        if (m_host)
            m_host->installEventFilter(this);
        apply();
    }

    ~AnchorObject() override
    {
        if (m_host)
            m_host->removeEventFilter(this);
    }

    void apply()
    {
        if (!m_widget || !m_host || m_widget->parentWidget() != m_host)
            return;
        QRect frame = m_rule(m_host);
        if (const auto *label = qobject_cast<const QLabel *>(m_widget.data()))
            frame = atLeastOneLine(label, frame, m_host->rect());
        m_widget->setGeometry(frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Besides size and direction changes, a child whose text changed asks its parent for a
        // layout, and a host being shown is the last chance to size children set up while hidden.
        if (watched == m_host
            && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange
                || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            apply();
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_host;
    AnchorRule m_rule;
};

AnchorObject *anchorOf(const QWidget *widget)
{
    return widget->findChild<AnchorObject *>(QString::fromLatin1(kAnchorName), Qt::FindDirectChildrenOnly);
}

} // namespace

void anchor(QWidget *widget, AnchorRule rule)
{
    if (!widget)
        return;
    removeAnchor(widget);
    new AnchorObject(widget, std::move(rule));
}

void removeAnchor(QWidget *widget)
{
    if (!widget)
        return;
    delete anchorOf(widget);
}

bool isAnchored(const QWidget *widget)
{
    return widget && anchorOf(widget);
}

QRect visualRect(const QWidget *host, const QRect &logical)
{
    return QStyle::visualRect(host->layoutDirection(), host->rect(), logical);
}

QRect centeredIn(const QWidget *host, QSize size, QPoint offset)
{
    const QRect bounds = host->rect();
    QRect frame(QPoint(0, 0), size);
    frame.moveTopLeft(QPoint((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2));
    return frame.translated(offset);
}

} // namespace lumo

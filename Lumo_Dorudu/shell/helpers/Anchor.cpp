#include "shell/helpers/Anchor.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace lumo {
namespace {

constexpr const char *kAnchorName = "lumoAnchorRule";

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
        m_widget->setGeometry(m_rule(m_host));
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

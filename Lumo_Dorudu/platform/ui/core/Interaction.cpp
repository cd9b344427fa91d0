#include "platform/ui/core/Interaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace lumo::ui {

namespace {
/// Lives as a child of the blocked view and drops the input meant for it or anything inside it.
/// It filters at the application so that widgets added to the view later are covered too.
class InputBlocker : public QObject {
public:
    InputBlocker(QWidget *view, const QString &name) : QObject(view), m_view(view)
    {
        setObjectName(name);
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && (w == m_view || m_view->isAncestorOf(w))) {
            event->accept();
            return true;
        }
        return false;
    }

private:
    QWidget *m_view;
};

InputBlocker *blockerOf(const QWidget *view)
{
    // By name and dynamic_cast: the blocker has no meta-object of its own for findChild to match.
    return dynamic_cast<InputBlocker *>(
        view->findChild<QObject *>(QStringLiteral("lumoInputBlocker"), Qt::FindDirectChildrenOnly));
}
} // namespace

void setUserInteractionEnabled(QWidget *view, bool enabled)
{
    if (!view)
        return;
    InputBlocker *blocker = blockerOf(view);
    if (enabled)
        delete blocker;
    else if (!blocker)
        new InputBlocker(view, QStringLiteral("lumoInputBlocker"));
}

bool isUserInteractionEnabled(const QWidget *view)
{
    return view && !blockerOf(view);
}

QObject *holdInput(QWidget *view)
{
    return view ? new InputBlocker(view, QStringLiteral("lumoInputHold")) : nullptr;
}

} // namespace lumo::ui

namespace lumo::ui {
namespace {
class TapFilter : public QObject {
public:
    TapFilter(QWidget *view, std::function<void()> action) : QObject(view), m_view(view), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_view->rect().contains(mouse->position().toPoint()))
            return false;
        m_action();
        return true;
    }

private:
    QWidget *m_view;
    std::function<void()> m_action;
};
} // namespace

void onTap(QWidget *view, std::function<void()> action)
{
    if (view)
        view->installEventFilter(new TapFilter(view, std::move(action)));
}

} // namespace lumo::ui

#include "shell/router/KeepAlive.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace lumo {

KeepAlive::KeepAlive(QObject *held, QObject *owner) : QObject(owner), m_held(held)
{
    setObjectName(QStringLiteral("KeepAlive"));
    if (held)
        held->installEventFilter(this);
}

KeepAlive::~KeepAlive()
{
    if (!m_held)
        return;
    m_held->removeEventFilter(this);
    // Posted afresh, so that other keepers still see it and the delete runs from the event loop,
    // never inside whatever is destroying this keeper.
    if (m_deleteAsked)
        QCoreApplication::postEvent(m_held, new QDeferredDeleteEvent());
}

bool KeepAlive::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_held && event->type() == QEvent::DeferredDelete) {
        m_deleteAsked = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumo

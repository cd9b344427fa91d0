#include "shell/helpers/SendGuard.h"

#include "platform/ui/components/DockedInputBar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace lumo {

bool SendGuard::begin()
{
    if (m_sending)
        return false;
    m_sending = true;
    if (m_apply)
        m_apply(true);
    return true;
}

void SendGuard::end()
{
    if (!m_sending)
        return;
    m_sending = false;
    if (m_apply)
        m_apply(false);
}

SendGuard::Apply inputBarSending(ui::InputBar *bar)
{
    return [target = QPointer<ui::InputBar>(bar)](bool sending) {
        if (target)
            target->setSending(sending);
    };
}

SendGuard::Apply controlSending(QWidget *control)
{
    return [target = QPointer<QWidget>(control)](bool sending) {
        if (target)
            target->setEnabled(!sending);
    };
}

} // namespace lumo

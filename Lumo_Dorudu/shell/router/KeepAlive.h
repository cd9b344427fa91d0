#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QEvent;

namespace lumo {

/// Keeps a screen from being destroyed by a deferred delete (what a navigation controller does
/// with the screens it pops) for as long as this object lives. A screen holds the screen that
/// opened it strongly through a keeper that is its own child. A delete asked meanwhile is carried
/// out once the last keeper is gone. Nothing is held back from a direct delete, such as the
/// screen's parent going; `held()` then reads null.
class KeepAlive : public QObject {
public:
    /// Keeps `held` alive; `owner`, when given, takes this keeper along when it goes.
    explicit KeepAlive(QObject *held, QObject *owner = nullptr);
    ~KeepAlive() override;

    QObject *held() const { return m_held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> m_held;
    bool m_deleteAsked = false;
};

} // namespace lumo

#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class QEvent;

namespace lumo {

/// Keeps a screen from being destroyed by a deferred delete (what a navigation controller does
/// with the screens it pops) for as long as this object lives; a delete asked meanwhile is carried
/// out once the last keeper is gone. It holds nothing back from a direct delete, such as the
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

/// A delegate held strongly: the object behind it is not destroyed while a copy of this holder
/// exists. Cycles cannot form through it as long as the holder lives above what it holds, as a
/// screen does over the screen that opened it on the navigation stack.
template<class Protocol>
class StrongDelegate {
public:
    StrongDelegate() = default;
    /// `delegate` is `owner` itself or lives as long as it.
    StrongDelegate(Protocol *delegate, QObject *owner)
        : m_delegate(delegate), m_keeper(owner ? std::make_shared<KeepAlive>(owner) : nullptr)
    {
    }
    template<class T>
    static StrongDelegate of(T *implementer)
    {
        return StrongDelegate(static_cast<Protocol *>(implementer), static_cast<QObject *>(implementer));
    }

    Protocol *get() const { return m_keeper && m_keeper->held() ? m_delegate : nullptr; }
    Protocol *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    QObject *object() const { return m_keeper ? m_keeper->held() : nullptr; }

private:
    Protocol *m_delegate = nullptr;
    std::shared_ptr<KeepAlive> m_keeper;
};

} // namespace lumo

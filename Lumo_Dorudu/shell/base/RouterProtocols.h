#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

namespace lumo {

class NotificationViewModel;

/// What a title screen reports to the screen that opened it.
enum class MovieDetailsEventType {
    /// A genre was chosen; the event carries its name.
    genre = 0,
    /// The similar titles of a title were asked for; the event carries the title id.
    similarMovie = 1,
    /// An actor was chosen; the event carries the actor's name.
    actor = 2,
    /// A title was chosen; the event carries its id.
    movieDetails = 3,
};

/// The kind for a number the title screens send; nothing for any other number.
std::optional<MovieDetailsEventType> movieDetailsEventTypeFromRawValue(int raw);

/// Navigation events of the title lists and details, handled by the opening screen.
class ReceivedEventFromMovieDetailsProtocol {
public:
    virtual ~ReceivedEventFromMovieDetailsProtocol() = default;
    /// `id` is read for kinds 1 and 3, `name` for kinds 0 and 2.
    virtual void didReceiveEvent(qint64 id, const std::optional<QString> &name, MovieDetailsEventType type) = 0;
};

/// A tapped row of the notification list, handled by the screen that opened the list.
class NotificationDelegate {
public:
    virtual ~NotificationDelegate() = default;
    virtual void didSelectNotification(const NotificationViewModel &notification) = 0;
};

/// A delegate held weakly: it reads as null once the QObject side of the implementer is gone.
template<class Protocol>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(Protocol *delegate, QObject *object) : m_delegate(delegate), m_object(object) {}
    template<class T>
    static WeakDelegate of(T *implementer)
    {
        return WeakDelegate(static_cast<Protocol *>(implementer), static_cast<QObject *>(implementer));
    }

    Protocol *get() const { return m_object ? m_delegate : nullptr; }
    Protocol *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    QObject *object() const { return m_object; }

private:
    Protocol *m_delegate = nullptr;
    QPointer<QObject> m_object;
};

} // namespace lumo

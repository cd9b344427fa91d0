#pragma once

#include "platform/cast/CastSession.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace lumo::cast {

class SessionManager;

/// Told about the sessions of a session manager. Every callback has an empty default. A listener
/// that goes away stops listening to every manager it was added to.
class SessionManagerListener {
public:
    SessionManagerListener() = default;
    /// A copy listens to no manager.
    SessionManagerListener(const SessionManagerListener &) {}
    SessionManagerListener &operator=(const SessionManagerListener &) { return *this; }
    virtual ~SessionManagerListener();
    virtual void sessionManagerWillStartSession(SessionManager *, CastSession *) {}
    virtual void sessionManagerDidStartSession(SessionManager *, CastSession *) {}
    virtual void sessionManagerDidFailToStartSession(SessionManager *, CastSession *, const QString & /*error*/) {}
    virtual void sessionManagerWillEndSession(SessionManager *, CastSession *) {}
    virtual void sessionManagerDidEndSession(SessionManager *, CastSession *, const QString & /*reason*/) {}

private:
    friend class SessionManager;
    QList<QPointer<SessionManager>> m_managers;
};

/// Starts and ends the one session of the application and tells its listeners.
class SessionManager : public QObject {
    Q_OBJECT
public:
    SessionManager(QString applicationID, CastTimings timings = {}, QObject *parent = nullptr);
    ~SessionManager() override;

    /// Adds a listener once; adding it again changes nothing. Listeners are not owned; one that
    /// goes away is removed.
    void addListener(SessionManagerListener *listener);
    void removeListener(SessionManagerListener *listener);
    bool hasListener(SessionManagerListener *listener) const { return m_listeners.contains(listener); }

    /// Starts a session with `device`, ending the current one first.
    void startSession(const CastDevice &device);
    /// Ends the current session (connecting or connected); false when there is none.
    bool endSessionAndStopCasting(bool stopCasting = true);

    /// The connected session, else nullptr.
    CastSession *currentSession() const;
    bool hasConnectedSession() const { return currentSession() != nullptr; }
    /// A session being set up or connected.
    bool isBusy() const { return m_session != nullptr; }
    /// The session being set up or connected, else nullptr.
    CastSession *activeSession() const { return m_session.data(); }

    QString applicationID() const { return m_applicationID; }
    void setApplicationID(const QString &id) { m_applicationID = id; }

signals:
    void sessionsChanged();

private:
    friend class SessionManagerListener;
    template<typename Call> void tellListeners(Call call);

    QString m_applicationID;
    CastTimings m_timings;
    QPointer<CastSession> m_session;
    QList<SessionManagerListener *> m_listeners;
};

} // namespace lumo::cast

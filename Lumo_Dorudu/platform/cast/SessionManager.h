#pragma once

#include "platform/cast/CastSession.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace lumo::cast {

class SessionManager;

/// Told about the sessions of a session manager. Every callback has an empty default.
class SessionManagerListener {
public:
    virtual ~SessionManagerListener() = default;
    virtual void sessionManagerWillStartSession(SessionManager *, CastSession *) {}
    virtual void sessionManagerDidStartSession(SessionManager *, CastSession *) {}
    virtual void sessionManagerDidFailToStartSession(SessionManager *, CastSession *, const QString & /*error*/) {}
    virtual void sessionManagerWillEndSession(SessionManager *, CastSession *) {}
    virtual void sessionManagerDidEndSession(SessionManager *, CastSession *, const QString & /*reason*/) {}
};

/// Starts and ends the one session of the application and tells its listeners.
class SessionManager : public QObject {
    Q_OBJECT
public:
    SessionManager(QString applicationID, CastTimings timings = {}, QObject *parent = nullptr);

    /// Adds a listener once; adding it again changes nothing. Listeners are not owned and must
    /// remove themselves before they go.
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

    QString applicationID() const { return m_applicationID; }
    void setApplicationID(const QString &id) { m_applicationID = id; }

signals:
    void sessionsChanged();

private:
    template<typename Call> void tellListeners(Call call);

    QString m_applicationID;
    CastTimings m_timings;
    QPointer<CastSession> m_session;
    QList<SessionManagerListener *> m_listeners;
};

} // namespace lumo::cast

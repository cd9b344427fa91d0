/*
 * Runs at most one cast session at a time for a manager and relays its lifecycle to the manager's
 * listeners. startSession asks the current session to end, makes a new CastSession owned by the
 * manager, connects its signals, tells listeners it will start and then starts it. Failure or end
 * clears m_session, when it still names that session, and schedules the session for deletion.
 * Managers and listeners keep pointers to each other, and each removes itself from the other when
 * destroyed.
 */
#include "platform/cast/SessionManager.h"

#include <utility>

namespace lumo::cast {

SessionManagerListener::~SessionManagerListener()
{
    // Leaves every manager that still exists.
    const auto managers = std::exchange(m_managers, {});
    for (const QPointer<SessionManager> &manager : managers) {
        if (manager)
            manager->m_listeners.removeAll(this);
    }
}

SessionManager::SessionManager(QString applicationID, CastTimings timings, QObject *parent)
    : QObject(parent), m_applicationID(std::move(applicationID)), m_timings(timings)
{
}

SessionManager::~SessionManager()
{
    // Listeners leave on their own when they go, so every one listed here is still there.
    for (SessionManagerListener *listener : std::as_const(m_listeners))
        listener->m_managers.removeAll(this);
}

template<typename Call> void SessionManager::tellListeners(Call call)
{
    // A listener may remove itself (or another) while being told.
    const auto listeners = m_listeners;
    for (SessionManagerListener *listener : listeners) {
        // Skips listeners removed while earlier ones were being told.
        if (m_listeners.contains(listener))
            call(listener);
    }
}

void SessionManager::addListener(SessionManagerListener *listener)
{
    if (!listener || m_listeners.contains(listener))
        return;
    m_listeners.append(listener);
    listener->m_managers.append(this);
}

void SessionManager::removeListener(SessionManagerListener *listener)
{
    if (!listener || !m_listeners.removeAll(listener))
        return;
    listener->m_managers.removeAll(this);
}

CastSession *SessionManager::currentSession() const
{
    // A session still connecting is active (see activeSession) but not current.
    return m_session && m_session->state() == CastSession::State::Connected ? m_session.data() : nullptr;
}

void SessionManager::startSession(const CastDevice &device)
{
    // The old session is only asked to end. Its own ended or failedToStart handler clears
    // m_session only if m_session still names it, so it cannot clear the new one.
    endSessionAndStopCasting(true);
    auto *session = new CastSession(device, m_applicationID, m_timings, this);
    m_session = session;
    connect(session, &CastSession::started, this, [this, session] {
        tellListeners([&](SessionManagerListener *l) { l->sessionManagerDidStartSession(this, session); });
        emit sessionsChanged();
    });
    connect(session, &CastSession::failedToStart, this, [this, session](const QString &error) {
        if (m_session == session)
            m_session = nullptr;
        tellListeners([&](SessionManagerListener *l) { l->sessionManagerDidFailToStartSession(this, session, error); });
        // deleteLater keeps the session valid while listeners and later queued work still use it.
        session->deleteLater();
        emit sessionsChanged();
    });
    connect(session, &CastSession::aboutToEnd, this, [this, session] {
        tellListeners([&](SessionManagerListener *l) { l->sessionManagerWillEndSession(this, session); });
    });
    connect(session, &CastSession::ended, this, [this, session](const QString &reason) {
        if (m_session == session)
            m_session = nullptr;
        tellListeners([&](SessionManagerListener *l) { l->sessionManagerDidEndSession(this, session, reason); });
        session->deleteLater();
        emit sessionsChanged();
    });
    tellListeners([&](SessionManagerListener *l) { l->sessionManagerWillStartSession(this, session); });
    // Listeners hear of the coming start before start() runs, so they can attach before any signal
    // fires.
    session->start();
    emit sessionsChanged();
}

bool SessionManager::endSessionAndStopCasting(bool stopCasting)
{
    if (!m_session)
        return false;
    // Returns true once the end has been asked for; the session's ended signal reports the end
    // itself.
    m_session->end(stopCasting);
    return true;
}

} // namespace lumo::cast

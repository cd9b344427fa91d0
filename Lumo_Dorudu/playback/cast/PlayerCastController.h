#pragma once

#include "platform/cast/RemoteMediaClient.h"
#include "platform/cast/SessionManager.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

namespace lumo::playback {

/// What the player plays, as the receiver needs it.
struct CastMedia {
    QString url;
    std::optional<QString> webvtt;
    QString title;
};

/// The player view's side of casting: what it plays and how its local player is paused, resumed
/// and asked to show things.
class PlayerCastHost {
public:
    virtual ~PlayerCastHost() = default;
    virtual bool isPlayingOffline() const = 0;
    virtual CastMedia castMedia() const = 0;
    /// Pauses the local player for good: nothing resumes it until playLocalPlayer().
    virtual void pauseLocalPlayer() = 0;
    virtual void playLocalPlayer() = 0;
    /// Whether the local player is playing now (not paused).
    virtual bool isLocalPlayerPlaying() const = 0;
    virtual void presentCastAlert(const QString &title, const QString &message, const QString &actionTitle) = 0;
    virtual void presentExpandedControls() = 0;
    /// Sends the cast button's tap actions, as a viewer's tap would.
    virtual void sendCastButtonActions() = 0;
};

/// Sends what the player plays to the receiver of the running session, pauses the local player
/// while casting, and resumes it where it stood when the session ends.
class PlayerCastController : public QObject,
                             public cast::SessionManagerListener,
                             public cast::RequestDelegate {
    Q_OBJECT
public:
    /// The alert shown when a session starts during offline playback.
    static constexpr const char *kOfflineTitle = "Error";
    static constexpr const char *kOfflineMessage = "Chromecast dosen't support casting content saved in your device";
    static constexpr const char *kOfflineAction = "DISMISS";
    /// The alert shown when a receiver cannot be reached, will not start the application or
    /// refuses the media; "%1" is the receiver's name.
    static constexpr const char *kFailedTitle = "Casting failed";
    static constexpr const char *kFailedMessage = "Could not cast to %1.";
    /// How long after a session starts the media is loaded.
    static constexpr double kLoadDelaySeconds = 1.0;

    PlayerCastController(cast::SessionManager *sessionManager, PlayerCastHost *host, QObject *parent = nullptr);
    ~PlayerCastController() override;

    cast::SessionManager *sessionManager() const { return m_sessionManager; }

    /// The cast button's action: loads the media on the receiver when a session runs.
    void handleCastMovie();
    /// Stops listening to the session manager and to the current session's media client.
    void stopListening();
    bool isListening() const;

    /// The media description loaded on the receiver for `media`.
    static cast::MediaQueueItem queueItem(const CastMedia &media, const QUrl &url);

    // Session-manager listener.
    void sessionManagerDidStartSession(cast::SessionManager *, cast::CastSession *) override;
    void sessionManagerWillStartSession(cast::SessionManager *, cast::CastSession *) override {}
    void sessionManagerDidFailToStartSession(cast::SessionManager *, cast::CastSession *session,
                                             const QString &error) override;
    void sessionManagerWillEndSession(cast::SessionManager *, cast::CastSession *) override;

    // The latest load; earlier ones are let go when it is sent.
    void requestDidFail(cast::MediaRequest *request, const QString &error) override;

signals:
    /// A load was sent to the receiver (for the expanded controls and tests).
    void mediaLoadRequested();

private:
    void leaveSession();
    void tellCastingFailed(const QString &receiverName, const QString &error);

    QPointer<cast::SessionManager> m_sessionManager;
    PlayerCastHost *m_host;
    /// Whether the local player was playing when casting first paused it: a failed load puts it
    /// back. A later load (a second tap) finds it paused by casting and keeps this.
    bool m_playingBeforeLoad = false;
    /// Whether a load of this session paused the local player.
    bool m_pausedForCasting = false;
    /// The receiver the last load went to, named in a failure.
    QString m_loadReceiver;
};

} // namespace lumo::playback

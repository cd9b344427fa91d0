#include "playback/cast/PlayerCastController.h"

#include "core/network/ConsoleLog.h"
#include "platform/net/ServiceAddress.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/rtl/Translations.h"

#include <QtCore/QUrl>

namespace lumo::playback {

PlayerCastController::PlayerCastController(cast::SessionManager *sessionManager, PlayerCastHost *host, QObject *parent)
    : QObject(parent), m_sessionManager(sessionManager), m_host(host)
{
}

PlayerCastController::~PlayerCastController()
{
    stopListening();
}

bool PlayerCastController::isListening() const
{
    return m_sessionManager && m_sessionManager->hasListener(const_cast<PlayerCastController *>(this));
}

cast::MediaQueueItem PlayerCastController::queueItem(const CastMedia &media, const QUrl &url)
{
    cast::MediaMetadata metadata;
    metadata.setString(media.title, cast::kMetadataKeyTitle);
    metadata.setString(media.title, cast::kMetadataKeySubtitle);
    cast::MediaTrack track;
    track.identifier = 1;
    track.contentIdentifier = media.webvtt;
    track.contentType = QStringLiteral("text/vtt");
    track.type = cast::MediaTrackType::Text;
    track.textSubtype = cast::MediaTextTrackSubtype::Captions;
    track.name = QStringLiteral("Arabic Captions");
    track.languageCode = QStringLiteral("ar");
    cast::MediaInformation information;
    information.contentURL = url;
    information.streamType = cast::MediaStreamType::Buffered;
    information.contentType = QStringLiteral("video/mp4");
    information.metadata = metadata;
    information.mediaTracks = {track};
    return {information, true};
}

void PlayerCastController::handleCastMovie()
{
    if (!m_sessionManager || !m_host)
        return;
    const CastMedia media = m_host->castMedia();
    const QUrl url(media.url, QUrl::StrictMode);
    if (media.url.isEmpty() || !url.isValid())
        return;
    // Listening once is enough; a second registration would load the media twice per session.
    m_sessionManager->addListener(this);
    cast::CastSession *session = m_sessionManager->currentSession();
    cast::RemoteMediaClient *client = session ? session->remoteMediaClient() : nullptr;
    if (!client)
        return;
    // A receiver on the network cannot reach a file on this device.
    if (m_host->isPlayingOffline()) {
        m_host->presentCastAlert(ui::localizedText(QString::fromLatin1(kOfflineTitle)),
                                 ui::localizedText(QString::fromLatin1(kOfflineMessage)),
                                 ui::localizedText(QString::fromLatin1(kOfflineAction)));
        return;
    }
    // A receiver fetches whatever it is sent: only web addresses from the service go to it. The
    // media client refuses any other load itself; asking first spares the local player a pause.
    std::optional<QString> refusal = net::addressRefusal(url);
    if (!refusal && media.webvtt && !media.webvtt->isEmpty())
        refusal = net::addressRefusal(QUrl(*media.webvtt));
    if (refusal) {
        // Ends as a load the receiver turned down: the session ends and the alert says so.
        m_loadReceiver = session->device().friendlyName;
        if (!m_pausedForCasting)
            m_playingBeforeLoad = false;
        requestDidFail(nullptr, *refusal);
        return;
    }
    cast::MediaRequest *request = client->queueLoadItems({queueItem(media, url)});
    if (!request)
        return;
    // This load replaces any still pending: the receiver may answer those with an error now.
    releaseRequests();
    request->setDelegate(this);
    if (!m_pausedForCasting) {
        m_playingBeforeLoad = m_host->isLocalPlayerPlaying();
        m_pausedForCasting = true;
    }
    m_loadReceiver = session->device().friendlyName;
    m_host->pauseLocalPlayer();
    emit mediaLoadRequested();
}

void PlayerCastController::sessionManagerDidStartSession(cast::SessionManager *, cast::CastSession *)
{
    if (!m_host)
        return;
    if (m_host->isPlayingOffline()) {
        m_host->presentCastAlert(ui::localizedText(QString::fromLatin1(kOfflineTitle)),
                                 ui::localizedText(QString::fromLatin1(kOfflineMessage)),
                                 ui::localizedText(QString::fromLatin1(kOfflineAction)));
        leaveSession();
        m_host->playLocalPlayer();
        return;
    }
    QPointer<PlayerCastController> self(this);
    runOnMainQueueAfter(kLoadDelaySeconds, [self] {
        if (!self || !self->m_host)
            return;
        self->m_host->sendCastButtonActions();
        self->m_host->presentExpandedControls();
    }, this);
}

void PlayerCastController::sessionManagerDidFailToStartSession(cast::SessionManager *, cast::CastSession *session,
                                                              const QString &error)
{
    // Nothing was paused for a session that never started: local playback simply goes on. The
    // viewer's own Stop Casting while connecting is no failure to tell.
    if (session && session->wasEndedOnRequest())
        return;
    tellCastingFailed(session ? session->device().friendlyName : QString(), error);
}

void PlayerCastController::requestDidFail(cast::MediaRequest *, const QString &error)
{
    // The receiver would go on showing an empty session: end it, and put local playback back as
    // it was before the load paused it (the ending must not resume a player that was paused).
    const bool resume = m_playingBeforeLoad;
    m_playingBeforeLoad = false;
    // The ending below fails whatever else is pending: one failure is told once.
    releaseRequests();
    leaveSession();
    QPointer<cast::SessionManager> sessions = m_sessionManager;
    // Not from inside the media client's reply: the session and its client go with the ending.
    runOnMainQueue([sessions] {
        if (sessions)
            sessions->endSessionAndStopCasting(true);
    });
    tellCastingFailed(m_loadReceiver, error);
    if (m_host && resume)
        m_host->playLocalPlayer();
}

void PlayerCastController::tellCastingFailed(const QString &receiverName, const QString &error)
{
    console::print(QStringLiteral("Casting to %1 failed: %2").arg(receiverName, error));
    if (!m_host)
        return;
    m_host->presentCastAlert(ui::localizedText(QString::fromLatin1(kFailedTitle)),
                             ui::localizedText(QString::fromLatin1(kFailedMessage)).arg(receiverName),
                             ui::localizedText(QString::fromLatin1(kOfflineAction)));
}

void PlayerCastController::sessionManagerWillEndSession(cast::SessionManager *, cast::CastSession *session)
{
    // Stopped on request while the receiver still holds a load: the load was abandoned, not
    // refused, so its failure must not raise "Casting failed". A receiver lost meanwhile does.
    if (session && session->wasEndedOnRequest())
        releaseRequests();
    leaveSession();
    if (m_host)
        m_host->playLocalPlayer();
}

void PlayerCastController::leaveSession()
{
    // The controller never listens to the media client itself (the expanded controls do), so
    // leaving means leaving the session manager.
    if (m_sessionManager)
        m_sessionManager->removeListener(this);
    m_pausedForCasting = false;
}

void PlayerCastController::stopListening()
{
    leaveSession();
}

} // namespace lumo::playback

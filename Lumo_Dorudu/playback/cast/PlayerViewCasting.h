#pragma once

#include "platform/cast/CastDiscovery.h"
#include "playback/cast/PlayerCastController.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace lumo {
class PlayerView;
}

namespace lumo::playback {

class CastDeviceChooser;
class ExpandedControlsView;

/// Casting for one player view: its cast button opens the receiver chooser (or, while casting, the
/// expanded controls) and loads what the view plays on the receiver; sessions pause and resume
/// the view's player. Owned by the view.
class PlayerViewCasting : public QObject, public PlayerCastHost {
    Q_OBJECT
public:
    PlayerViewCasting(PlayerView *view, cast::SessionManager *sessionManager, cast::CastDiscovery *discovery);
    ~PlayerViewCasting() override;

    PlayerCastController &controller() { return m_controller; }
    /// The cast button's tap: the sender's own behaviour (chooser or controls), then the load.
    void handleCastButton();

    bool isPlayingOffline() const override;
    CastMedia castMedia() const override;
    void pauseLocalPlayer() override;
    void playLocalPlayer() override;
    bool isLocalPlayerPlaying() const override;
    void presentCastAlert(const QString &title, const QString &message, const QString &actionTitle) override;
    void presentExpandedControls() override;
    void sendCastButtonActions() override;

private:
    QPointer<PlayerView> m_view;
    QPointer<cast::SessionManager> m_sessionManager;
    QPointer<cast::CastDiscovery> m_discovery;
    PlayerCastController m_controller;
    QPointer<CastDeviceChooser> m_chooser;
    QPointer<ExpandedControlsView> m_controls;
};

} // namespace lumo::playback

#include "playback/cast/PlayerViewCasting.h"

#include "platform/ui/components/Alert.h"
#include "playback/cast/CastDeviceChooser.h"
#include "playback/cast/ExpandedControlsView.h"
#include "playback/player/CustomControlView.h"
#include "playback/player/PlayerView.h"
#include "shell/widgets/LumoDoruduButton.h"

namespace lumo::playback {

PlayerViewCasting::PlayerViewCasting(PlayerView *view, cast::SessionManager *sessionManager,
                                     cast::CastDiscovery *discovery)
    : QObject(view), m_view(view), m_sessionManager(sessionManager), m_discovery(discovery),
      m_controller(sessionManager, this)
{
}

PlayerViewCasting::~PlayerViewCasting()
{
    m_controller.stopListening();
}

void PlayerViewCasting::handleCastButton()
{
    if (!m_view || !m_sessionManager)
        return;
    if (m_sessionManager->hasConnectedSession()) {
        presentExpandedControls();
    } else {
        if (!m_chooser)
            m_chooser = new CastDeviceChooser(m_sessionManager, m_discovery, m_view);
        m_chooser->open();
    }
    m_controller.handleCastMovie();
}

bool PlayerViewCasting::isPlayingOffline() const
{
    return m_view && m_view->playerViewModel().isPlayingOffline;
}

CastMedia PlayerViewCasting::castMedia() const
{
    if (!m_view)
        return {};
    const PlayerViewModel &vm = m_view->playerViewModel();
    return {vm.quality.url.value_or(QString()), vm.quality.webvtt, vm.movieTitle};
}

void PlayerViewCasting::pauseLocalPlayer()
{
    if (m_view && m_view->player())
        m_view->player()->pause();
}

void PlayerViewCasting::playLocalPlayer()
{
    if (m_view && m_view->player())
        m_view->player()->play();
}

bool PlayerViewCasting::isLocalPlayerPlaying() const
{
    return m_view && m_view->player() && !m_view->player()->isPaused();
}

void PlayerViewCasting::presentCastAlert(const QString &title, const QString &message, const QString &actionTitle)
{
    if (!m_view)
        return;
    auto *alert = new ui::Alert(title, message);
    alert->addAction({actionTitle, ui::AlertAction::Style::Default, {}});
    alert->present(m_view->window(), true);
}

void PlayerViewCasting::presentExpandedControls()
{
    if (!m_view)
        return;
    if (!m_controls)
        m_controls = new ExpandedControlsView(m_sessionManager, m_view->playerViewModel().movieTitle, m_view);
    m_controls->open();
}

void PlayerViewCasting::sendCastButtonActions()
{
    // The tap's load half: the chooser half has nothing to do with a session already running.
    m_controller.handleCastMovie();
}

} // namespace lumo::playback

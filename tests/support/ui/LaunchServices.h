#pragma once

#include "platform/audio/AudioSession.h"
#include "platform/cast/CastContext.h"
#include "platform/push/Messaging.h"
#include "platform/push/UserNotificationCenter.h"
#include "shell/launch/Application.h"

namespace lumo::test {

/// Puts every service the launch configures back to its first state, so each test launches afresh.
inline void resetLaunchServices()
{
    Application::shared().setSupportsScenes(true);
    AudioSession::sharedInstance().reset();
    cast::CastContext::reset();
    cast::Logger::sharedInstance().reset();
    push::UserNotificationCenter::current().reset();
    push::RemoteNotifications::shared().reset();
    push::Messaging::messaging().reset();
    push::HostedApp::reset();
}

} // namespace lumo::test

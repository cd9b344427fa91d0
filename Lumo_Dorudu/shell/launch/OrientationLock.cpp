#include "shell/launch/OrientationLock.h"

#include "platform/ui/core/Window.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Application.h"

namespace lumo {

ui::InterfaceOrientations interfaceOrientations(int mask)
{
    ui::InterfaceOrientations out;
    if (mask & kOrientationMaskPortrait)
        out |= ui::InterfaceOrientation::Portrait;
    if (mask & kOrientationMaskLandscapeLeft)
        out |= ui::InterfaceOrientation::LandscapeLeft;
    if (mask & kOrientationMaskLandscapeRight)
        out |= ui::InterfaceOrientation::LandscapeRight;
    return out;
}

void lockOrientation(int mask)
{
    Application &app = Application::shared();
    AppDelegate *delegate = app.delegate();
    if (!delegate)
        return;
    delegate->orintation = mask;
    const int device = mask == kOrientationMaskLandscape ? kDeviceOrientationLandscape : kDeviceOrientationPortrait;
    app.setDeviceOrientation(device);
    // Turning the device: pin each window to the forced shape first, then widen its allowed set to
    // what the delegate now answers, which keeps the shape just forced.
    const auto forced = device == kDeviceOrientationLandscape ? ui::InterfaceOrientation::LandscapeRight
                                                              : ui::InterfaceOrientation::Portrait;
    for (ui::Window *window : app.windows()) {
        window->setOrientationLock(forced);
        window->setOrientationLock(interfaceOrientations(delegate->supportedInterfaceOrientationsFor(window)));
    }
}

} // namespace lumo

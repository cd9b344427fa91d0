#include "shell/launch/SceneDelegate.h"

#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Application.h"
#include "shell/root/RootLookups.h"

namespace lumo {

SceneDelegate::SceneDelegate() = default;

SceneDelegate::~SceneDelegate() { delete window.data(); }

void SceneDelegate::sceneWillConnectTo(WindowScene *scene)
{
    if (!scene)
        return;
    window = Application::shared().makeWindow();
    Application::makeKeyAndVisible(window);
    window->setRootViewController(makeRootNavigationController());
}

void SceneDelegate::sceneDidEnterBackground(WindowScene *)
{
    if (AppDelegate *app = Application::shared().delegate())
        app->saveDataContainer();
}

} // namespace lumo

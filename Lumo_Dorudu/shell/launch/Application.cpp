#include "shell/launch/Application.h"

#include "platform/device/DeviceInfo.h"
#include "platform/ui/core/Window.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/SceneDelegate.h"

#include <QtGui/QGuiApplication>

namespace lumo {

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QString());
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationFolderName));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumo Dorudu"));
}

WindowScene::WindowScene(SceneConfiguration configuration, QObject *parent)
    : QObject(parent), m_configuration(std::move(configuration))
{
}

WindowScene::~WindowScene() = default;

void WindowScene::setDelegate(std::unique_ptr<SceneDelegate> delegate) { m_delegate = std::move(delegate); }

Application &Application::shared()
{
    static Application *app = new Application; // lives for the process, like the platform's
    return *app;
}

QList<WindowScene *> Application::connectedScenes() const { return m_scenes; }

QList<ui::Window *> Application::windows() const
{
    QList<ui::Window *> out;
    for (const auto &w : m_windows) {
        if (w)
            out.append(w);
    }
    return out;
}

ui::Window *Application::makeWindow()
{
    const auto idiom = DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad ? ui::Idiom::Tablet
                                                                                       : ui::Idiom::Phone;
    auto *window = new ui::Window(idiom);
    const int mask = m_delegate ? m_delegate->supportedInterfaceOrientationsFor(window) : kOrientationMaskPortrait;
    window->setOrientationLock(interfaceOrientations(mask));
    m_windows.append(window);
    return window;
}

void Application::makeKeyAndVisible(ui::Window *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

bool Application::launch(std::unique_ptr<AppDelegate> delegate)
{
    m_delegate = std::move(delegate);
    const bool answer = m_delegate ? m_delegate->didFinishLaunchingWithOptions() : false;
    if (m_supportsScenes && m_delegate)
        connectScene();
    return answer;
}

void Application::connectScene()
{
    const SceneConfiguration configuration =
        m_delegate->configurationForConnecting(QString::fromLatin1(kWindowApplicationRole));
    auto *scene = new WindowScene(configuration, this);
    scene->setDelegate(std::make_unique<SceneDelegate>());
    m_scenes.append(scene);
    scene->delegate()->sceneWillConnectTo(scene);
    scene->delegate()->sceneDidBecomeActive(scene);
}

void Application::enterBackground()
{
    for (WindowScene *scene : std::as_const(m_scenes)) {
        if (scene->delegate())
            scene->delegate()->sceneDidEnterBackground(scene);
    }
    // Without scenes the application delegate hears of it directly.
    if (m_scenes.isEmpty() && m_delegate)
        m_delegate->saveDataContainer();
}

void Application::tearDown()
{
    for (WindowScene *scene : std::as_const(m_scenes)) {
        if (scene->delegate())
            scene->delegate()->sceneDidDisconnect(scene);
        delete scene;
    }
    m_scenes.clear();
    m_delegate.reset();
    for (const auto &w : std::as_const(m_windows))
        delete w.data();
    m_windows.clear();
    m_deviceOrientation = 1;
}

} // namespace lumo

#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace lumo::ui {
class Window;
}

namespace lumo {

class WindowScene;

/// The window scene's delegate: makes the key window around the root tab bar.
class SceneDelegate : public QObject {
    Q_OBJECT

public:
    SceneDelegate();
    ~SceneDelegate() override;

    /// The scene's window, none until a scene connects; owned here.
    QPointer<ui::Window> window;

    /// Makes the window with a navigation controller around a new tab bar; nothing for no scene.
    void sceneWillConnectTo(WindowScene *scene);
    /// Saves the application delegate's data container.
    void sceneDidEnterBackground(WindowScene *scene);
    void sceneDidDisconnect(WindowScene *) {}
    void sceneDidBecomeActive(WindowScene *) {}
    void sceneWillResignActive(WindowScene *) {}
    void sceneWillEnterForeground(WindowScene *) {}
};

} // namespace lumo

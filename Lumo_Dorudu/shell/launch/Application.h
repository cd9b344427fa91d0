#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

namespace lumo::ui {
class Window;
}

namespace lumo {

class AppDelegate;
class SceneDelegate;

/// What a scene session is made with.
struct SceneConfiguration {
    QString name;
    QString sessionRole;
};

/// Role of the application's ordinary window scenes.
inline constexpr const char *kWindowApplicationRole = "UIWindowSceneSessionRoleApplication";

/// The one folder name of the application's data, cache and configuration, after the XDG
/// convention: `$XDG_DATA_HOME/lumo-dorudu`, `$XDG_CACHE_HOME/lumo-dorudu`,
/// `$XDG_CONFIG_HOME/lumo-dorudu`.
inline constexpr const char *kApplicationFolderName = "lumo-dorudu";

/// Names the process so that the standard locations are those folders: the application name is
/// the folder name and there is no organisation folder above it; windows still read "Lumo Dorudu".
void setApplicationIdentity();

/// One connected window scene: its delegate and the windows made for it.
class WindowScene : public QObject {
    Q_OBJECT

public:
    explicit WindowScene(SceneConfiguration configuration, QObject *parent = nullptr);
    ~WindowScene() override;

    const SceneConfiguration &configuration() const { return m_configuration; }
    SceneDelegate *delegate() const { return m_delegate.get(); }
    /// The delegate of this scene, owned by it.
    void setDelegate(std::unique_ptr<SceneDelegate> delegate);

private:
    SceneConfiguration m_configuration;
    std::unique_ptr<SceneDelegate> m_delegate;
};

/// The application object: its delegate, its connected scenes and its windows, in the order made.
///
/// The launch runs the delegate's launch routine and then, on systems with scenes (the default),
/// connects one window scene whose delegate makes the window. Screens find the window through
/// here (see the root lookups).
class Application : public QObject {
    Q_OBJECT

public:
    static Application &shared();

    AppDelegate *delegate() const { return m_delegate.get(); }
    QList<WindowScene *> connectedScenes() const;
    /// Every live window made through makeWindow(), first made first.
    QList<ui::Window *> windows() const;

    /// Whether the system has window scenes (version 13 and later on the phone). Without them the
    /// application delegate makes the window itself. True unless a test says otherwise.
    bool supportsScenes() const { return m_supportsScenes; }
    void setSupportsScenes(bool supports) { m_supportsScenes = supports; }

    /// Makes a window of the device's idiom, registers it and gives it the orientations the
    /// application delegate answers. The caller owns it.
    ui::Window *makeWindow();
    /// Shows `window` and puts it in front.
    static void makeKeyAndVisible(ui::Window *window);

    /// Takes `delegate`, runs its launch routine, then connects the scene when scenes exist.
    /// Returns what the launch routine answered.
    bool launch(std::unique_ptr<AppDelegate> delegate);
    /// The scene (and so the application) goes to the background.
    void enterBackground();

    /// The device orientation last forced by the orientation lock: 1 portrait, 3 landscape.
    int deviceOrientation() const { return m_deviceOrientation; }
    void setDeviceOrientation(int orientation) { m_deviceOrientation = orientation; }

    /// Disconnects scenes, closes windows and drops the delegate (tests, end of the process).
    void tearDown();

private:
    Application() = default;
    void connectScene();

    std::unique_ptr<AppDelegate> m_delegate;
    QList<WindowScene *> m_scenes;
    QList<QPointer<ui::Window>> m_windows;
    bool m_supportsScenes = true;
    int m_deviceOrientation = 1;
};

} // namespace lumo

#pragma once

// Launches the application headless on the test clock with an in-memory defaults store, and puts
// every process-wide service back as it was afterwards.

#include "platform/audio/AudioSession.h"
#include "support/ClosedPort.h"
#include "platform/cast/CastContext.h"
#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/push/Messaging.h"
#include "platform/push/UserNotificationCenter.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Application.h"
#include "shell/root/MainTabbarController.h"
#include "shell/root/RootLookups.h"
#include "support/ui/LaunchServices.h"
#include "support/ui/Alerts.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace lumo::test {

class ShellFixture : public ::testing::Test {
public:
    static QString closedLocalUrl() { return test::closedLocalUrl(); }

protected:
    void SetUp() override
    {
        // Everything the launched screens reach out to stays on this machine and is refused at
        // once: the connectivity probe, the remote configuration and the push service.
        const QByteArray closed = closedLocalUrl().toUtf8();
        for (const char *name : {"LUMO_PROBE_URL", "LUMO_REMOTE_CONFIG_URL", "LUMO_PUSH_URL"})
            qputenv(name, closed);
        m_previousStore = &DefaultsStore::standard();
        DefaultsStore::install(&store);
        test::resetLaunchServices();
    }

    void TearDown() override
    {
        Application::shared().tearDown();
        ScreenTester::flushDeletes();
        test::resetLaunchServices();
        DeviceInfo::current().setUserInterfaceIdiom(InterfaceIdiom::phone);
        Localization::shared().reset();
        ui::applyLanguageDirection(QStringLiteral("en"));
        DefaultsStore::install(m_previousStore == &store ? nullptr : m_previousStore);
        for (const char *name : {"LUMO_PROBE_URL", "LUMO_REMOTE_CONFIG_URL", "LUMO_PUSH_URL"})
            qunsetenv(name);
    }


    /// Runs the launch the way the program entry does; the container lives in a temporary folder.
    AppDelegate *launch()
    {
        auto delegate = std::make_unique<AppDelegate>();
        delegate->setContainerDirectory(containerDir.path());
        AppDelegate *raw = delegate.get();
        launched = Application::shared().launch(std::move(delegate));
        tester.setRoot(window());
        return raw;
    }

    /// Launch, then let the tab bar reorder.
    AppDelegate *launchAndReorder()
    {
        AppDelegate *delegate = launch();
        tester.advance(MainTabbarController::kReorderDelay);
        return delegate;
    }

    static ui::Window *window()
    {
        const auto windows = Application::shared().windows();
        return windows.isEmpty() ? nullptr : windows.first();
    }

    static QStringList tabNames(const ui::TabBarController *tabs)
    {
        QStringList names;
        for (ui::ViewController *vc : tabs->viewControllers())
            names << vc->objectName();
        return names;
    }

    /// Alerts currently presented in the window.
    static QList<ui::Alert *> alerts() { return presentedAlerts(window()); }
    static QStringList buttonTitles(const ui::Alert *alert) { return alertButtonTitles(alert); }
    /// Taps the alert's button `index` and lets its dismissal finish.
    void tapAlertButton(ui::Alert *alert, int index) { test::tapAlertButton(tester, alert, index); }

    MemoryDefaultsStore store;
    QTemporaryDir containerDir;
    ScreenTester tester;
    bool launched = false;

private:
    DefaultsStore *m_previousStore = nullptr;
};

} // namespace lumo::test

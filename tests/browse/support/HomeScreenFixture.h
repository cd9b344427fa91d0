#pragma once

// Launches the whole application headless on the test clock, against scripted services or the
// local content service, and drives its home screen.

#include "browse/support/HomeFixture.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/home/HomeTableViewCell.h"
#include "browse/home/HomeViewController.h"
#include "browse/home/TabBarReveal.h"
#include "platform/audio/AudioSession.h"
#include "platform/cast/CastContext.h"
#include "platform/l10n/Localization.h"
#include "platform/push/Messaging.h"
#include "platform/push/UserNotificationCenter.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/launch/AppDelegate.h"
#include "shell/launch/Application.h"
#include "shell/root/MainTabbarController.h"
#include "shell/root/RootLookups.h"
#include "support/Wait.h"
#include "support/ui/LaunchServices.h"
#include "support/ui/Alerts.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>

namespace lumo::test {

class HomeScreenFixture : public ::testing::Test {
protected:
    static constexpr const char *kVersion = "2.4.0";

    void SetUp() override
    {
        DefaultsStore::install(&store);
        test::resetLaunchServices();
        DeviceInfo::current().overrideAppVersion(QString::fromLatin1(kVersion));
        RemoteConfig::shared().reset();
        installHomeRoutes(config, api, QString::fromLatin1(kVersion));
        useService(config.base());
        HomeViewController::setUrlOpener([this](const QUrl &url) {
            openedUrls << url;
            return true;
        });
    }

    void TearDown() override
    {
        Application::shared().tearDown();
        ScreenTester::flushDeletes();
        test::resetLaunchServices();
        HomeViewController::setUrlOpener({});
        RemoteConfig::shared().reset();
        DeviceInfo::current().reset();
        Localization::shared().reset();
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
        qunsetenv("LUMO_PROBE_URL");
        DefaultsStore::install(nullptr);
    }

    /// Remote configuration and connectivity probe at `base`.
    static void useService(const QString &base)
    {
        qputenv("LUMO_REMOTE_CONFIG_URL", (base + "remote-config").toUtf8());
        qputenv("LUMO_PROBE_URL", (base + "probe").toUtf8());
    }


    /// Launches the application and lets the home screen's first load run to its end: a filled
    /// home, or its empty state.
    HomeViewController *launchHome()
    {
        auto delegate = std::make_unique<AppDelegate>();
        delegate->setContainerDirectory(containerDir.path());
        Application::shared().launch(std::move(delegate));
        const auto windows = Application::shared().windows();
        if (windows.isEmpty())
            return nullptr;
        window = windows.first();
        window->resize(390, 844);
        tester.setRoot(window);
        tester.advance(MainTabbarController::kReorderDelay);
        MainTabbarController *tabs = mainTabBarController();
        home = tabs ? tabs->findChild<HomeViewController *>() : nullptr;
        if (!home)
            return nullptr;
        // The set-up hops through a background worker before the load gate starts.
        if (!waitUntil([&] { return home->homeTableViewHeader() != nullptr; }))
            return nullptr;
        runLoadGate();
        return home;
    }

    /// The load gate's wait, then the probe and the chain until the screen shows their outcome.
    void runLoadGate()
    {
        tester.advance(ParentViewController::kLoadGateDelay);
        waitUntil([&] { return isFilled() || showsEmptyState(); }, 20000);
        tester.advance(kTabBarRevealSeconds);
        QCoreApplication::processEvents();
    }

    bool isFilled() const { return home && home->homeNavigationView()->isVisible() && home->homeTableView()->numberOfSections() > 0; }
    bool showsEmptyState() const
    {
        QWidget *label = IllustrationManager::shared().label();
        return home && label && label->parentWidget() == home->view() && label->isVisible();
    }

    /// The poster cell of item `item` in the strip of table section `section`.
    MovieCollectionViewCell *posterCell(int section, int item)
    {
        auto *row = qobject_cast<HomeTableViewCell *>(home->homeTableView()->cellForRow({section, 0}));
        if (!row)
            return nullptr;
        return qobject_cast<MovieCollectionViewCell *>(row->collectionView()->cellForItem({0, item}));
    }

    /// Moves the test clock a little at a time until an alert shows, keeping it far from the
    /// 25 s request time-out however fast the loop spins.
    bool waitForAlert()
    {
        double advanced = 0;
        return waitUntil([&] {
            if (advanced < 5.0) {
                tester.advance(0.25);
                advanced += 0.25;
            }
            return !alerts().isEmpty();
        });
    }

    /// Alerts currently presented in the window.
    QList<ui::Alert *> alerts() const { return presentedAlerts(window); }
    static QStringList buttonTitles(const ui::Alert *alert) { return alertButtonTitles(alert); }
    void tapAlertButton(ui::Alert *alert, int index) { test::tapAlertButton(tester, alert, index); }

    MemoryDefaultsStore store;
    QTemporaryDir containerDir;
    ScreenTester tester;
    ScriptedService config;
    ScriptedService api;
    ui::Window *window = nullptr;
    HomeViewController *home = nullptr;
    QList<QUrl> openedUrls;
};

} // namespace lumo::test

#include "core/network/ConsoleLog.h"
#include "core/user/ApiAddress.h"
#include "core/user/LanguageManager.h"
#include "platform/container/PersistentContainer.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/TabBar.h"
#include "shell/launch/BarAppearance.h"
#include "shell/push/PushRegistration.h"
#include "shell/launch/OrientationLock.h"
#include "shell/launch/SceneDelegate.h"
#include "shell/root/ShellFixture.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

using namespace lumo;
using lumo::test::ShellFixture;

namespace {

class Launch : public ShellFixture {};

TEST_F(Launch, ConfiguresEveryServiceAndAnswersTrue)
{
    store.setValue(QStringLiteral("isSubtitleEnabled"), false); // the viewer turned subtitles off
    AppDelegate *delegate = launch();

    EXPECT_TRUE(launched);
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSession::Category::playback);
    EXPECT_TRUE(push::HostedApp::isConfigured());

    cast::CastContext *cast = cast::CastContext::sharedInstance();
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->options().discoveryCriteria.applicationID, delegate->kReceiverAppID);
    EXPECT_TRUE(cast::CastContext::isValidReceiverAppID(delegate->kReceiverAppID));
    EXPECT_EQ(cast::Logger::sharedInstance().delegate(), delegate);
    ASSERT_TRUE(cast::Logger::sharedInstance().filter().has_value());
    EXPECT_EQ(cast::Logger::sharedInstance().filter()->minimumLevel, 1);

    EXPECT_EQ(push::UserNotificationCenter::current().delegate(), delegate);
    EXPECT_EQ(push::UserNotificationCenter::current().requestedOptions(), 7);
    EXPECT_TRUE(push::RemoteNotifications::shared().isRegistered());
    EXPECT_EQ(push::RemoteNotifications::shared().delegate(), delegate);
    EXPECT_EQ(push::Messaging::messaging().delegate(), delegate);
    ASSERT_NE(PushRegistration::shared().receiver(), nullptr);
    EXPECT_EQ(PushRegistration::shared().receiver()->address(), push::PushReceiver::pushAddress({}));
    EXPECT_TRUE(PushRegistration::shared().receiver()->address().isValid());

    // Subtitles are on again after every launch, whatever was chosen before.
    EXPECT_EQ(store.value(QStringLiteral("isSubtitleEnabled")), QVariant(true));
    EXPECT_EQ(delegate->gcmMessageIDKey, QStringLiteral("gcm.Message_ID"));
    // Bar colours from the asset catalogue, applied to the bars made afterwards.
    const QColor primary = *ui::namedColor(QStringLiteral("PrimaryColor"));
    EXPECT_EQ(BarAppearance::shared().tabBarBackground, primary);
    EXPECT_EQ(BarAppearance::shared().tabBarTint, *ui::namedColor(QStringLiteral("MyWhiteColor")));
    EXPECT_EQ(BarAppearance::shared().navigationBarBarTint, *ui::namedColor(QStringLiteral("MyBackgroundColor")));
    EXPECT_EQ(mainTabBar()->palette().color(QPalette::Window), primary);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsFor(window()), kOrientationMaskPortrait);
}

TEST_F(Launch, RefusedAudioSessionDoesNotStopTheLaunch)
{
    AudioSession::sharedInstance().setFailure(QStringLiteral("busy"));
    launch();
    EXPECT_TRUE(launched);
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSession::Category::soloAmbient);
    EXPECT_TRUE(push::RemoteNotifications::shared().isRegistered());
    EXPECT_NE(mainTabBarController(), nullptr);
}

TEST_F(Launch, RemovesDownloadFilesThatNoRecordPointsTo)
{
    // An earlier run ended while a video was being saved: the file is there, its record is not.
    QTemporaryDir documents;
    download::setDocumentsFolder(documents.path());
    const QString stray = documents.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".mp4");
    QFile file(stray);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    launch();
    EXPECT_TRUE(launched);
    EXPECT_FALSE(QFile::exists(stray));
    download::setDocumentsFolder({});
}

TEST_F(Launch, LanguageComesFromTheLocalisationCode)
{
    const struct {
        const char *code;
        LanguageType expected;
        Qt::LayoutDirection direction;
    } cases[] = {
        {"en", LanguageType::english, Qt::LeftToRight},
        {"ar", LanguageType::arabic, Qt::RightToLeft},
        {"ku", LanguageType::kurdish, Qt::RightToLeft},
        // Any other code is Kurdish too, laid out as the code's own direction says.
        {"de", LanguageType::kurdish, Qt::LeftToRight},
        {"", LanguageType::kurdish, Qt::LeftToRight},
    };
    for (const auto &c : cases) {
        Localization::shared().setLanguageCode(QString::fromLatin1(c.code));
        LanguageManager::shared().languageType = c.expected == LanguageType::english ? LanguageType::kurdish
                                                                                     : LanguageType::english;
        launch();
        EXPECT_EQ(LanguageManager::shared().languageType, c.expected) << c.code;
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction) << c.code;
        Application::shared().tearDown();
    }
}

TEST_F(Launch, SceneMakesTheOnlyWindowAroundTheTabBar)
{
    AppDelegate *delegate = launch();
    const auto scenes = Application::shared().connectedScenes();
    ASSERT_EQ(scenes.size(), 1);
    EXPECT_EQ(scenes.first()->configuration().name, QStringLiteral("Default Configuration"));
    EXPECT_EQ(scenes.first()->configuration().sessionRole, QString::fromLatin1(kWindowApplicationRole));
    EXPECT_TRUE(delegate->window.isNull());
    ASSERT_EQ(Application::shared().windows().size(), 1);

    ui::Window *w = scenes.first()->delegate()->window;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto *nav = qobject_cast<ui::NavigationController *>(w->rootViewController());
    ASSERT_NE(nav, nullptr);
    EXPECT_NE(qobject_cast<MainTabbarController *>(nav->viewControllers().value(0)), nullptr);
    EXPECT_EQ(mainTabBarController(), nav->viewControllers().value(0));
}

TEST_F(Launch, WithoutScenesTheDelegateMakesTheWindow)
{
    Application::shared().setSupportsScenes(false);
    AppDelegate *delegate = launch();
    EXPECT_TRUE(Application::shared().connectedScenes().isEmpty());
    ASSERT_FALSE(delegate->window.isNull());
    EXPECT_TRUE(delegate->window->isVisible());
    auto *nav = qobject_cast<ui::NavigationController *>(delegate->window->rootViewController());
    ASSERT_NE(nav, nullptr);
    EXPECT_NE(qobject_cast<MainTabbarController *>(nav->viewControllers().value(0)), nullptr);
    // The lookups start from the first window there.
    EXPECT_EQ(mainTabBarController(), nav->viewControllers().value(0));
    EXPECT_EQ(rootTabBarController(), nav->viewControllers().value(0));
}

TEST_F(Launch, TheRootsBarsTakeTheBarColoursWithOrWithoutScenes)
{
    const QColor primary = *ui::namedColor(QStringLiteral("PrimaryColor"));
    const QColor background = *ui::namedColor(QStringLiteral("MyBackgroundColor"));
    ASSERT_NE(primary, QColor(Qt::white));
    ASSERT_NE(background, QColor(Qt::white));
    for (const bool scenes : {true, false}) {
        SCOPED_TRACE(scenes ? "scene makes the window" : "launch routine makes the window first");
        Application::shared().setSupportsScenes(scenes);
        BarAppearance::shared() = BarAppearance{}; // as before any launch
        launch();
        auto *nav = qobject_cast<ui::NavigationController *>(window()->rootViewController());
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(mainTabBar()->palette().color(QPalette::Window), primary);
        EXPECT_EQ(nav->navigationBar()->palette().color(QPalette::Window), background);
        Application::shared().tearDown();
    }
}

TEST_F(Launch, OrientationLockTurnsTheWindowOnlyForExactlyLandscape)
{
    const struct {
        const char *name;
        int mask;
        int deviceOrientation;
        ui::InterfaceOrientation windowOrientation;
    } cases[] = {
        {"landscape", kOrientationMaskLandscape, kDeviceOrientationLandscape, ui::InterfaceOrientation::LandscapeRight},
        {"portrait", kOrientationMaskPortrait, kDeviceOrientationPortrait, ui::InterfaceOrientation::Portrait},
        {"all four", kOrientationMaskAll, kDeviceOrientationPortrait, ui::InterfaceOrientation::Portrait},
        {"landscape left only", kOrientationMaskLandscapeLeft, kDeviceOrientationPortrait,
         ui::InterfaceOrientation::LandscapeLeft},
    };
    AppDelegate *delegate = launch();
    for (const auto &c : cases) {
        lockOrientation(c.mask);
        EXPECT_EQ(delegate->orintation, c.mask) << c.name;
        EXPECT_EQ(delegate->supportedInterfaceOrientationsFor(window()), c.mask) << c.name;
        EXPECT_EQ(Application::shared().deviceOrientation(), c.deviceOrientation) << c.name;
        // A mask without portrait cannot keep a portrait window, whatever the device says.
        EXPECT_EQ(window()->orientation(), c.windowOrientation) << c.name;
    }
    // After the player: portrait again.
    lockOrientation(kOrientationMaskPortrait);
    EXPECT_EQ(window()->orientation(), ui::InterfaceOrientation::Portrait);
    EXPECT_EQ(window()->size(), ui::Window::portraitSize(ui::Idiom::Phone));
}

TEST_F(Launch, OrientationLockWithoutTheDelegateDoesNothing)
{
    lockOrientation(kOrientationMaskLandscape);
    EXPECT_EQ(Application::shared().deviceOrientation(), kDeviceOrientationPortrait);
}

TEST_F(Launch, OnlyTheLastBackgroundSessionHandlerIsKept)
{
    AppDelegate *delegate = launch();
    QStringList called;
    delegate->handleEventsForBackgroundURLSession(QStringLiteral("one"), [&] { called << "first"; });
    delegate->handleEventsForBackgroundURLSession(QStringLiteral("two"), [&] { called << "second"; });
    ASSERT_TRUE(delegate->backgroundCompletionHandler);
    delegate->backgroundCompletionHandler();
    EXPECT_EQ(called, QStringList{"second"}); // the first was dropped uncalled
}

TEST_F(Launch, EnteringTheBackgroundMakesTheContainerOnceAndSavesOnlyChanges)
{
    AppDelegate *delegate = launch();
    EXPECT_FALSE(delegate->hasPersistentContainer());

    Application::shared().enterBackground();
    ASSERT_TRUE(delegate->hasPersistentContainer());
    PersistentContainer &container = delegate->persistentContainer();
    EXPECT_TRUE(container.isLoaded());
    EXPECT_TRUE(QFile::exists(containerDir.filePath(QStringLiteral("Lumo_Dorudu.sqlite"))));
    EXPECT_EQ(container.viewContext().saveCount(), 0);

    Application::shared().enterBackground();
    EXPECT_EQ(&delegate->persistentContainer(), &container); // made once
    EXPECT_EQ(container.viewContext().saveCount(), 0);

    container.viewContext().markChanged();
    Application::shared().enterBackground();
    EXPECT_EQ(container.viewContext().saveCount(), 1);
    EXPECT_FALSE(container.viewContext().hasChanges());
}

TEST_F(Launch, AContainerThatWillNotOpenIsReportedAndTheAppCarriesOn)
{
    // A plain file where the container's folder should be: the store cannot be made.
    QFile blocker(containerDir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto delegate = std::make_unique<AppDelegate>();
    delegate->setContainerDirectory(blocker.fileName() + QStringLiteral("/inside"));
    AppDelegate *raw = delegate.get();
    Application::shared().launch(std::move(delegate));

    raw->persistentContainer().viewContext().markChanged();
    Application::shared().enterBackground(); // must not stop the program
    EXPECT_FALSE(raw->persistentContainer().isLoaded());
    EXPECT_TRUE(raw->persistentContainer().viewContext().hasChanges());
    EXPECT_NE(mainTabBarController(), nullptr);
}

TEST_F(Launch, CastLoggerMessagesGoToTheDelegateOnlyFromLevelOne)
{
    struct Recorder : cast::LoggerDelegate {
        QList<int> levels;
        void logMessage(const QString &, int level, const QString &, const QString &) override { levels << level; }
    } recorder;
    cast::Logger &logger = cast::Logger::sharedInstance();
    logger.setDelegate(&recorder);
    logger.setFilter(cast::LoggerFilter{1});
    logger.log(QStringLiteral("verbose"), 0);
    logger.log(QStringLiteral("info"), 1);
    logger.log(QStringLiteral("error"), 3);
    EXPECT_EQ(recorder.levels, (QList<int>{1, 3}));
    logger.reset();
}

TEST_F(Launch, ThePushTokenWaitsForTheApiAddressInsteadOfFailing)
{
    QStringList printed;
    console::setSink([&printed](const QString &line) { printed << line; });
    // Not launched: the launch's own push registration would deliver a token of its own.
    auto delegate = std::make_unique<AppDelegate>();
    test::ScriptedService api;
    api.respond({.body = R"({"code": "success", "message": "ok"})"});

    // A first start: the token comes before the remote configuration has named the API.
    delegate->didReceiveRegistrationToken(push::Messaging::messaging(), QStringLiteral("device-1"));
    delegate->didReceiveRegistrationToken(push::Messaging::messaging(), QStringLiteral("device-2"));
    lumo::test::drainEvents();
    EXPECT_EQ(store.value(QStringLiteral("fcmToken")), QVariant(QStringLiteral("device-2")));
    EXPECT_FALSE(printed.contains(QStringLiteral("Request not sent: no valid API address is stored")))
        << printed.join('\n').toStdString();

    ApiAddress::shared().store(api.baseUrl());
    ASSERT_TRUE(api.waitForRequests(1));
    lumo::test::waitUntil([] { return false; }, 200); // a second send would arrive by now
    ASSERT_EQ(api.requestCount(), 1u) << api.paths().join(' ').toStdString();
    EXPECT_EQ(api.requests().first().path, QStringLiteral("/new_system/api/v1/sendtoken"));
    EXPECT_EQ(api.requests().first().query.queryItemValue(QStringLiteral("fToken")), QStringLiteral("device-2"));

    // With an address stored the token goes at once.
    delegate->didReceiveRegistrationToken(push::Messaging::messaging(), QStringLiteral("device-3"));
    ASSERT_TRUE(api.waitForRequests(2));
    console::setSink({});
}

} // namespace

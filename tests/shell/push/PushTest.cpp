/*
 * Tests the application delegate in its push roles. It covers how tokens from push messaging are
 * stored and announced, what is printed for remote, foreground and tapped notifications, how the
 * push address is resolved, and how PushRegistration receives messages from the local content
 * service and presents them. PrintedLines captures info-level messages, so what the application
 * prints can be compared line by line. PushTest's SetUp makes the delegate the delegate of the
 * notification center, remote notifications and messaging. It also switches the desktop service
 * off, so presentation falls back to in-app banners unless a test puts the private bus in its
 * place. TearDown stops receiving and resets the launch services.
 */
#include "shell/push/PushRegistration.h"

#include "core/digest/Digest.h"
#include "core/user/UserManager.h"
#include "platform/push/Messaging.h"
#include "platform/push/PushReceiver.h"
#include "platform/push/UserNotificationCenter.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/NotificationBanner.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "shell/base/ParentViewController.h"
#include "shell/launch/AppDelegate.h"
#include "shell/push/ForegroundNotificationPresenter.h"
#include "shell/push/NotificationCenter.h"
#include "shell/push/PrivateNotificationBus.h"
#include "shell/support/ShellSandbox.h"
#include "support/ui/LaunchServices.h"
#include "support/ui/ScreenTester.h"
#include "support/Wait.h"
#include "support/Prerequisite.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

/// What the application prints (its console output) while the object lives.
class PrintedLines {
public:
    // Clears the shared list, then installs a handler that keeps only QtInfoMsg text; other
    // message types are dropped while the object lives.
    PrintedLines()
    {
        lines().clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtInfoMsg)
                lines() << text;
        });
    }
    // Restores the handler that was in place before.
    ~PrintedLines() { qInstallMessageHandler(m_previous); }
    static QStringList &lines()
    {
        // A function-local static, because the handler is a plain function pointer and cannot
        // capture a member.
        static QStringList printed;
        return printed;
    }

private:
    QtMessageHandler m_previous = nullptr;
};

/// The application delegate in the platform's push roles, as the launch routine leaves it, with
/// the local content service as the push address and the API.
class PushTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Never a real desktop notification from a test run, whatever the session offers.
        ForegroundNotificationPresenter::desktopServiceAvailable() = [] { return false; };
        // The sandbox must be running before the delegates are set, since later steps register and
        // poll against it.
        ASSERT_TRUE(sandbox.start());
        push::UserNotificationCenter::current().setDelegate(&delegate);
        push::RemoteNotifications::shared().registerForRemoteNotifications(&delegate);
        push::Messaging::messaging().setDelegate(&delegate);
    }
    void TearDown() override
    {
        PushRegistration::shared().stopReceiving();
        test::resetLaunchServices();
    }

    QJsonArray messagesFor(const QString &token)
    {
        return test::httpGet(sandbox.base() + "push/poll?timeout=0&since=0&token=" + token, false).json().array();
    }

    test::ScopedDefaults defaults;
    test::ShellSandbox sandbox;
    AppDelegate delegate;
};

TEST_F(PushTest, ATokenIsSentStoredAndAnnouncedInThatOrderAndTheLastOneWins)
{
    // The handler records each post together with the token stored at that moment, so the list
    // shows that storing happens before announcing.
    QStringList order;
    QVariantMap announced;
    auto connection = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                       [&](const QString &name, const QVariantMap &info) {
                                           order << QStringLiteral("post:") + name;
                                           // By the time of the announcement the token is stored.
                                           order << QStringLiteral("stored:") + UserManager::shared().fcmToken();
                                           announced = info;
                                       });
    // The push messaging hands its tokens to its delegate, the application delegate.
    push::Messaging &messaging = push::Messaging::messaging();
    messaging.deliverRegistrationToken(QStringLiteral("first"));
    messaging.deliverRegistrationToken(QStringLiteral("second"));
    // An absent token is still announced, with an empty "token" entry, and is stored as empty
    // text.
    messaging.deliverRegistrationToken(std::nullopt);
    QObject::disconnect(connection);
    // Three posts, each one after its own token is already stored.
    EXPECT_EQ(order, (QStringList{"post:FCMToken", "stored:first", "post:FCMToken", "stored:second", "post:FCMToken",
                                  "stored:"}));
    EXPECT_EQ(announced.value("token").toString(), "");
    EXPECT_TRUE(announced.contains("token"));
    EXPECT_EQ(UserManager::shared().fcmToken(), "");

    // The platform's device token goes to the push messaging unchanged.
    delegate.didRegisterForRemoteNotificationsWithDeviceToken(QByteArray("\x01\x02" "device", 8));
    EXPECT_EQ(messaging.apnsToken(), QByteArray("\x01\x02" "device", 8));
}

TEST_F(PushTest, RemoteNotificationsPrintTheirMessageIdAndPayloadAndAlwaysHaveNewData)
{
    // With a message id, whether text or number, a "Message ID:  " line with two spaces comes
    // first, followed by the payload as compact JSON. Without one, only the payload is printed.
    // Every case must end with newData.
    const struct {
        const char *name;
        QJsonObject payload;
        QStringList printed;
    } cases[] = {
        {"with a message id", {{"gcm.Message_ID", "m-1"}, {"title", "Hi"}},
         {"Message ID:  m-1", R"({"gcm.Message_ID":"m-1","title":"Hi"})"}},
        {"numeric message id", {{"gcm.Message_ID", 17}}, {"Message ID:  17", R"({"gcm.Message_ID":17})"}},
        {"without one", {{"title", "Hi"}}, {R"({"title":"Hi"})"}},
        {"empty", {}, {"{}"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each case starts with an empty list.
        PrintedLines printed;
        std::optional<push::BackgroundFetchResult> fetched;
        push::RemoteNotifications::shared().deliver(c.payload, [&](push::BackgroundFetchResult r) { fetched = r; });
        EXPECT_EQ(PrintedLines::lines(), c.printed);
        EXPECT_EQ(fetched, push::BackgroundFetchResult::newData);
    }
}

TEST_F(PushTest, AForegroundNotificationIsPrintedAndShownWithSoundAndAlertButNoBadge)
{
    PrintedLines printed;
    const QJsonObject payload{{"gcm.Message_ID", "m-1"}, {"title", "Hi"}};
    std::optional<int> options;
    push::UserNotificationCenter::current().deliver(payload, [&](int o) { options = o; });
    // The options are sound and alert, with no badge flag.
    EXPECT_EQ(options, push::presentSound | push::presentAlert);
    EXPECT_EQ(PrintedLines::lines(), QStringList{PushRegistration::describe(payload)});
}

TEST_F(PushTest, ATappedNotificationIsOnlyPrinted)
{
    // A window whose navigation holds one screen, so any navigation caused by a tap would show in
    // the stack.
    ui::Window window;
    auto *screen = new ParentViewController;
    auto *nav = new ui::NavigationController(screen);
    window.setRootViewController(nav);
    window.show();
    const QJsonObject payload{{"title", "New on Lumo"}, {"type", "movie"}, {"item", "42"}};

    PrintedLines printed;
    int completions = 0;
    // The completion must run exactly once.
    delegate.didReceive(push::UserNotificationCenter::current(), payload, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(PrintedLines::lines(), QStringList{PushRegistration::describe(payload)});

    // The same for a tap on the banner of a message that arrived: printed, nothing opens.
    PushRegistration::deliver(payload);
    auto *banner = window.findChild<ui::NotificationBanner *>("pushBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(waitUntil([&] { return banner->isDisplaying(); }, 5000));
    // The list is cleared after the banner appears, so only what the tap printed is compared.
    PrintedLines::lines().clear();
    QTest::mouseClick(banner, Qt::LeftButton);
    EXPECT_EQ(PrintedLines::lines(), QStringList{PushRegistration::describe(payload)});
    // The stack still holds only the first screen, and nothing is presented.
    EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController *>{screen});
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PushTest, TheAddressComesFromTheServicesConfiguration)
{
    EXPECT_EQ(push::PushReceiver::pushAddress({{"pushURL", "http://127.0.0.1:9/p/"}}), QUrl("http://127.0.0.1:9/p/"));
    EXPECT_EQ(push::PushReceiver::pushAddress({{"remoteConfigURL", "http://127.0.0.1:8765/remote-config"}}),
              QUrl("http://127.0.0.1:8765/push/"));
    EXPECT_FALSE(push::PushReceiver::pushAddress({}).isValid());
    // Written without the final "/", the address still names the folder that "register" and
    // "poll" live in, whether it comes from the configuration or the environment.
    EXPECT_EQ(push::PushReceiver::pushAddress({{"pushURL", "http://127.0.0.1:9/p"}}), QUrl("http://127.0.0.1:9/p/"));
    // The environment variable wins over the configuration and also gets the final "/".
    qputenv("LUMO_PUSH_URL", "http://127.0.0.1:9/push");
    EXPECT_EQ(push::PushReceiver::pushAddress({{"pushURL", "http://127.0.0.1:9/p/"}}), QUrl("http://127.0.0.1:9/push/"));
    qunsetenv("LUMO_PUSH_URL");
}

TEST_F(PushTest, BroadcastsSentBeforeRegistrationAreNotShownAndLaterOnesAre)
{
    ui::Window window;
    window.show();
    const QString broadcast = sandbox.base() + "push/send?title=Old%20news";
    // This broadcast is sent before any registration exists.
    ASSERT_EQ(test::http({"POST", broadcast, {}, {}, false}).status, 200);
    // The address as the start-up scripts give it, without the final "/".
    PushRegistration::shared().startReceiving(QUrl(sandbox.base() + "push"));
    // A non-empty stored token means registration has finished.
    ASSERT_TRUE(waitUntil([] { return !UserManager::shared().fcmToken().isEmpty(); }, 20000));
    const auto fresh = test::http({"POST", sandbox.base() + "push/send?title=Fresh", {}, {}, false});
    ASSERT_EQ(fresh.status, 200);
    ASSERT_TRUE(waitUntil([&] { return window.findChild<ui::NotificationBanner *>("pushBanner") != nullptr; }, 20000));
    const auto banners = window.findChildren<ui::NotificationBanner *>("pushBanner");
    // Exactly one banner, titled "Fresh", so the earlier broadcast was not shown.
    ASSERT_EQ(banners.size(), 1);
    EXPECT_EQ(banners.front()->title(), "Fresh");
}

TEST_F(PushTest, MessagesFromThePushAddressArePresentedOnceAsABannerWithoutADesktopService)
{
    ui::Window window;
    window.show();
    ForegroundNotificationPresenter::desktopServiceAvailable() = [] { return false; };
    PushRegistration::shared().startReceiving(QUrl(sandbox.base() + "push/"));
    ASSERT_TRUE(waitUntil([] { return !UserManager::shared().fcmToken().isEmpty(); }, 20000));
    const QString token = UserManager::shared().fcmToken();
    // The receiver's token is the same one the user manager stored.
    EXPECT_EQ(PushRegistration::shared().receiver()->token(), token);

    PrintedLines printed;
    // A message sent to this token, carrying message id m-7.
    const auto sent = test::http({"POST", sandbox.base() + "push/send", {{"Content-Type", "application/json"}},
                                  QJsonDocument(QJsonObject{{"token", token}, {"title", "New on Lumo"},
                                                            {"body", "Watch it now"}, {"type", "movie"},
                                                            {"gcm.Message_ID", "m-7"}})
                                      .toJson(),
                                  false});
    ASSERT_EQ(sent.status, 200);
    ASSERT_TRUE(waitUntil([&] { return window.findChild<ui::NotificationBanner *>("pushBanner") != nullptr; }, 20000));
    auto *banner = window.findChild<ui::NotificationBanner *>("pushBanner");
    EXPECT_EQ(banner->title(), "New on Lumo");
    EXPECT_EQ(banner->subtitle(), "Watch it now");
    // The message reached the application as a remote notification before it was presented.
    const QString payload = PushRegistration::describe(
        {{"title", "New on Lumo"}, {"body", "Watch it now"}, {"type", "movie"}, {"gcm.Message_ID", "m-7"}});
    const QStringList lines = PrintedLines::lines();
    // The message-id line is found first, and the payload line must follow it; the payload is
    // printed twice in all.
    const qsizetype at = lines.indexOf(QStringLiteral("Message ID:  m-7"));
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(at + 1), payload);
    EXPECT_EQ(lines.count(payload), 2) << "printed on arrival and again before it was shown";
    // The receiver's last message id is the last id that the service returned for this send.
    EXPECT_EQ(PushRegistration::shared().receiver()->lastMessageId(), sent.json().object().value("ids").toArray().last().toInteger());
}

struct LoginReply {
    std::optional<QString> auth;
    // Reads only an optional "auth" text from the login reply.
    static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
};

TEST_F(PushTest, TheTokenSentForASignedInViewerLetsTheServiceReachThatViewer)
{
    // Logs in straight through the endpoint with the password digest, then stores the auth value
    // before receiving starts, so registration happens as a signed-in viewer.
    const auto login = test::callAndWait<LoginReply>(
        LumoDoruduEndpoint::login{QStringLiteral("07700000001"), lumo::passwordDigest(QStringLiteral("password1"))});
    ASSERT_TRUE(login && login->isSuccess() && login->value().auth);
    DefaultsStore::standard().setValue("auth", *login->value().auth);

    ui::Window window;
    window.show();
    PushRegistration::shared().startReceiving(QUrl(sandbox.base() + "push/"));
    ASSERT_TRUE(waitUntil([] { return !UserManager::shared().fcmToken().isEmpty(); }, 20000));
    // "sendtoken" links the token to the viewer; a message to the viewer then reaches this device.
    const QString toViewer = sandbox.base() + "push/send?user_id=1&title=Hello&body=For%20you";
    // The send is repeated until the service reports at least one recipient id, for up to 20 s,
    // since the link may not be in place the moment the token is stored.
    ASSERT_TRUE(waitUntil([&] {
        const auto ids = test::http({"POST", toViewer, {}, {}, false}).json().object().value("ids").toArray();
        return !ids.isEmpty();
    }, 20000));
    ASSERT_TRUE(waitUntil([&] { return window.findChild<ui::NotificationBanner *>("pushBanner") != nullptr; }, 20000));
    EXPECT_EQ(window.findChild<ui::NotificationBanner *>("pushBanner")->title(), "Hello");
}

TEST(ForegroundPresentationTest, ADesktopNotificationGoesToTheNotificationServiceWhenOneIsOnTheBus)
{
    test::PrivateNotificationBus bus;
    // The prerequisite macro makes the test depend on the private bus starting.
    LUMO_REQUIRE_PREREQUISITE(bus.start(), "dbus-daemon, to run a private session bus");
    // The bus provider is saved and replaced with the private bus; it is restored at the end,
    // along with a stub that switches the desktop service off.
    auto restoreBus = ForegroundNotificationPresenter::bus();
    ForegroundNotificationPresenter::bus() = [&bus] { return bus.client(); };
    // The real availability check, against the private bus.
    ForegroundNotificationPresenter::desktopServiceAvailable() = ForegroundNotificationPresenter::notificationServiceOnBus;

    test::FakeNotificationService service;
    ui::Window window;
    window.show();
    const QJsonObject payload{{"title", "New on Lumo"}, {"body", "Watch it now"}};
    // No service yet: the in-app banner.
    EXPECT_EQ(ForegroundNotificationPresenter::present(payload), ForegroundNotificationPresenter::Channel::banner);

    ASSERT_TRUE(bus.registerService(&service));
    // Once the fake service is registered, the desktop channel is chosen. The fake records the
    // summary, the body and a sound hint.
    EXPECT_EQ(ForegroundNotificationPresenter::present(payload), ForegroundNotificationPresenter::Channel::desktop);
    ASSERT_TRUE(waitUntil([&] { return !service.shown.isEmpty(); }, 10000));
    EXPECT_EQ(service.shown.front().summary, "New on Lumo");
    EXPECT_EQ(service.shown.front().body, "Watch it now");
    EXPECT_TRUE(service.shown.front().hints.contains("sound-name")) << "shown with sound";

    ForegroundNotificationPresenter::bus() = restoreBus;
    ForegroundNotificationPresenter::desktopServiceAvailable() = [] { return false; };
}

// Another viewer writes a message's text, and the notification service reads markup: a push whose
// title and body carry tags and entities shows them as typed, never as a link or a local picture.
TEST_F(PushTest, APushWithMarkupReachesTheDesktopAsPlainText)
{
    test::PrivateNotificationBus bus;
    LUMO_REQUIRE_PREREQUISITE(bus.start(), "dbus-daemon, to run a private session bus");
    auto restoreBus = ForegroundNotificationPresenter::bus();
    ForegroundNotificationPresenter::bus() = [&bus] { return bus.client(); };
    ForegroundNotificationPresenter::desktopServiceAvailable() = ForegroundNotificationPresenter::notificationServiceOnBus;
    test::FakeNotificationService service;
    ASSERT_TRUE(bus.registerService(&service));
    ui::Window window;
    window.show();

    PushRegistration::shared().startReceiving(QUrl(sandbox.base() + "push/"));
    ASSERT_TRUE(waitUntil([] { return !UserManager::shared().fcmToken().isEmpty(); }, 20000));
    // The title and body carry tags, a raw ampersand, an already-escaped entity and a bare "<".
    const QString title = QStringLiteral("<b>Sam</b> & co");
    const QString body = QStringLiteral("<a href=\"file:///etc/hostname\">look</a> <img src=\"file:///home/viewer/me.png\"/> &amp; 1 < 2");
    const auto sent = test::http({"POST", sandbox.base() + "push/send", {{"Content-Type", "application/json"}},
                                  QJsonDocument(QJsonObject{{"token", UserManager::shared().fcmToken()}, {"title", title},
                                                            {"body", body}, {"type", "message"}, {"item", "2"}})
                                      .toJson(),
                                  false});
    ASSERT_EQ(sent.status, 200);
    ASSERT_TRUE(waitUntil([&] { return !service.shown.isEmpty(); }, 20000));
    // Every "&", "<" and ">" is escaped, so an existing "&amp;" becomes "&amp;amp;"; quotes are
    // left as they are.
    EXPECT_EQ(service.shown.front().summary, QStringLiteral("&lt;b&gt;Sam&lt;/b&gt; &amp; co"));
    EXPECT_EQ(service.shown.front().body,
              QStringLiteral("&lt;a href=\"file:///etc/hostname\"&gt;look&lt;/a&gt; &lt;img src=\"file:///home/viewer/me.png\"/&gt; "
                             "&amp;amp; 1 &lt; 2"));
    EXPECT_FALSE(service.shown.front().body.contains(QLatin1Char('<')));

    // Puts the real bus provider back and switches the desktop service off again for later tests.
    ForegroundNotificationPresenter::bus() = restoreBus;
    ForegroundNotificationPresenter::desktopServiceAvailable() = [] { return false; };
}

TEST_F(PushTest, WithoutAWindowNothingIsShownAndPhoneStyleAlertsAreRead)
{
    bool asked = false;
    // The stub records that it was asked. With no window open the channel is none, yet
    // availability was still checked.
    ForegroundNotificationPresenter::desktopServiceAvailable() = [&] {
        asked = true;
        return false;
    };
    EXPECT_EQ(ForegroundNotificationPresenter::present({{"title", "t"}}), ForegroundNotificationPresenter::Channel::none);
    EXPECT_TRUE(asked);
    ForegroundNotificationPresenter::desktopServiceAvailable() = [] { return false; };
    // Title and body are read from the nested aps.alert object.
    const QJsonObject phoneStyle{{"aps", QJsonObject{{"alert", QJsonObject{{"title", "T"}, {"body", "B"}}}}}};
    EXPECT_EQ(ForegroundNotificationPresenter::titleOf(phoneStyle), "T");
    EXPECT_EQ(ForegroundNotificationPresenter::bodyOf(phoneStyle), "B");
}

} // namespace
} // namespace lumo

#include "shell/launch/AppDelegate.h"

#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/ApiAddress.h"
#include "core/user/LanguageManager.h"
#include "core/user/UserManager.h"
#include "downloads/engine/DownloadManager.h"
#include "platform/audio/AudioSession.h"
#include "platform/container/PersistentContainer.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "platform/store/PrivateFiles.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "platform/push/PushReceiver.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/launch/BarAppearance.h"
#include "shell/push/NotificationCenter.h"
#include "shell/push/PushRegistration.h"
#include "shell/root/RootLookups.h"

#include <QtCore/QDebug>

namespace lumo {

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    // The platform layers keep plain pointers to their delegates.
    if (push::UserNotificationCenter::current().delegate() == this)
        push::UserNotificationCenter::current().setDelegate(nullptr);
    if (push::Messaging::messaging().delegate() == this)
        push::Messaging::messaging().setDelegate(nullptr);
    if (push::RemoteNotifications::shared().delegate() == this)
        push::RemoteNotifications::shared().reset();
    if (cast::Logger::sharedInstance().delegate() == this)
        cast::Logger::sharedInstance().setDelegate(nullptr);
    PushRegistration::shared().stopReceiving();
    delete window.data();
}

bool AppDelegate::didFinishLaunchingWithOptions()
{
    // Before anything is written: the stored token and the downloads are the viewer's alone,
    // also where an earlier version left them readable to other accounts.
    privatefiles::secureApplicationFolders();

    // 1. Playback audio; a refusal changes nothing for the viewer, so it is ignored.
    AudioSession::sharedInstance().setCategory(AudioSession::Category::playback);

    // 2. Hosted services, from the services file among the resources.
    push::HostedApp::configure();

    // 3-4. Cast sender and its logger, whose messages this delegate drops.
    cast::CastOptions options{cast::DiscoveryCriteria{kReceiverAppID}};
    cast::CastContext::setSharedInstanceWithOptions(options);
    cast::Logger &logger = cast::Logger::sharedInstance();
    logger.setDelegate(this);
    logger.setFilter(cast::LoggerFilter{1});
    logger.setDelegate(this);

    // 5-7. Notifications: authorisation (answer not awaited), remote registration, push messaging.
    push::UserNotificationCenter &center = push::UserNotificationCenter::current();
    center.setDelegate(this);
    center.requestAuthorization(push::badge | push::sound | push::alert, [](bool, std::optional<QString>) {});
    push::RemoteNotifications::shared().registerForRemoteNotifications(this);
    push::Messaging::messaging().setDelegate(this);
    // The push service of this deployment answers on an address of the services file; the token
    // and the messages it hands over reach this delegate through the platform push layers.
    const QUrl pushAddress = push::PushReceiver::pushAddress(push::HostedApp::options());
    if (pushAddress.isValid())
        PushRegistration::shared().startReceiving(pushAddress);

    // 8. Without scenes the window is made here.
    if (!Application::shared().supportsScenes()) {
        window = Application::shared().makeWindow();
        Application::makeKeyAndVisible(window);
        window->setRootViewController(makeRootNavigationController());
    }

    // 9. Bar colours, also for the root made just before without scenes.
    BarAppearance::set(BarAppearance::fromAssets());

    // 10. Language, from the localisation component's code; the layout direction follows it.
    const QString code = Localization::shared().currentLanguageCode();
    LanguageManager::shared().languageType = languageTypeForCode(code);
    ui::applyLanguageDirection(code);

    // 11. Subtitles start enabled at every launch.
    DefaultsStore::standard().setValue(QStringLiteral("isSubtitleEnabled"), true);

    // 12. Downloads do not outlive the process: files an earlier run left without a record (it
    // ended during a transfer or while saving) are of no use and would only fill the disk.
    DownloadManager::shared().removeStrayFiles();
    return true;
}

int AppDelegate::supportedInterfaceOrientationsFor(const ui::Window *) const { return orintation; }

void AppDelegate::handleEventsForBackgroundURLSession(const QString &, std::function<void()> handler)
{
    backgroundCompletionHandler = std::move(handler);
}

SceneConfiguration AppDelegate::configurationForConnecting(const QString &sessionRole) const
{
    return {QStringLiteral("Default Configuration"), sessionRole};
}

PersistentContainer &AppDelegate::persistentContainer()
{
    if (!m_container) {
        m_container = std::make_unique<PersistentContainer>(QStringLiteral("Lumo_Dorudu"), m_containerDirectory);
        m_container->loadPersistentStores([](const QString &store, std::optional<QString> error) {
            // The container holds nothing the viewer relies on, so a store that will not open is
            // reported and the application carries on.
            if (error)
                qWarning().noquote() << "Unresolved error " + *error + ", " + store;
        });
    }
    return *m_container;
}

void AppDelegate::saveDataContainer()
{
    ObjectContext &context = persistentContainer().viewContext();
    if (!context.hasChanges())
        return;
    QString error;
    if (!context.save(&error))
        qWarning().noquote() << "Unresolved error " + error + ", " + persistentContainer().storePath();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    push::Messaging::messaging().setAPNSToken(deviceToken);
}

void AppDelegate::didReceiveRegistrationToken(push::Messaging &, const std::optional<QString> &fcmToken)
{
    const QString value = fcmToken.value_or(QString());
    const QVariantMap dataDict{{QStringLiteral("token"), value}};
    UserManager::shared().userDefaults().setValue(QStringLiteral("fcmToken"), value);
    sendRegistrationToken();
    NotificationCenter::defaultCenter().post(QStringLiteral("FCMToken"), dataDict);
}

void AppDelegate::sendRegistrationToken()
{
    // At a first start the token arrives before the remote configuration or the server check has
    // stored an API address: wait for one rather than fail a request that cannot be sent.
    if (!ApiAddress::isStored()) {
        if (!m_tokenWaitsForAddress) {
            m_tokenWaitsForAddress = true;
            connect(&ApiAddress::shared(), &ApiAddress::stored, this, [this] {
                m_tokenWaitsForAddress = false;
                sendRegistrationToken();
            }, Qt::SingleShotConnection);
        }
        return;
    }
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::SendFCMToken{UserManager::shared().fcmToken()},
                                          [](Result<ResponseModel> result) { printReplyResult(result); });
}

QStringList AppDelegate::remoteNotificationLines(const QJsonObject &payload) const
{
    QStringList lines;
    if (payload.contains(gcmMessageIDKey))
        lines << QStringLiteral("Message ID:  ") + payload.value(gcmMessageIDKey).toVariant().toString();
    lines << PushRegistration::describe(payload);
    return lines;
}

void AppDelegate::didReceiveRemoteNotification(const QJsonObject &payload,
                                               std::function<void(push::BackgroundFetchResult)> completionHandler)
{
    for (const QString &line : remoteNotificationLines(payload))
        qInfo().noquote() << line;
    if (completionHandler)
        completionHandler(push::BackgroundFetchResult::newData);
}

void AppDelegate::willPresent(push::UserNotificationCenter &, const QJsonObject &payload,
                              std::function<void(int)> completionHandler)
{
    qInfo().noquote() << PushRegistration::describe(payload);
    if (completionHandler)
        completionHandler(push::presentSound | push::presentAlert);
}

void AppDelegate::didReceive(push::UserNotificationCenter &, const QJsonObject &payload,
                             std::function<void()> completionHandler)
{
    qInfo().noquote() << PushRegistration::describe(payload);
    if (completionHandler)
        completionHandler();
}

void AppDelegate::logMessage(const QString &, int, const QString &, const QString &) {}

} // namespace lumo

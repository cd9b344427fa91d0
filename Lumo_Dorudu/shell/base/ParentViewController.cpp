#include "shell/base/ParentViewController.h"

#include "core/reachability/NetworkReachibility.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/AnimationView.h"
#include "platform/ui/image/ImageView.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/base/ShellSeams.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtGui/QPalette>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace lumo {
namespace {

QString localized(const char *key) { return Localization::shared().text(key); }

void detach(QWidget *w)
{
    if (w && w->parentWidget()) {
        w->hide();
        w->setParent(nullptr);
    }
}

} // namespace

ParentViewController::ParentViewController(QObject *parent)
    : ui::ViewController(parent)
{
    loginButton = new LumoDoruduButton(QStringLiteral("LOGIN"), AppColor::white, AppColor::orange, true, false, false,
                                       QRect(), byIdiom(18.0, 22.0), 6, 5);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    loginTextLabel = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Login required"), Qt::AlignCenter,
                                             std::nullopt, QRect(), byIdiom(20.0, 24.0));
    loginTextLabel->setObjectName(QStringLiteral("loginTextLabel"));
    auto *stack = new QWidget;
    stack->setObjectName(QStringLiteral("mainStackView"));
    auto *layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    mainStackView = stack;
    navigationCloseButton = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("close"),
                                                         true, true, QRect(), 0);
    navigationCloseButton->setObjectName(QStringLiteral("navigationCloseButton"));
    hud = new ui::ProgressOverlay(ui::ProgressOverlay::Style::Dark);
    hud->setObjectName(QStringLiteral("hud"));
}

ParentViewController::~ParentViewController()
{
    // The prompt may sit in another screen's view (the window's root): it goes with this screen.
    delete mainStackView.data();
    delete loginButton.data();
    delete loginTextLabel.data();
    delete navigationCloseButton.data();
    delete hud.data();
}

void ParentViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, themeColor(QStringLiteral("MyBackgroundColor")));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    addNavigationCloseButton();
}

void ParentViewController::addNavigationCloseButton()
{
    // Reparenting keeps the button hidden; the modal screens unhide it.
    navigationCloseButton->setParent(view());
    const int margin = byIdiom(12, 20);
    const int side = byIdiom(25, 30);
    anchor(navigationCloseButton, [margin, side](const QWidget *host) {
        return visualRect(host, QRect(host->width() - margin - side, margin, side, side));
    });
    connect(navigationCloseButton, &QAbstractButton::clicked, this, &ParentViewController::handleCloseController,
            Qt::UniqueConnection);
}

void ParentViewController::handleCloseController() { dismiss(true); }

void ParentViewController::checkInternetConnection(Completion completion)
{
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), false);
    // Held by the screen: one gone before the delay runs nothing further.
    runOnMainQueueAfter(kLoadGateDelay, [this, completion = std::move(completion)] {
        ui::ViewController *root = windowRootViewController();
        if (!root)
            return;
        showLoadingAndCheckConnection(root, completion);
    }, this);
}

void ParentViewController::showLoadingAndCheckConnection(ui::ViewController *rootViewController, Completion completion)
{
    LottieManager::shared().show(rootViewController->view(), true, true);
    QPointer<ParentViewController> weak(this);
    NetworkReachibility::shared().checkConnection([weak, completion = std::move(completion)](bool connected) {
        if (!weak)
            return;
        if (connected) {
            if (completion)
                completion(weak);
            return;
        }
        runOnMainQueue([weak] {
            if (weak)
                weak->showNoConnection();
        });
    });
}

void ParentViewController::showNoConnection()
{
    IllustrationManager::shared().show(localized("No internet connection"), view());
    LottieManager::shared().hide();
    // A pushed screen hides its bar until its load completes, and offline it never does: keep
    // Back within reach, also when the screen's own deferred hiding comes after this (a slow
    // machine). The bar of a stack's first screen is its own affair.
    if (ui::NavigationController *nav = navigationController(); nav && nav->viewControllers().indexOf(this) > 0)
        settleNavigationBar(this);
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    if (UserManager::shared().isShowTV()) {
        if (ui::TabBarController *root = shellTabBarController())
            root->setTabBarHidden(false);
    }
}

void ParentViewController::navigate(const ControllerType &destination)
{
    if (const auto &open = shellSeams().navigate)
        open(this, destination);
}

void ParentViewController::didReceiveEvent(qint64 id, const std::optional<QString> &name, MovieDetailsEventType type)
{
    if (const auto &open = shellSeams().didReceiveEvent)
        open(this, id, name, type);
}

void ParentViewController::didSelectNotification(const NotificationViewModel &notification)
{
    if (const auto &open = shellSeams().didSelectNotification)
        open(this, notification);
}

void ParentViewController::showAlert(const QString &title, const QString &message, const QString &actionTitle,
                                     const std::optional<QString> &cancelTitle, std::function<void()> action,
                                     std::function<void()> cancelAction)
{
    auto *alert = new ui::Alert(title, message);
    alert->addAction({actionTitle, ui::AlertAction::Style::Default, std::move(action)});
    if (cancelTitle)
        alert->addAction({*cancelTitle, ui::AlertAction::Style::Cancel, std::move(cancelAction)});
    alert->present(view(), true);
}

void ParentViewController::showError(NetworkError error, bool asAlert)
{
    if (!asAlert) {
        IllustrationManager::shared().show(rawValue(error), view());
        return;
    }
    auto *alert = new ui::Alert(QStringLiteral("Error"), rawValue(error));
    alert->addAction({QStringLiteral("OK"), ui::AlertAction::Style::Default, {}});
    alert->present(view(), true);
}

void ParentViewController::showLoginViewIfNeeded()
{
    if (!mainStackView || !loginButton || !loginTextLabel)
        return;
    detach(loginButton);
    detach(loginTextLabel);
    detach(mainStackView);
    auto *layout = static_cast<QVBoxLayout *>(mainStackView->layout());
    layout->addWidget(loginTextLabel);
    layout->addWidget(loginButton);
    loginTextLabel->show();
    loginButton->show();
    loginButton->setFixedHeight(byIdiom(40, 60));
    if (UserManager::shared().isLoggedIn())
        return;
    ui::ViewController *root = windowRootViewController();
    if (!root)
        return;
    mainStackView->setParent(root->view());
    const QSize size = byIdiom(QSize(200, 100), QSize(300, 200));
    anchor(mainStackView, [size](const QWidget *host) { return centeredIn(host, size); });
    mainStackView->show();
    mainStackView->raise();
    connect(loginButton, &QAbstractButton::clicked, this, &ParentViewController::handleOpenLoginViewController,
            Qt::UniqueConnection);
}

void ParentViewController::openLoginViewController()
{
    const auto &makeLogin = shellSeams().makeLoginScreen;
    if (ui::NavigationController *nav = navigationController(); nav && makeLogin)
        nav->present(new ui::NavigationController(makeLogin()), true);
}

void ParentViewController::handleOpenLoginViewController() { openLoginViewController(); }

void ParentViewController::showLoginRequiredAlert(std::function<void()> loginAction)
{
    auto *alert = new ui::Alert(localized("Login"), localized("You need login to use this feature"));
    alert->addAction({localized("OK"), ui::AlertAction::Style::Default, std::move(loginAction)});
    alert->addAction({localized("Cancel"), ui::AlertAction::Style::Cancel, {}});
    alert->present(view(), true);
}

void ParentViewController::showLoadingHUD(const QString &message)
{
    hud->setBlocksTouches(true);
    hud->setIndicator(ui::ProgressOverlay::Indicator::Indeterminate);
    hud->setText(localized("Loading..."));
    hud->setDetailText(message);
    hud->showIn(view(), true);
}

void ParentViewController::showErrorHUD(const QString &message, std::function<void()> completion)
{
    hud->setIndicator(ui::ProgressOverlay::Indicator::Error);
    hud->setText(localized("Error"));
    hud->setDetailText(message);
    hud->dismissAfter(kHUDDismissDelay, true, std::move(completion));
}

void ParentViewController::showSuccessHUD(const QString &message, std::function<void()> completion)
{
    hud->setIndicator(ui::ProgressOverlay::Indicator::Success);
    hud->setText(localized("Success"));
    hud->setDetailText(message);
    hud->dismissAfter(kHUDDismissDelay, true, std::move(completion));
}

void ParentViewController::endPullToRefresh(QAbstractScrollArea *tableView, std::function<void()> completion)
{
    QPointer<QAbstractScrollArea> table(tableView);
    runOnMainQueue([table, completion = std::move(completion)] {
        if (table) {
            if (ui::RefreshHeader *header = ui::RefreshHeader::of(table))
                header->endRefreshing(false, false); // keep the last-refresh date and the footer
        }
        if (completion)
            completion();
    });
}

} // namespace lumo

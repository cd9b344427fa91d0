#include "shell/base/ShellSeams.h"

#include "platform/ui/components/Alert.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBar.h"
#include "platform/ui/core/TabBarController.h"

#include <QtCore/QPointer>

namespace lumo {
namespace {

void presentOnTabBar(ui::Alert *alert)
{
    ui::TabBarController *tabs = shellTabBarController();
    if (!tabs) {
        delete alert;
        return;
    }
    alert->present(tabs->view(), true);
}

} // namespace

ShellSeams &shellSeams()
{
    static ShellSeams seams;
    return seams;
}

ui::ViewController *windowRootViewController()
{
    const auto &lookup = shellSeams().windowRootViewController;
    return lookup ? lookup() : nullptr;
}

ui::TabBarController *shellTabBarController()
{
    const auto &lookup = shellSeams().mainTabBarController;
    return lookup ? lookup() : nullptr;
}

int tabBarHeight()
{
    ui::TabBarController *tabs = shellTabBarController();
    return tabs ? tabs->tabBar()->height() : 0;
}

void presentLoginRequiredAlert()
{
    auto *alert = new ui::Alert(QStringLiteral("Login"), QStringLiteral("You need login to use this feature"));
    QPointer<ui::TabBarController> tabs = shellTabBarController();
    alert->addAction({QStringLiteral("Login"), ui::AlertAction::Style::Default, [tabs] {
                          const auto &makeLogin = shellSeams().makeLoginScreen;
                          if (tabs && makeLogin)
                              tabs->present(new ui::NavigationController(makeLogin()), true);
                      }});
    alert->addAction({QStringLiteral("Cancel"), ui::AlertAction::Style::Cancel, {}});
    presentOnTabBar(alert);
}

void presentAlertOnTabBar(const QString &title, const QString &message, const QString &actionTitle,
                          bool showCancel, std::function<void()> action)
{
    auto *alert = new ui::Alert(title, message);
    if (showCancel)
        alert->addAction({QStringLiteral("Cancel"), ui::AlertAction::Style::Cancel, {}});
    alert->addAction({actionTitle, ui::AlertAction::Style::Default, std::move(action)});
    presentOnTabBar(alert);
}

} // namespace lumo

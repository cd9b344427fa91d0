#include "shell/launch/BarAppearance.h"

#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/TabBar.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

namespace lumo {
namespace {
QColor assetOrWhite(const char *name)
{
    return ui::namedColor(QString::fromLatin1(name)).value_or(QColor(Qt::white));
}

void fill(QWidget *bar, const QColor &background)
{
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, background);
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
}
} // namespace

BarAppearance &BarAppearance::shared()
{
    static BarAppearance appearance;
    return appearance;
}

void BarAppearance::set(const BarAppearance &appearance)
{
    shared() = appearance;
    // Through the proxy, so that every bar made later takes it too (a presented login's bar).
    ui::NavigationBar::appearance().backgroundColor = appearance.navigationBarBarTint;
    ui::NavigationBar::appearance().backIndicatorImage = appearance.backIndicator;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *tabBar = qobject_cast<ui::TabBar *>(widget))
            appearance.apply(tabBar);
        else if (auto *navigationBar = qobject_cast<ui::NavigationBar *>(widget))
            appearance.apply(navigationBar);
    }
}

BarAppearance BarAppearance::fromAssets()
{
    BarAppearance a;
    a.tabBarBackground = assetOrWhite("PrimaryColor");
    a.tabBarTint = assetOrWhite("MyWhiteColor");
    a.tabBarBarTint = assetOrWhite("MyBackgroundColor");
    a.navigationBarBarTint = assetOrWhite("MyBackgroundColor");
    a.backIndicator = ui::namedIcon(QStringLiteral("back"));
    return a;
}

void BarAppearance::apply(ui::TabBar *bar) const
{
    if (!bar)
        return;
    // The background colour is painted over the bar tint, as on the phone.
    fill(bar, tabBarBackground);
    QColor normal = tabBarTint;
    normal.setAlphaF(0.55);
    bar->setTintColors(tabBarTint, normal);
}

void BarAppearance::apply(ui::NavigationBar *bar) const
{
    if (bar)
        bar->applyAppearance({navigationBarBarTint, backIndicator});
}

} // namespace lumo

#include "shell/theme/IconRules.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/base/ShellSeams.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"

#include <QtCore/QVariant>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>
#include <QtWidgets/QAbstractButton>

namespace lumo {
namespace {

constexpr const char *kTurnedProperty = "lumoTurnedHalf";

bool rightToLeft()
{
    return ui::isRightToLeftLanguage(Localization::shared().currentLanguageCode());
}

QColor preferenceTint(const std::function<bool()> &preference)
{
    return appColor(preference && preference() ? AppColor::orange : AppColor::white);
}

} // namespace

void rotateForRightToLeftLanguage(QWidget *view)
{
    if (!view || !rightToLeft())
        return;
    if (auto *iconButton = qobject_cast<LumoDoruduButtonWithIcon *>(view)) {
        iconButton->setTurnedHalf(true);
        return;
    }
    // Other buttons get a turned copy of their icon, once: a transform is a state, not a step.
    auto *button = qobject_cast<QAbstractButton *>(view);
    if (!button || button->property(kTurnedProperty).toBool())
        return;
    const QSize size = button->iconSize();
    const QImage turned = button->icon().pixmap(size).toImage().transformed(QTransform().rotate(180));
    button->setIcon(QIcon(QPixmap::fromImage(turned)));
    button->setProperty(kTurnedProperty, true);
}

void setSeekButtonImageForRightToLeft(QAbstractButton *button, bool minus)
{
    if (!button || !rightToLeft())
        return;
    button->setIcon(ui::namedIcon(minus ? QStringLiteral("minus10") : QStringLiteral("plus10")));
}

void updateScissorTint(LumoDoruduButtonWithIcon *button)
{
    if (button)
        button->setTintColor(preferenceTint(shellSeams().isScissor));
}

void updateSubtitleTint(LumoDoruduButtonWithIcon *button)
{
    if (button)
        button->setTintColor(preferenceTint(shellSeams().isSubtitleEnabled));
}

} // namespace lumo

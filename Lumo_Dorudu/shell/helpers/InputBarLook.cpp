/*
 * Builds the look of the docked Send bars. Only the outer background changes with the caller; the
 * text box, text and title colours are fixed, and the title is looked up in the current language
 * on each call.
 */
#include "shell/helpers/InputBarLook.h"

#include "platform/l10n/Localization.h"

namespace lumo {

ui::InputBarAppearance sendBarAppearance(AppColor background)
{
    ui::InputBarAppearance appearance;
    appearance.backgroundColor = appColor(background);
    appearance.contentBackgroundColor = appColor(AppColor::primaryLighter);
    appearance.textColor = appColor(AppColor::white);
    appearance.sendTitleColor = appColor(AppColor::white);
    appearance.sendTitle = Localization::shared().text("Send");
    return appearance;
}

} // namespace lumo

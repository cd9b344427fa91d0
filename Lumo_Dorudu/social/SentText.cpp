/*
 * Checks a text against the sending limit and, when it is too long, warns the viewer with an alert
 * on the given screen.
 */
#include "social/SentText.h"

#include "platform/l10n/Localization.h"
#include "shell/base/ParentViewController.h"

namespace lumo {

bool isTooLongToSend(const QString &text)
{
    // QString::size counts UTF-16 units, so a character outside the Basic Multilingual Plane
    // counts as two.
    return text.size() > kMaxSentTextLength;
}

QString tooLongToSendMessage()
{
    return Localization::shared().text("The text is too long: at most %1 characters").arg(kMaxSentTextLength);
}

bool showIfTooLong(ParentViewController *screen, const QString &text)
{
    if (!isTooLongToSend(text))
        return false;
    // Without a screen nothing is shown, but the text still counts as too long.
    if (screen) {
        const Localization &l10n = Localization::shared();
        screen->showAlert(l10n.text("Error"), tooLongToSendMessage(), l10n.text("OK"), std::nullopt, {});
    }
    return true;
}

} // namespace lumo

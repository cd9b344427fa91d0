#pragma once

#include "core/user/LanguageManager.h"

#include <functional>

namespace lumo {

/// What the side menu does to the viewer's state, apart from its screens.
namespace SideMenuActions {

/// Logs the viewer out: tells the service to drop the push token's link to the login token
/// ("updatetoken", built now so it still carries the login token), empties "auth" at once without
/// waiting for the reply, then runs `resetRoot`. Only "auth" changes; the profile keys and
/// "fcmToken" stay.
void logout(const std::function<void()> &resetRoot);

/// Makes `language` the interface language: LanguageManager and the localisation component's
/// code ("en", "ar", "ku").
void changeLanguage(LanguageType language);

/// The language a chooser row names by its English label; English for anything else. Only for
/// rows that do not say which language they stand for.
LanguageType languageForLabel(const QString &label);

} // namespace SideMenuActions

} // namespace lumo

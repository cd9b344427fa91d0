#pragma once

#include "core/user/LanguageManager.h"

#include <functional>

namespace lumo {

/// What the side menu does to the viewer's state, apart from its screens.
namespace SideMenuActions {

/// Logs the viewer out: tells the service to drop the push token's link to the login token
/// ("updatetoken", built now so it still carries the login token), empties "auth" at once without
/// waiting for the reply, then runs `resetRoot`. Only "auth" changes; the profile keys and
/// "fcmToken" stay. When the empty "auth" cannot be stored, the viewer stays logged in (as the
/// next launch would find them), `resetRoot` does not run and false is returned.
bool logout(const std::function<void()> &resetRoot);

/// Makes `language` the interface language: LanguageManager and the localisation component's
/// code ("en", "ar", "ku"). False, with nothing changed, when the choice cannot be stored.
bool changeLanguage(LanguageType language);

/// Told when logging out or a language cannot be stored (English keys of the translations).
inline constexpr const char *kLogoutNotSavedText =
    "You are still logged in: this device could not save the logout. Check that it has free space and that its settings file can be written, then try again.";
inline constexpr const char *kLanguageNotSavedText =
    "The language was not changed: this device could not save it. Check that it has free space and that its settings file can be written, then try again.";

/// The language a chooser row names by its English label; English for anything else. Only for
/// rows that do not say which language they stand for.
LanguageType languageForLabel(const QString &label);

} // namespace SideMenuActions

} // namespace lumo

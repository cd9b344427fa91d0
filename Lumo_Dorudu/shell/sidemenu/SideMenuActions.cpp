#include "shell/sidemenu/SideMenuActions.h"

#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "shell/helpers/ScreenHelpers.h"

namespace lumo::SideMenuActions {

void logout(const std::function<void()> &resetRoot)
{
    const UserManager &user = UserManager::shared();
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::updateToken{user.fcmToken(), user.auth()},
                                          [](Result<ResponseModel> result) { printReplyResult(result); });
    user.userDefaults().setValue(QStringLiteral("auth"), QString());
    if (resetRoot)
        resetRoot();
}

void changeLanguage(LanguageType language)
{
    LanguageManager::shared().languageType = language;
    Localization::shared().setLanguageCode(languageCode(language));
}

LanguageType languageForLabel(const QString &label)
{
    return languageTypeFromRawValue(label).value_or(LanguageType::english);
}

} // namespace lumo::SideMenuActions

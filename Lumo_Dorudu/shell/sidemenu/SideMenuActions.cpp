#include "shell/sidemenu/SideMenuActions.h"

#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "shell/helpers/ScreenHelpers.h"

namespace lumo::SideMenuActions {

bool logout(const std::function<void()> &resetRoot)
{
    const UserManager &user = UserManager::shared();
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::updateToken{user.fcmToken(), user.auth()},
                                          [](Result<ResponseModel> result) { printReplyResult(result); });
    if (!user.userDefaults().commitValue(QStringLiteral("auth"), QString()))
        return false;
    if (resetRoot)
        resetRoot();
    return true;
}

bool changeLanguage(LanguageType language)
{
    if (!Localization::shared().setLanguageCode(languageCode(language)))
        return false;
    LanguageManager::shared().languageType = language;
    return true;
}

LanguageType languageForLabel(const QString &label)
{
    return languageTypeFromRawValue(label).value_or(LanguageType::english);
}

} // namespace lumo::SideMenuActions

#include "account/login/LoginViewModel.h"

#include "core/digest/Digest.h"
#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "shell/helpers/ScreenHelpers.h"

#include <algorithm>

namespace lumo {

void LoginViewModel::login(Completion completion) const
{
    NetworkEngine::request<Login>(LumoDoruduEndpoint::login{phoneNumber, passwordDigest(password)},
                                  [completion = std::move(completion)](Result<Login> outcome) {
                                      finishLogin(outcome, completion);
                                  });
}

bool LoginViewModel::isUsableToken(const QString &token)
{
    if (token.isEmpty() || token.size() > kMaximumTokenLength)
        return false;
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

void LoginViewModel::finishLogin(const Result<Login> &outcome, Completion completion)
{
    if (!outcome) {
        completion(rawValue(outcome.error()));
        return;
    }
    const Login &reply = outcome.value();
    const QString token = reply.auth.value_or(QString());
    // A reply without a token is a refusal, whatever its status: showing it as a success would
    // restart the application logged out.
    if (token.isEmpty()) {
        const QString message = reply.message.value_or(QString());
        completion(message.isEmpty() ? rawValue(NetworkError::unknownError) : message);
        return;
    }
    // It goes out in a raw header with every later request and is kept across restarts.
    if (!isUsableToken(token)) {
        completion(rawValue(NetworkError::unknownError));
        return;
    }
    UserManager &user = UserManager::shared();
    // A login the next launch would not find is not shown as done.
    if (!user.userDefaults().commitValue(QStringLiteral("auth"), token)) {
        completion(Localization::shared().text(kLoginNotSavedText));
        return;
    }
    // Whatever happens to the record request, no screen may go on showing the viewer before.
    storeUserInfo(UserInfo{}, UserInfoStore::login);

    // The three requests already carry the new token; only the record's outcome is shown.
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::SendFCMToken{user.fcmToken()},
                                          [](Result<ResponseModel> result) { printReplyResult(result); });
    NetworkEngine::request<ResponseModel>(LumoDoruduEndpoint::updateToken{user.fcmToken(), user.auth()},
                                          [](Result<ResponseModel> result) { printReplyResult(result); });
    NetworkEngine::request<UserInfo>(LumoDoruduEndpoint::myInfo{},
                                     [completion = std::move(completion)](Result<UserInfo> result) {
                                         storeUserInfoReply(result, completion);
                                     });
}

void LoginViewModel::storeUserInfoReply(const Result<UserInfo> &outcome, const Completion &completion)
{
    if (!outcome) {
        completion(rawValue(outcome.error()));
        return;
    }
    if (!outcome.value().isStorable()) {
        completion(rawValue(NetworkError::unknownError));
        return;
    }
    storeUserInfo(outcome.value(), UserInfoStore::login);
    completion(std::nullopt);
}

} // namespace lumo

#include "account/settings/ProfileSettingsToBeSend.h"

#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "core/user/UserManager.h"

namespace lumo {

ProfileSettingsToBeSend::ProfileSettingsToBeSend()
{
    const UserManager &user = UserManager::shared();
    address = user.userAddress();
    birthDay = user.birthday();
    fullName = user.userNicName();
    instagram = user.insta();
    facebook = user.fb();
    twitter = user.twitter();
    gender = user.gender();
    email = user.userEmail();
    bio = user.about();
}

void ProfileSettingsToBeSend::updateUserInfo(Completion completion) const
{
    // The endpoint sends a typed password as its digest, an empty one as it is.
    const LumoDoruduEndpoint::updateUserInfo endpoint{address, facebook, twitter, instagram, birthDay,
                                                      gender,  fullName, password, email,   bio};
    NetworkEngine::request<ResponseModel>(endpoint, [completion = std::move(completion)](Result<ResponseModel> outcome) {
        handleUpdateReply(outcome, completion);
    });
}

void ProfileSettingsToBeSend::handleUpdateReply(const Result<ResponseModel> &outcome, Completion completion)
{
    if (!outcome) {
        completion(outcome.error());
        return;
    }
    const ResponseModel &reply = outcome.value();
    if (codeReportsError(reply.code)) {
        completion(NetworkError::unknownError);
        return;
    }
    console::print(reply.message.value_or(QString()) + QLatin1Char(' ') + reply.code.value_or(QString()));
    NetworkEngine::request<UserInfo>(LumoDoruduEndpoint::myInfo{},
                                     [completion = std::move(completion)](Result<UserInfo> info) {
                                         handleUserInfoReply(info, completion);
                                     });
}

void ProfileSettingsToBeSend::handleUserInfoReply(const Result<UserInfo> &outcome, const Completion &completion)
{
    if (!outcome) {
        completion(outcome.error());
        return;
    }
    const UserInfo &info = outcome.value();
    // A record that reports an error, or carries no account, would wipe the stored profile.
    if (!info.isStorable()) {
        completion(NetworkError::unknownError);
        return;
    }
    storeUserInfo(info, UserInfoStore::profileUpdate);
    console::print(info.describe() + QStringLiteral("in update"));
    completion(std::nullopt);
}

} // namespace lumo

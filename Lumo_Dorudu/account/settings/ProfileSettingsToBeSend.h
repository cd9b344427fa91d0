#pragma once

#include "account/user/UserInfo.h"
#include "core/network/NetworkError.h"
#include "core/network/ResponseModel.h"
#include "core/network/Result.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// The profile being edited: filled from the stored profile when made, changed field by field
/// by the profile screen, and sent as a whole. It is never reset, so a second Save sends the same
/// values again (the typed password included).
struct ProfileSettingsToBeSend {
    QString address;
    QString birthDay;
    QString password; ///< starts empty; an empty password leaves the account's as it is
    QString fullName;
    QString instagram;
    QString facebook;
    QString twitter;
    qint64 gender = 0; ///< 1 male, 2 female, 0 not chosen
    QString email;
    QString bio;

    /// The stored profile as it is now.
    ProfileSettingsToBeSend();

    using Completion = std::function<void(std::optional<NetworkError>)>;

    /// Sends the values as they are at the call, then fetches the viewer's record again and
    /// stores it. `completion` runs once, on the main thread: nothing on success, else the error
    /// to show. A reply whose "code" contains "error" is a refusal (unknownError); a refused or
    /// failed record request leaves the stored profile as it was.
    void updateUserInfo(Completion completion) const;

    /// The update's reply: a refusal or failure completes; an accepted update fetches the record.
    static void handleUpdateReply(const Result<ResponseModel> &outcome, Completion completion);
    /// The record's reply: stored (profile-update variant) only when it is storable.
    static void handleUserInfoReply(const Result<UserInfo> &outcome, const Completion &completion);
};

} // namespace lumo

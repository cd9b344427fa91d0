#pragma once

#include "account/user/UserInfo.h"
#include "core/json/JsonDecode.h"
#include "core/network/Result.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// The reply of the login endpoint; `auth` is the login token.
struct Login {
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<QString> auth;

    static Login decode(json::Reader &r)
    {
        Login l;
        r.read(l.code, "code");
        r.read(l.message, "message");
        r.read(l.auth, "auth");
        return l;
    }
};

/// What the login form collected, and the steps after the service's reply.
struct LoginViewModel {
    QString phoneNumber;
    QString password;

    /// How a login ended: nothing when logged in, else the text to show the viewer.
    using Completion = std::function<void(std::optional<QString> errorText)>;

    /// Sends the login request (the password as its digest) and then finishLogin().
    void login(Completion completion) const;

    /// The longest token taken from a login reply.
    static constexpr int kMaximumTokenLength = 512;

    /// Whether `token` can travel in a header and be stored: 1 to kMaximumTokenLength printable
    /// ASCII characters, no space among them.
    static bool isUsableToken(const QString &token);

    /// A reply with a usable token removes the previous viewer's profile, stores the token,
    /// sends the push token to the service, fetches the viewer's record and stores it;
    /// `completion` follows the record request. Any other outcome stores nothing: a failed
    /// request gives its error's text, a reply without a token its own message (or the generic
    /// failure text when it has none), a reply with an unusable token the generic failure text,
    /// and a token the device cannot store kLoginNotSavedText (the stored token stays as it was,
    /// as the next launch would find it).
    static void finishLogin(const Result<Login> &outcome, Completion completion);

    /// Told when the token cannot be stored (English key of the translations).
    static constexpr const char *kLoginNotSavedText =
        "You are not logged in: this device could not save the login in its settings. Check that it has free "
        "space and that its settings file can be written, then try again.";

    /// The record request's outcome: a storable record is stored (login variant) and reported
    /// as success; a failure or a record reporting an error leaves the stored profile as it is
    /// (emptied by finishLogin()).
    static void storeUserInfoReply(const Result<UserInfo> &outcome, const Completion &completion);
};

} // namespace lumo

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

    /// A reply with a non-empty token stores it, sends the push token to the service, fetches
    /// the viewer's record and stores it; `completion` follows the record request. Any other
    /// outcome stores nothing: a failed request gives its error's text, a reply without a token
    /// its own message (or the generic failure text when it has none).
    static void finishLogin(const Result<Login> &outcome, Completion completion);

    /// The record request's outcome: a storable record is stored (login variant) and reported
    /// as success; a failure or a record reporting an error keeps the stored profile as it was.
    static void storeUserInfoReply(const Result<UserInfo> &outcome, const Completion &completion);
};

} // namespace lumo

#pragma once

#include "core/json/JsonDecode.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// The reply of the sign-up endpoint; only the code "done" is a success.
struct Register {
    std::optional<QString> code;
    std::optional<QString> message;

    static Register decode(json::Reader &r)
    {
        Register reply;
        r.read(reply.code, "code");
        r.read(reply.message, "message");
        return reply;
    }
};

/// What the sign-up form collected, its checks and the judgement of the service's reply.
struct RegisterViewModel {
    QString name;
    QString phoneNUmber;
    QString password;
    QString email;

    /// Nothing when the account was created, else the error to show.
    using Completion = std::function<void(std::optional<NetworkError>)>;

    /// The local checks, in order: a password of 5 characters or fewer, then an empty phone
    /// number, e-mail or name; a failed check sends nothing.
    std::optional<NetworkError> check() const;
    /// Checks, then sends the sign-up (the password as its digest) and judges the reply.
    void registerAccount(Completion completion) const;
    /// "done" is a success; another reply gives the error whose text is its message, or
    /// faieldDecode when no error has that text; a failed request gives its own error.
    static void handleRegisterReply(const Result<Register> &outcome, const Completion &completion);
};

} // namespace lumo

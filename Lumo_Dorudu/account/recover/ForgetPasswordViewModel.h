#pragma once

#include "core/json/JsonDecode.h"
#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace lumo {

/// The reply of the password-recovery endpoint; only the code "done" is a success.
struct ForgetPassword {
    std::optional<QString> code;
    std::optional<QString> message;

    static ForgetPassword decode(json::Reader &r)
    {
        ForgetPassword reply;
        r.read(reply.code, "code");
        r.read(reply.message, "message");
        return reply;
    }
};

/// What the recovery form collected and the judgement of the service's reply.
struct ForgetPasswordViewModel {
    QString phoneNumber;

    /// Nothing when the new password was sent, else the error to show.
    using Completion = std::function<void(std::optional<NetworkError>)>;

    /// Sends the phone number exactly as typed (also when empty) and judges the reply.
    void recover(Completion completion) const;
    /// "done" is a success; any other reply is unknownError whatever its message says; a failed
    /// request gives its own error.
    static void handleRecoveryReply(const Result<ForgetPassword> &outcome, const Completion &completion);
};

} // namespace lumo

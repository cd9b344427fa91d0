#pragma once

#include "core/network/NetworkError.h"
#include "core/network/Result.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// Why the service did not carry out an action the viewer asked for: the request failed, or the
/// service turned it down with its own words.
struct ActionError {
    /// The failure's case; unknownError for a refusal.
    NetworkError error = NetworkError::unknownError;
    /// The service's own message for a refusal, shown as it came; empty for a failed request.
    QString serviceMessage;

    /// What the viewer reads: the service's message, else the case's text in the viewer's language.
    QString text() const;
    bool isRefusal() const { return !serviceMessage.isEmpty(); }
    friend bool operator==(const ActionError &, const ActionError &) = default;
};

/// Whether a reply's "code" says the service refused the action: it holds "error"
/// (case-sensitive), whatever the HTTP status was. No code is no refusal.
bool isRefusalCode(const std::optional<QString> &code);

/// The refusal of a reply with this "code" and "message", if it is one.
std::optional<ActionError> refusalOf(const std::optional<QString> &code, const std::optional<QString> &message);

/// Did the service accept this? Nothing when it did; otherwise the failed request or the refusal
/// (a reply that decoded but whose "code" holds "error"). Every action the viewer takes asks
/// this, never the status alone. `Reply` has optional "code" and "message" texts.
template <class Reply>
std::optional<ActionError> actionError(const Result<Reply> &reply)
{
    if (!reply)
        return ActionError{reply.error(), {}};
    return refusalOf(reply.value().code, reply.value().message);
}

} // namespace lumo

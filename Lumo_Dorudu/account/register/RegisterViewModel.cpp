#include "account/register/RegisterViewModel.h"

#include "core/digest/Digest.h"
#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"

namespace lumo {

std::optional<NetworkError> RegisterViewModel::check() const
{
    // Characters as the viewer sees them, not UTF-16 units.
    if (password.toUcs4().size() <= 5)
        return NetworkError::password;
    if (phoneNUmber.isEmpty() || email.isEmpty() || name.isEmpty())
        return NetworkError::validation;
    return std::nullopt;
}

void RegisterViewModel::registerAccount(Completion completion) const
{
    if (const std::optional<NetworkError> refused = check()) {
        completion(refused);
        return;
    }
    NetworkEngine::request<Register>(
        LumoDoruduEndpoint::register_{name, phoneNUmber, email, passwordDigest(password)},
        [completion = std::move(completion)](Result<Register> outcome) { handleRegisterReply(outcome, completion); });
}

void RegisterViewModel::handleRegisterReply(const Result<Register> &outcome, const Completion &completion)
{
    if (!outcome) {
        console::print(rawValue(outcome.error()) + QStringLiteral(" the faield error"));
        completion(outcome.error());
        return;
    }
    const Register &reply = outcome.value();
    if (reply.code == QStringLiteral("done")) {
        completion(std::nullopt);
        return;
    }
    completion(networkErrorFromRawValue(reply.message.value_or(QString())).value_or(NetworkError::faieldDecode));
}

} // namespace lumo

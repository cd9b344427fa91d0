#include "account/recover/ForgetPasswordViewModel.h"

#include "core/network/NetworkEngine.h"

namespace lumo {

void ForgetPasswordViewModel::recover(Completion completion) const
{
    NetworkEngine::request<ForgetPassword>(
        LumoDoruduEndpoint::forgetPassword{phoneNumber},
        [completion = std::move(completion)](Result<ForgetPassword> outcome) { handleRecoveryReply(outcome, completion); });
}

void ForgetPasswordViewModel::handleRecoveryReply(const Result<ForgetPassword> &outcome, const Completion &completion)
{
    if (!outcome) {
        completion(outcome.error());
        return;
    }
    if (outcome.value().code == QStringLiteral("done"))
        completion(std::nullopt);
    else
        completion(NetworkError::unknownError);
}

} // namespace lumo

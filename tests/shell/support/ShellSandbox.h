#pragma once

// The local content service for shell tests: a fresh service on a free port, and the defaults
// that make the API client talk to it (as the start-up bootstrap would have stored them).

#include "core/digest/Digest.h"
#include "core/network/NetworkEngine.h"
#include "core/support/ScopedDefaults.h"
#include "platform/store/DefaultsStore.h"
#include "support/sandbox/SandboxProcess.h"
#include "support/Wait.h"

#include <optional>

namespace lumo::test {

class ShellSandbox {
public:
    /// Starts the service and points the client at it; false when it does not come up.
    bool start()
    {
        if (!m_process.start())
            return false;
        pointClientAtService();
        return true;
    }

    /// Restarts on a new port with the same data (what a client sees as a service that went away
    /// and came back).
    bool restart()
    {
        m_process.stop();
        return start();
    }

    void stop() { m_process.stop(); }

    void pointClientAtService()
    {
        DefaultsStore &store = DefaultsStore::standard();
        store.setValue(QStringLiteral("host"), m_process.base());
        store.setValue(QStringLiteral("basicAuthUser"), SandboxProcess::apiUser());
        store.setValue(QStringLiteral("basicAuthPassword"), SandboxProcess::apiPassword());
    }

    /// Signs in one of the seeded viewers and stores the token as a login does; false when refused.
    bool signIn(const QString &phone = QStringLiteral("07700000001"), const QString &password = QStringLiteral("password1"))
    {
        std::optional<QString> token;
        bool answered = false;
        NetworkEngine::request<LoginToken>(LumoDoruduEndpoint::login{phone, passwordDigest(password)},
                                           [&](Result<LoginToken> reply) {
                                               answered = true;
                                               if (reply)
                                                   token = reply.value().auth;
                                           });
        waitUntil([&] { return answered; }, 20000);
        if (!token)
            return false;
        DefaultsStore::standard().setValue(QStringLiteral("auth"), *token);
        return true;
    }

    QString base() const { return m_process.base(); }
    SandboxProcess &process() { return m_process; }

private:
    struct LoginToken {
        std::optional<QString> auth;
        static LoginToken decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
    };

    SandboxProcess m_process;
};

/// Sends one request and waits for its completion (real I/O against the local service).
template<class T>
std::optional<Result<T>> callAndWait(const LumoDoruduEndpoint &endpoint, int ms = 20000)
{
    std::optional<Result<T>> result;
    NetworkEngine::request<T>(endpoint, [&](Result<T> r) { result.emplace(std::move(r)); });
    waitUntil([&] { return result.has_value(); }, ms);
    return result;
}

} // namespace lumo::test

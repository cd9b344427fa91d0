#pragma once

#include "support/sandbox/SuiteSandbox.h"

#include "core/digest/Digest.h"
#include "core/json/JsonDecode.h"
#include "core/network/NetworkEngine.h"
#include "platform/store/DefaultsStore.h"
#include "support/Wait.h"

namespace lumo::test {

/// The title-request suites' fixture: the API address and its basic-authentication pair point at
/// the suite's local content service, with a signed-in viewer on request.
template <class Base = ::testing::Test>
class RequestsSandbox : public SuiteSandbox<Base> {
protected:
    void SetUp() override
    {
        SuiteSandbox<Base>::SetUp();
        DefaultsStore::install(&store);
        store.setValue(QStringLiteral("host"), this->sandbox->base());
        store.setValue(QStringLiteral("basicAuthUser"), SandboxProcess::apiUser());
        store.setValue(QStringLiteral("basicAuthPassword"), SandboxProcess::apiPassword());
    }
    void TearDown() override
    {
        DefaultsStore::install(nullptr);
        SuiteSandbox<Base>::TearDown();
    }

    struct LoginReply {
        std::optional<QString> auth;
        static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
    };

    void signIn()
    {
        std::optional<Result<LoginReply>> reply;
        NetworkEngine::request<LoginReply>(
            LumoDoruduEndpoint::login{QStringLiteral("07700000001"), passwordDigest(QStringLiteral("password1"))},
            [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        store.setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    void control(const QJsonObject &items) { ASSERT_EQ(this->sandbox->control(items).status, 200); }

    MemoryDefaultsStore store;
};

} // namespace lumo::test

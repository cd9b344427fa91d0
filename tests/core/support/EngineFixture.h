#pragma once

#include "core/network/NetworkEngine.h"
#include "support/ScriptedService.h"
#include "core/support/ScopedDefaults.h"
#include "core/user/LanguageManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/net/Http.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace lumo::test {

/// What a completion received and on which thread.
template <class T>
struct Received {
    std::optional<Result<T>> result;
    int calls = 0;
    bool onMainThread = false;
};

/// A recording server, a fresh defaults store pointing "host" at it, a fixed
/// device (vendor id, version, system version) and English as the language.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.respond({});
        store().setValue(QStringLiteral("host"), server.baseUrl());
        store().setValue(QStringLiteral("basicAuthUser"), QStringLiteral("user"));
        store().setValue(QStringLiteral("basicAuthPassword"), QStringLiteral("pa:ss"));
        DeviceInfo &device = DeviceInfo::current();
        device.overrideIdentifierForVendor(QUuid(QStringLiteral("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9")));
        device.overrideAppVersion(QStringLiteral("2.3"));
        device.overrideSystemVersion(QStringLiteral("16.4"));
        device.setUserInterfaceIdiom(InterfaceIdiom::phone);
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        console::setSink([this](const QString &line) { printed.append(line); });
    }
    void TearDown() override
    {
        console::setSink({});
        DeviceInfo::current().reset();
        net::setTimeouts({});
        LanguageManager::shared().languageType = LanguageType::english;
        store().remove(QString::fromLatin1(kPreferredLanguageKey));
        Localization::shared().reset();
    }

    MemoryDefaultsStore &store() { return defaults.store(); }

    /// Sends `endpoint`, waits (real I/O) for the completion and lets late duplicates show up.
    template <class T>
    Received<T> run(const LumoDoruduEndpoint &endpoint, int timeoutMs = 10000)
    {
        auto received = std::make_shared<Received<T>>();
        NetworkEngine::request<T>(endpoint, [received](Result<T> result) {
            ++received->calls;
            received->onMainThread = isMainThread();
            received->result.emplace(std::move(result));
        });
        waitUntil([&] { return received->calls > 0; }, timeoutMs);
        drainEvents();
        return *received;
    }

    ScopedDefaults defaults;
    ScriptedService server;
    QStringList printed;
};

} // namespace lumo::test

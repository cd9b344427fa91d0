#pragma once

#include "support/ScriptedService.h"

#include "core/network/ConsoleLog.h"
#include "platform/device/DeviceInfo.h"
#include "platform/queue/ManualScheduler.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace lumo::test {

/// `count` home sections titled S0.., each with two titles and a tag.
inline QByteArray sectionsReply(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral(R"({"title":"S%1","style":"poster","category":0,"tag":"tag%1",
            "data":{"current_page":1,"data":[{"id":%2,"poster":"http://127.0.0.1:1/%2.jpg","isFav":0},
            {"id":99,"isFav":0}]}})").arg(i).arg(100 + i);
    return "[" + rows.join(',').toUtf8() + "]";
}
/// `count` sections of `titles` titles each, long enough to scroll both ways; section i's
/// titles are numbered from 100 * (i + 1).
inline QByteArray longSectionsReply(int count, int titles)
{
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        QStringList items;
        for (int k = 0; k < titles; ++k)
            items << QStringLiteral(R"({"id":%1,"isFav":0})").arg(100 * (i + 1) + k);
        rows << QStringLiteral(R"({"title":"S%1","style":"poster","tag":"t%1","data":{"current_page":1,"data":[%2]}})")
                    .arg(i)
                    .arg(items.join(','));
    }
    return "[" + rows.join(',').toUtf8() + "]";
}
inline QByteArray updateReply(const char *code, int force)
{
    return QStringLiteral(R"({"code":"%1","message":"Version 3 is out","version":"3.0.0","url":"https://example.invalid/get","force":%2})")
        .arg(QLatin1String(code)).arg(force).toUtf8();
}


/// A server-check reply naming `api` as the address, listing `version` as released or not, with
/// or without live TV.
inline QByteArray checkReplyFor(const ScriptedService &api, const QString &version, bool released, bool hasWatch)
{
    return QStringLiteral(R"({"kesh":{"status":"ok","data":{"proto":"http://","url":"127.0.0.1:%1",
        "furl":"127.0.0.1:%1/web","logo":"http://127.0.0.1/logo.png","title":"Scripted ISP","cAddress":"10.0.0.1",
        "belongTo":"Test","country":"Here","city":"There","isp":"Loop","support_kesh":"1","has_watch":%2}},
        "passed":[%3]})")
        .arg(api.port())
        .arg(hasWatch ? "true" : "false")
        .arg(released ? QStringLiteral("\"1.0.0\",\"%1\"").arg(version) : QStringLiteral("\"1.0.0\""))
        .toUtf8();
}

/// The remote configuration naming `config` itself, the probe, and a released check with live TV
/// on `config`; slider, three sections and "no update" on `api`.
inline void installHomeRoutes(ScriptedService &config, ScriptedService &api, const QString &version)
{
    config.on("/remote-config", ScriptedService::Reply{
        200, QStringLiteral(R"({"base":"%1","u_api":"lumo","p_api":"secret-pair"})").arg(config.base()).toUtf8()});
    config.on("/probe", ScriptedService::Reply{204, {}});
    config.on("/check", ScriptedService::Reply{200, checkReplyFor(api, version, true, true)});
    api.on("/new_system/api/v1/slider", ScriptedService::Reply{200, jsonText("[{'id':7,'poster':'http://127.0.0.1:1/p7.jpg'},{'id':8}]")});
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, sectionsReply(3)});
    api.on("/new_system/api/v1/version", ScriptedService::Reply{200, updateReply("none", 0)});
}

/// A defaults store that records which key each change touched, in order.
class RecordingStore final : public DefaultsStore {
public:
    QStringList writes;

protected:
    bool changed(const QHash<QString, QVariant> &values) override
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            if (m_last.value(it.key()) != it.value())
                writes << it.key();
        for (auto it = m_last.begin(); it != m_last.end(); ++it)
            if (!values.contains(it.key()))
                writes << it.key();
        m_last = values;
        return true;
    }

private:
    QHash<QString, QVariant> m_last;
};

/// The two sides of the start-up chain as scripted services: `config` answers the remote
/// configuration and the server check (its base is what the configuration names), `api` every
/// request after the check (the check names its address). Time runs on a manual clock; the
/// defaults live in memory; console lines are collected.
class HomeChainFixture : public ::testing::Test {
protected:
    static constexpr const char *kVersion = "2.4.0";

    void SetUp() override
    {
        DefaultsStore::install(&store);
        DeviceInfo::current().overrideAppVersion(QString::fromLatin1(kVersion));
        qputenv("LUMO_REMOTE_CONFIG_URL", (config.base() + "remote-config").toUtf8());
        RemoteConfig::shared().reset();
        console::setSink([this](const QString &line) { consoleLines << line; });
        installHomeRoutes(config, api, QString::fromLatin1(kVersion));
    }

    void TearDown() override
    {
        console::setSink({});
        DefaultsStore::install(nullptr);
        RemoteConfig::shared().reset();
        DeviceInfo::current().reset();
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
    }

    QByteArray checkReply(bool released, bool hasWatch) const
    {
        return checkReplyFor(api, QString::fromLatin1(kVersion), released, hasWatch);
    }
    void serveCheck(const QByteArray &body) { config.on("/check", ScriptedService::Reply{200, body}); }

    ManualScheduler clock;
    RecordingStore store;
    ScriptedService config;
    ScriptedService api;
    QStringList consoleLines;
};

} // namespace lumo::test

#pragma once

// A phone window over a scripted service: the client (and its connectivity probe, so that the
// screens find the network reachable) talks to the script, as a signed-in viewer.

#include "shell/support/ScreenFixture.h"

#include "platform/store/DefaultsStore.h"
#include "support/ScriptedService.h"

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace lumo::test {

class ScriptedScreenFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        api.on(QStringLiteral("/probe"), Reply{200, "ok", "text/plain"});
        qputenv("LUMO_PROBE_URL", (api.baseUrl() + "probe").toUtf8());
        DefaultsStore::standard().setValue(QStringLiteral("host"), api.baseUrl());
        DefaultsStore::standard().setValue(QStringLiteral("auth"), QStringLiteral("token"));
    }
    void TearDown() override
    {
        qunsetenv("LUMO_PROBE_URL");
        ScreenFixture::TearDown();
    }

    /// The `page` asked for by each request whose path ends with `pathEnd`, in order.
    QStringList pagesAskedAt(QLatin1String pathEnd) const
    {
        QStringList pages;
        for (const auto &r : api.requests())
            if (r.path.endsWith(pathEnd))
                pages << r.query.queryItemValue(QStringLiteral("page"));
        return pages;
    }

    ScriptedService api;
};

} // namespace lumo::test

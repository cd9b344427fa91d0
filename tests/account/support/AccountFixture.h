#pragma once

// The account screens in a phone window over the local content service, with the seeded
// account of the README, and helpers to read what the screens show and store.

#include "account/login/LoginViewModel.h"
#include "core/user/UserManager.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "shell/base/ParentViewController.h"
#include "shell/base/ShellSeams.h"
#include "shell/support/ScreenFixture.h"
#include "shell/support/ShellSandbox.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace lumo::test {

/// The seeded account (README).
inline const QString kPhone = QStringLiteral("07700000001");
inline const QString kPassword = QStringLiteral("password1");

class AccountFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_TRUE(sandbox.start()) << sandbox.process().output().toStdString();
        m_resetRoot = shellSeams().resetRoot;
        shellSeams().resetRoot = [this] { ++rootResets; };
    }

    void TearDown() override
    {
        shellSeams().resetRoot = m_resetRoot;
        ScreenFixture::TearDown();
    }

    /// Waits until the screen's overlay leaves its waiting form (the request has ended).
    static bool waitForOutcome(ParentViewController *screen, int ms = 20000)
    {
        return waitUntil([screen] {
            return screen->hud && screen->hud->indicator() != ui::ProgressOverlay::Indicator::Indeterminate;
        }, ms);
    }

    /// Logs in through the view model alone (no screen) and waits for the stored profile.
    bool loginWithViewModel(const QString &phone = kPhone, const QString &password = kPassword)
    {
        std::optional<std::optional<QString>> outcome;
        LoginViewModel{phone, password}.login([&](std::optional<QString> error) { outcome = error; });
        if (!waitUntil([&] { return outcome.has_value(); }, 20000))
            return false;
        return !outcome->has_value();
    }

    /// The query items of the requests to `path` (a suffix of the logged path), in order.
    QList<QJsonObject> requestsTo(const QString &path)
    {
        QList<QJsonObject> out;
        for (const QJsonValue &entry : sandbox.process().requestLog()) {
            const QJsonObject request = entry.toObject();
            if (request.value(QStringLiteral("path")).toString().endsWith(path))
                out << request.value(QStringLiteral("query")).toObject();
        }
        return out;
    }

    ShellSandbox sandbox;
    int rootResets = 0;

private:
    std::function<void()> m_resetRoot;
};

} // namespace lumo::test

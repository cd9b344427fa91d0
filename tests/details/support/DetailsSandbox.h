#pragma once

// The local content service for the title-details tests: one service for the whole suite, the
// client pointed at it, a fresh object store and defaults per test, and signing in.

#include "core/digest/Digest.h"
#include "core/network/NetworkEngine.h"
#include "core/support/ScopedDefaults.h"
#include "details/MovieDetailsViewController.h"
#include "details/views/HeaderViews.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/navigation/ControllerType.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "support/sandbox/SuiteSandbox.h"
#include "support/ScopedObjectStore.h"
#include "support/Wait.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QThread>

#include <memory>
#include <optional>

namespace lumo::test {

/// Sends one request and waits for its completion.
template<class T>
std::optional<Result<T>> requestAndWait(const LumoDoruduEndpoint &endpoint, int ms = 20000)
{
    std::optional<Result<T>> result;
    NetworkEngine::request<T>(endpoint, [&](Result<T> r) { result.emplace(std::move(r)); });
    waitUntil([&] { return result.has_value(); }, ms);
    return result;
}

/// Waits until the pictures asked for so far have arrived and reached their views (decoded
/// pictures come back through the main queue, which runs on the test clock), for a screenshot.
inline void waitForPictures(ScreenTester &tester)
{
    waitUntil([&] {
        tester.advance(0.01);
        return ui::RemoteImageLoader::shared().downloadsInFlight() == 0;
    }, 20000);
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
        tester.advance(0.02);
    }
}

template<class Base = ::testing::Test>
class DetailsSandbox : public SuiteSandbox<Base> {
protected:
    /// The suite's service serves the shared sample media (posters, pictures, videos) when
    /// LUMO_SANDBOX_MEDIA names its folder, so that screenshots show them.
    static void SetUpTestSuite()
    {
        SuiteSandbox<Base>::sandbox = new SandboxProcess;
        const QString media = qEnvironmentVariable("LUMO_SANDBOX_MEDIA");
        if (!media.isEmpty())
            QFile::link(media, SuiteSandbox<Base>::sandbox->mediaDir());
        ASSERT_TRUE(SuiteSandbox<Base>::sandbox->start()) << SuiteSandbox<Base>::sandbox->output().toStdString();
    }

    void SetUp() override
    {
        SuiteSandbox<Base>::SetUp();
        pointClientAtService();
    }

    void pointClientAtService()
    {
        DefaultsStore &store = DefaultsStore::standard();
        store.setValue(QStringLiteral("host"), this->sandbox->base());
        store.setValue(QStringLiteral("basicAuthUser"), SandboxProcess::apiUser());
        store.setValue(QStringLiteral("basicAuthPassword"), SandboxProcess::apiPassword());
        store.setValue(QStringLiteral("beta"), false);
    }

    /// Logs in as one of the seed viewers and stores the token as the login screen would.
    void signIn(const QString &phone = QStringLiteral("07700000001"), const QString &password = QStringLiteral("password1"))
    {
        struct LoginReply {
            std::optional<QString> auth;
            static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
        };
        auto reply = requestAndWait<LoginReply>(LumoDoruduEndpoint::login{phone, lumo::passwordDigest(password)});
        ASSERT_TRUE(reply && reply->isSuccess() && reply->value().auth);
        DefaultsStore::standard().setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    /// Opens a title's page from the screen fixture's plain opener and waits until it is filled;
    /// null when it does not open or fill.
    MovieDetailsViewController *openDetails(qint64 id)
    {
        this->opener->navigate(ControllerType::MovieDetails{id});
        auto *details = dynamic_cast<MovieDetailsViewController *>(this->nav->topViewController());
        if (!details)
            return nullptr;
        this->settle();
        if (!waitUntil([&] { return details->headerNavigationMovieDetailsView()->isVisible(); }, 20000))
            return nullptr;
        this->settle();
        return details;
    }

    /// The requests the service received, as "path?query" texts, in order.
    QStringList requestsTo(const QString &pathPart) const
    {
        QStringList out;
        for (const QJsonValue &entry : this->sandbox->requestLog()) {
            const QJsonObject o = entry.toObject();
            if (o.value("path").toString().contains(pathPart))
                out << o.value("path").toString() + QLatin1Char('?')
                           + QString::fromUtf8(QJsonDocument(o.value("query").toObject()).toJson(QJsonDocument::Compact));
        }
        return out;
    }

    /// The query of the last request whose path holds `pathPart`.
    QJsonObject lastQueryTo(const QString &pathPart) const
    {
        QJsonObject last;
        for (const QJsonValue &entry : this->sandbox->requestLog()) {
            const QJsonObject o = entry.toObject();
            if (o.value("path").toString().contains(pathPart))
                last = o.value("query").toObject();
        }
        return last;
    }

    ScopedObjectStore objects;
};

} // namespace lumo::test

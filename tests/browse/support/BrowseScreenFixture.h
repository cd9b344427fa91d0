#pragma once

// A phone window around one opener screen, on the test clock, with the API client pointed at the
// suite's local content service: for driving the catalogue screens by object name.

#include "support/sandbox/SuiteSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "shell/widgets/LumoDoruduView.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "core/digest/Digest.h"
#include "core/network/NetworkEngine.h"
#include "core/user/LanguageManager.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/router/ScreenRouter.h"
#include "support/ClosedPort.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"
#include "support/ui/DoubleTap.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLabel>

namespace lumo::test {

class BrowseScreenFixture : public SuiteSandbox<ScreenFixture> {
protected:
    /// The suite's service serves the shared sample media (posters, channel pictures, the live
    /// stream) when LUMO_SANDBOX_MEDIA names its folder.
    static void SetUpTestSuite()
    {
        sandbox = new SandboxProcess;
        const QString media = qEnvironmentVariable("LUMO_SANDBOX_MEDIA");
        if (!media.isEmpty())
            QFile::link(media, sandbox->mediaDir());
        ASSERT_TRUE(sandbox->start()) << sandbox->output().toStdString();
    }

    void SetUp() override
    {
        SuiteSandbox::SetUp();
        useService();
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
        defaults.store().setValue(QStringLiteral("isShowTV"), true);
        MovieCollectionViewCell::setLoginRequiredHandler([this] { ++loginPrompts; });
    }
    void TearDown() override
    {
        MovieCollectionViewCell::setLoginRequiredHandler({});
        qunsetenv("LUMO_PROBE_URL");
        ScreenFixture::TearDown();
        Localization::shared().reset();
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        LanguageManager::shared().languageType = LanguageType::english;
    }

    /// The API address of the service, as the start-up chain would have stored it.
    void useService()
    {
        defaults.store().setValue(QStringLiteral("host"), sandbox->base());
        defaults.store().setValue(QStringLiteral("basicAuthUser"), SandboxProcess::apiUser());
        defaults.store().setValue(QStringLiteral("basicAuthPassword"), SandboxProcess::apiPassword());
    }
    /// An API address that refuses every request (the probe still answers).
    void breakService() { defaults.store().setValue(QStringLiteral("host"), closedLocalUrl()); }

    /// The interface and the service's texts in `code` ("en" or "ar"), as the launch sets them.
    static void useLanguage(const QString &code)
    {
        Localization::shared().setLanguageCode(code);
        ui::applyInterfaceLanguage(code);
        LanguageManager::shared().languageType = languageTypeForCode(code);
    }

    struct LoginReply {
        std::optional<QString> auth;
        static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
    };
    /// Logs the seed viewer in; its token goes where the login screen stores it.
    void signIn()
    {
        std::optional<Result<LoginReply>> reply;
        NetworkEngine::request<LoginReply>(
            LumoDoruduEndpoint::login{"07700000001", passwordDigest(QStringLiteral("password1"))},
            [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        defaults.store().setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    /// Opens `destination` from the opener and lets the push finish.
    template <class Screen>
    Screen *open(const ControllerType &destination)
    {
        auto *screen = dynamic_cast<Screen *>(ScreenRouter::navigate(opener, destination));
        settle();
        return screen;
    }

    /// The load gate's wait and probe, then until `done` holds (the load's outcome).
    bool passGate(const std::function<bool()> &done)
    {
        tester.advance(ParentViewController::kLoadGateDelay);
        const bool ok = waitUntil(done, 20000);
        settle(0.1);
        return ok;
    }

    /// Scrolls `list` to its end with the wheel, as the viewer does to see more; true when that
    /// asked for a further page.
    bool scrollForMore(QAbstractScrollArea *list)
    {
        ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(list);
        return footer && tester.scrollToEnd(list->objectName()) && footer->isLoading();
    }

    static bool showsEmptyStateIn(QWidget *view)
    {
        for (QWidget *w : view->findChildren<QWidget *>(QStringLiteral("illustrationTryAgainButton"), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(view))
                return true;
        return false;
    }
    static QString emptyStateTextIn(QWidget *view)
    {
        auto *label = view->findChild<QLabel *>(QStringLiteral("illustrationLabel"), Qt::FindDirectChildrenOnly);
        return label ? label->text() : QString();
    }
    /// Taps the retry of the empty state shown in `view`.
    static bool tapTryAgainIn(QWidget *view)
    {
        auto *button = view->findChild<QAbstractButton *>(QStringLiteral("illustrationTryAgainButton"), Qt::FindDirectChildrenOnly);
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        return true;
    }

    QList<ui::Alert *> alerts() const { return presentedAlerts(window.get()); }

    /// The requests of `path` the service received, with their query.
    static QList<QUrlQuery> requestsTo(const QString &path)
    {
        QList<QUrlQuery> out;
        for (const QJsonValue &v : sandbox->requestLog()) {
            const QJsonObject entry = v.toObject();
            if (entry.value("path").toString() != path)
                continue;
            QUrlQuery query;
            const QJsonObject items = entry.value("query").toObject();
            for (auto it = items.begin(); it != items.end(); ++it)
                query.addQueryItem(it.key(), it.value().toString());
            out << query;
        }
        return out;
    }
    static QStringList pagesAskedOf(const QString &path)
    {
        QStringList pages;
        for (const QUrlQuery &q : requestsTo(path))
            pages << q.queryItemValue(QStringLiteral("page"));
        return pages;
    }

    static MovieCollectionViewCell *posterAt(ui::CollectionView *grid, int item)
    {
        return qobject_cast<MovieCollectionViewCell *>(grid->cellForItem({0, item}));
    }
    /// Waits until every poster on screen in `grid` has its picture (or has none to load), then
    /// writes the window as `name`.
    void screenshotWhenPostersShow(ui::CollectionView *grid, const QString &name)
    {
        // Decoded pictures reach the views through the main queue, which runs on the test clock.
        waitUntil([&] {
            tester.advance(0.01);
            for (ui::ReusableCell *cell : grid->visibleCells()) {
                auto *poster = qobject_cast<MovieCollectionViewCell *>(cell);
                if (!poster || !poster->didReceivedSectionMovieDetailsViewModel())
                    continue;
                if (poster->didReceivedSectionMovieDetailsViewModel()->posterURL() && poster->posterImageView()->image().isNull())
                    return false;
            }
            return true;
        }, 20000);
        settle(0.1);
        EXPECT_FALSE(tester.screenshot(name).isEmpty());
    }

    /// Taps the star of the first poster of `grid` like a viewer; false when it is not shown.
    static bool tapStar(ui::CollectionView *grid)
    {
        MovieCollectionViewCell *cell = posterAt(grid, 0);
        if (!cell || !waitUntil([&] { return cell->favoriateButton()->isVisible(); }))
            return false;
        QTest::mouseClick(cell->favoriateButton(), Qt::LeftButton);
        return true;
    }

    /// The star of the first poster of `grid`: logged out it only prompts for the login; logged in
    /// it adds or removes the title, and its host writes the new state back, so the second tap sends
    /// the opposite request.
    void expectStarTogglesBehindLogin(ui::CollectionView *list)
    {
        expectStarTogglesBehindLogin([list] { return list; });
    }
    /// The same for a grid that its host may rebuild on the change (a row of a reloaded table).
    void expectStarTogglesBehindLogin(const std::function<ui::CollectionView *()> &gridNow)
    {
        const QString add = QStringLiteral("/new_system/api/v1/addFavorite");
        const QString del = QStringLiteral("/new_system/api/v1/delFavorite");
        ASSERT_TRUE(posterAt(gridNow(), 0));
        const bool was = posterAt(gridNow(), 0)->showsFilledStar();
        ASSERT_TRUE(tapStar(gridNow()));
        EXPECT_EQ(loginPrompts, 1);
        EXPECT_TRUE(requestsTo(add).isEmpty() && requestsTo(del).isEmpty());

        signIn();
        ASSERT_TRUE(tapStar(gridNow()));
        ASSERT_TRUE(waitUntil([&] { return posterAt(gridNow(), 0) && posterAt(gridNow(), 0)->showsFilledStar() != was; }));
        EXPECT_EQ(posterAt(gridNow(), 0)->didReceivedSectionMovieDetailsViewModel()->isFavorite(), !was);
        ASSERT_TRUE(tapStar(gridNow()));
        ASSERT_TRUE(waitUntil([&] { return posterAt(gridNow(), 0) && posterAt(gridNow(), 0)->showsFilledStar() == was; }));
        EXPECT_EQ(requestsTo(was ? del : add).size(), 1);
        EXPECT_EQ(requestsTo(was ? add : del).size(), 1);
    }

    /// The star of the first poster, tapped three times in a row while the service is slow: one
    /// request goes, the star shows its answer and the host holds it; a second burst removes the
    /// title again with one request. The same with the service failing: one request, the star
    /// unchanged, and the next tap sends again.
    void expectStarTapBurstSendsOnce(const std::function<ui::CollectionView *()> &gridNow)
    {
        const QString add = QStringLiteral("/new_system/api/v1/addFavorite");
        const QString del = QStringLiteral("/new_system/api/v1/delFavorite");
        signIn();
        ASSERT_TRUE(posterAt(gridNow(), 0));
        const bool was = posterAt(gridNow(), 0)->showsFilledStar();
        const QString first = was ? del : add;
        const QString second = was ? add : del;
        const auto tapThrice = [&] {
            MovieCollectionViewCell *cell = posterAt(gridNow(), 0);
            if (!cell || !waitUntil([&] { return cell->favoriateButton()->isVisible(); }))
                return false;
            doubleTap(cell->favoriateButton());
            QTest::mouseClick(cell->favoriateButton(), Qt::LeftButton);
            return true;
        };
        const auto starIs = [&](bool filled) {
            return waitUntil([&] {
                MovieCollectionViewCell *cell = posterAt(gridNow(), 0);
                return cell && !cell->isSendingFavorite() && cell->showsFilledStar() == filled;
            }, 20000);
        };

        ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"addFavorite", "delFavorite"}},
                                    {"slow", QJsonArray{"addFavorite", "delFavorite"}}, {"slow_ms", 800}}).status, 200);
        ASSERT_TRUE(tapThrice());
        ASSERT_TRUE(waitUntil([&] { return !posterAt(gridNow(), 0)->isSendingFavorite(); }, 20000));
        EXPECT_EQ(posterAt(gridNow(), 0)->showsFilledStar(), was);
        EXPECT_EQ(requestsTo(first).size(), 1);

        ASSERT_EQ(sandbox->control({{"fail", QJsonArray{}}}).status, 200);
        ASSERT_TRUE(tapThrice());
        ASSERT_TRUE(starIs(!was));
        EXPECT_EQ(requestsTo(first).size(), 2);
        EXPECT_EQ(posterAt(gridNow(), 0)->didReceivedSectionMovieDetailsViewModel()->isFavorite(), !was);

        ASSERT_TRUE(tapThrice());
        ASSERT_TRUE(starIs(was));
        EXPECT_EQ(requestsTo(first).size(), 2);
        EXPECT_EQ(requestsTo(second).size(), 1);
        EXPECT_EQ(posterAt(gridNow(), 0)->didReceivedSectionMovieDetailsViewModel()->isFavorite(), was);
    }

    int loginPrompts = 0;
};

} // namespace lumo::test

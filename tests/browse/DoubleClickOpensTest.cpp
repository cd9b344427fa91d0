// A double click on what opens a screen, in a real window: the second click lands on whatever is
// on top 70 ms later, which is still the opening control while the new screen slides in. Each
// opens one screen, one Back returns, and the control opens again afterwards.
#include "browse/support/BrowseScreenFixture.h"
#include "browse/support/HomeScreenFixture.h"

#include "browse/movies/MovieViewController.h"
#include "browse/tv/MainTVViewController.h"
#include "browse/tv/TVPlayerViewController.h"
#include "details/MovieDetailsViewController.h"
#include "details/SeriesPagingViewController.h"
#include "details/seasons/SeasonViewController.h"
#include "details/views/HeaderViews.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/core/NavigationController.h"
#include "playback/player/VideoPlayerViewController.h"
#include "support/Prerequisite.h"
#include "support/ui/DoubleTap.h"

#include <QtTest/QTest>

#include <functional>

using namespace lumo;
using namespace lumo::test;

namespace {

constexpr qint64 kFilm = 1;    // "The Silent River"
constexpr qint64 kSeries = 61; // "Desert Winds"

/// One control that opens a screen: how to reach it, how many of its screens are open, and the
/// Back that closes the top one.
struct Opening {
    const char *name;
    std::function<QWidget *()> control;
    std::function<int()> opened;
    std::function<bool()> back;
    /// Where in the control a viewer clicks (its middle when null).
    std::function<QPoint(QWidget *)> spot = {};
};

template<class Screen>
int countOn(ui::NavigationController *nav)
{
    int count = 0;
    for (ui::ViewController *screen : nav->viewControllers())
        count += dynamic_cast<Screen *>(screen) != nullptr;
    return count;
}

/// Double-clicks the control twice over, with a Back after each: one screen each time. The gap
/// between the clicks passes on `tester`'s clock too; `settle` lets transitions end.
void expectOneScreenPerDoubleClick(ScreenTester &tester, const std::function<void()> &settle, const Opening &o)
{
    SCOPED_TRACE(o.name);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first double click" : "after Back");
        QWidget *control = o.control();
        ASSERT_NE(control, nullptr);
        const QPoint spot = o.spot ? o.spot(control) : QPoint();
        EXPECT_EQ(doubleClick(control, [&](double seconds) { tester.advance(seconds); }, spot), 2);
        settle();
        EXPECT_EQ(o.opened(), 1);
        ASSERT_TRUE(o.back());
        settle();
        EXPECT_EQ(o.opened(), 0) << "one Back returns";
    }
}

class DoubleClickUnderX : public BrowseScreenFixture {
protected:
    void SetUp() override
    {
        BrowseScreenFixture::SetUp();
        // A released version: the title pages show Play.
        defaults.store().setValue(QStringLiteral("beta"), false);
        MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
        window->activateWindow();
        LUMO_REQUIRE_PREREQUISITE(QTest::qWaitForWindowExposed(window.get()), "a window system (xvfb-run)");
    }

    MovieDetailsViewController *openDetails(qint64 id)
    {
        auto *details = open<MovieDetailsViewController>(ControllerType::MovieDetails{id});
        if (!details || !waitUntil([&] { return details->playButton()->isVisible(); }, 20000))
            return nullptr;
        settle();
        return details;
    }

    /// The player's own Back, once its controls show.
    bool closePlayer()
    {
        return waitUntil([&] { return tester.tap(QStringLiteral("closeButton")); }, 20000);
    }
};

TEST_F(DoubleClickUnderX, PlayAnEpisodeRowAChannelTileAndATabPosterEachOpenOneScreen)
{
    QPointer<MovieDetailsViewController> film;
    QPointer<SeasonViewController> season;
    QPointer<MainTVViewController> tv;
    QPointer<MovieViewController> films;
    const auto players = [&] { return countOn<VideoPlayerViewController>(nav); };
    const Opening openings[] = {
        {"Play of a film",
         [&]() -> QWidget * {
             if (!film)
                 film = openDetails(kFilm);
             return film ? film->playButton() : nullptr;
         },
         players, [&] { return closePlayer(); }},
        {"an episode row",
         [&]() -> QWidget * {
             if (!season) {
                 MovieDetailsViewController *series = openDetails(kSeries);
                 if (!series || !tester.tap(QStringLiteral("playButton")))
                     return nullptr;
                 settle();
                 auto *pager = dynamic_cast<SeriesPagingViewController *>(nav->topViewController());
                 season = pager && !pager->episodesViewControllers().isEmpty() ? pager->episodesViewControllers().front() : nullptr;
             }
             return season ? season->seasonTableView()->cellForRow({0, 0}) : nullptr;
         },
         players, [&] { return closePlayer(); }},
        {"a channel tile",
         [&]() -> QWidget * {
             if (!tv) {
                 tv = open<MainTVViewController>(ControllerType::tv{});
                 if (!tv || !waitUntil([&] { tester.advance(0.01); return !tv->viewControllers().isEmpty(); }, 20000))
                     return nullptr;
                 settle();
             }
             return tv->viewControllers().first()->tvCollectionView()->cellForItem({0, 0});
         },
         [&] {
             int count = 0;
             for (ui::ViewController *p = nav->presentedViewController(); p; p = p->presentedViewController())
                 count += dynamic_cast<TVPlayerViewController *>(p) != nullptr;
             return count;
         },
         [&] { return tester.tap(QStringLiteral("tvPlayerDoneButton")); }},
        {"a poster of the films tab",
         [&]() -> QWidget * {
             if (!films) {
                 films = new MovieViewController;
                 nav->pushViewController(films, false);
                 settle();
                 if (!passGate([&] { return films->movieTableView()->numberOfSections() > 0; }))
                     return nullptr;
             }
             auto *row = qobject_cast<MovieTableViewCell *>(films->movieTableView()->cellForRow({0, 0}));
             return row ? posterAt(row->movieCollectionView(), 0) : nullptr;
         },
         [&] { return countOn<MovieDetailsViewController>(nav); },
         [&] {
             auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
             return details && waitUntil([&] { return details->headerNavigationMovieDetailsView()->isVisible(); }, 20000)
                 && tester.tap(QStringLiteral("backButton"));
         },
         // The lower part of the poster, away from its star.
         [](QWidget *poster) { return QPoint(poster->width() / 2, poster->height() - 10); }},
    };
    for (const Opening &o : openings) {
        expectOneScreenPerDoubleClick(tester, [this] { settle(); }, o);
        nav->popToRootViewController(false);
        settle();
        film = nullptr;
        season = nullptr;
        tv = nullptr;
        films = nullptr;
    }
}

class HomeDoubleClickUnderX : public HomeScreenFixture {
protected:
    void settle()
    {
        tester.advance(1.0);
        QCoreApplication::processEvents();
        tester.advance(0.01);
    }
};

TEST_F(HomeDoubleClickUnderX, AHomePosterAndTheLiveTvRowEachOpenOneScreen)
{
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, jsonText(
        "[{'title':'A','tag':'a','data':{'data':[{'id':5},{'id':6}]}}]")});
    api.on("/new_system/api/v1/getMovie", ScriptedService::Reply{200, jsonText("{'id':5,'title':'Five','isSeries':0}")});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    window->activateWindow();
    LUMO_REQUIRE_PREREQUISITE(QTest::qWaitForWindowExposed(window), "a window system (xvfb-run)");
    ui::NavigationController *nav = home->navigationController();
    ASSERT_TRUE(nav);
    const Opening openings[] = {
        {"a home poster", [&]() -> QWidget * { return posterCell(0, 0); },
         [&] { return countOn<MovieDetailsViewController>(nav); },
         [&] {
             auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
             return details && waitUntil([&] { return details->headerNavigationMovieDetailsView()->isVisible(); }, 20000)
                 && tester.tap(QStringLiteral("backButton"));
         },
         [](QWidget *cell) { return QPoint(cell->width() / 2, cell->height() * 3 / 4); }},
        {"the live-TV row", [&]() -> QWidget * { return home->homeTableView()->cellForRow({1, 0}); },
         [&] { return countOn<MainTVViewController>(nav); },
         [&] { return tester.tap(QStringLiteral("navigationBackButton")); }},
    };
    for (const Opening &o : openings)
        expectOneScreenPerDoubleClick(tester, [this] { settle(); }, o);
}

} // namespace

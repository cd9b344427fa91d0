/*
 * Tests that ScreenRouter turns each ControllerType destination into the matching screen, built
 * with that destination's payload, and shows it on the opener's navigation stack either by push or
 * by modal presentation. The fixture provides an opener at the bottom of nav, a settle() call made
 * between each step and each check, and a tester. A table pairs each payload with a predicate made
 * by is<>, and the first test walks that table, bringing the stack back to the opener after every
 * row. The other tests follow events from opened screens back to the opener acting as their
 * delegate, check the request that a tag or category grid sends to a scripted local service, and
 * check that a screen with no navigation controller gets nothing.
 */
#include "shell/router/ScreenRouter.h"

#include "account/login/LoginViewController.h"
#include "account/settings/ProfileSettingsViewController.h"
#include "browse/actor/ActorViewController.h"
#include "browse/favourites/MainFavoriateViewController.h"
#include "browse/genre/GenreViewController.h"
#include "browse/history/MainWatchHistoryViewController.h"
#include "browse/search/SearchViewController.h"
#include "browse/tagcategory/Tag_Category_ViewController.h"
#include "browse/tv/MainTVViewController.h"
#include "browse/tv/TVPlayerViewController.h"
#include "support/ScriptedService.h"
#include "details/CommentViewController.h"
#include "details/MovieDetailsViewController.h"
#include "details/SeriesPagingViewController.h"
#include "details/SimilarMovieViewController.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/settings/PlayerSettingsViewController.h"
#include "requests/MainRequestViewController.h"
#include "requests/RequestReplayViewController.h"
#include "shell/helpers/LottieManager.h"
#include "shell/notifications/NotificationViewController.h"
#include "shell/provider/CompanyInfoViewController.h"
#include "shell/support/ScreenFixture.h"
#include "social/follow/FollowingFollwersViewController.h"
#include "social/messages/SocialMessageViewController.h"
#include "social/messages/UserMessageViewController.h"
#include "social/profile/ProfileViewController.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/comments/SocialCommentViewController.h"
#include "social/wall/SocialWallViewController.h"

#include "support/Wait.h"

#include <QtCore/QUrlQuery>

#include <functional>

namespace lumo {
namespace {

// Builds a request view model with only the id and a description set, so the requestReplay check
// can read id 11 back from the screen.
RequestViewModel requestWithId(qint64 id)
{
    Request::RequestData request;
    request.id = id;
    request.descr = QStringLiteral("please add");
    return RequestViewModel(request);
}

// A wall post with only its id set; the socialComment check reads it back through socialId().
SocialWall::SocialWallData wallPostWithId(qint64 id)
{
    SocialWall::SocialWallData post;
    post.s_id = id;
    return post;
}


// How a destination should appear: pushed onto nav's stack, or presented modally over it while the
// opener stays on top.
enum class Shown { pushed, presented };

// One row of the routing table: the label used by SCOPED_TRACE, the payload given to navigate, how
// the screen should appear, and the predicate the shown screen must satisfy.
struct Destination {
    const char *name;
    ControllerType destination;
    Shown shown;
    /// Checks the screen's type and what it was made with.
    std::function<bool(ui::ViewController *)> check;
};

// Returns a predicate that is true only when the screen's dynamic type is Screen and, if a payload
// check was given, that check also passes. Without a payload check the type alone decides, as in
// is<CompanyInfoViewController>().
template<class Screen>
std::function<bool(ui::ViewController *)> is(std::function<bool(Screen *)> payload = {})
{
    // The payload check is captured by value so the returned predicate stays valid after is()
    // returns.
    return [payload](ui::ViewController *screen) {
        auto *typed = dynamic_cast<Screen *>(screen);
        return typed && (!payload || payload(typed));
    };
}

// The local values give several payloads non-default fields, and each check expects exactly those
// numbers: series 7 must reach SeriesPagingViewController, title 9 must reach the player, follower
// 5 must make a one-item list.
std::vector<Destination> destinations()
{
    TV::Channels channel;
    // The tvPlayer check reads only the port of playingAddress, so the link's port 1 is what must
    // come through.
    channel.channelLink = QStringLiteral("http://127.0.0.1:1/live.m3u8");
    MovieViewModel series;
    series.movieIdParameter = 7;
    MovieViewModel filmTitle;
    filmTitle.movieIdParameter = 9;
    // The film wraps title 9; the player row passes std::nullopt as its second field, so
    // playingOfflineMovieViewModel must stay empty.
    const PlayerListViewModel film = PlayerListViewModel::film(filmTitle);
    MyFollowingsFollowers::MyFollowingData follower;
    follower.f_id = 5;
    return {
        {"MovieDetails", ControllerType::MovieDetails{42}, Shown::pushed,
         is<MovieDetailsViewController>([](auto *s) { return s->movieViewModel.movieIdParameter == 42 && !s->movieViewModel.movie && s->delegate; })},
        {"genre", ControllerType::genre{QStringLiteral("Drama")}, Shown::pushed,
         is<GenreViewController>([](auto *s) {
             // The genre name reaches the list view model unchanged and the list starts at page 1,
             // with the opener set as delegate.
             return s->genreMovieListViewModel()->genreName() == "Drama" && s->genreMovieListViewModel()->pageNumber() == 1 && s->delegate;
         })},
        {"actor", ControllerType::actor{QStringLiteral("Sara K")}, Shown::pushed,
         is<ActorViewController>([](auto *s) { return s->actorListViewModel()->actorName() == "Sara K" && s->delegate; })},
        {"similarMovie", ControllerType::similarMovie{3}, Shown::pushed,
         is<SimilarMovieViewController>([](auto *s) { return s->performSimilarMovieListViewModel.movieId == 3 && s->delegate; })},
        {"comment", ControllerType::comment{4}, Shown::pushed, is<CommentViewController>([](auto *s) {
             // A new comment list starts at page 1, marked to scroll down the first time, with its
             // next-page marker set to "not nil".
             const auto &vm = s->commentListViewModel;
             return vm.movieId == 4 && vm.pageNumber == 1 && vm.scrollDownForFirstTime && vm.isNextPageUrlNil == "not nil";
         })},
        {"seasonPaging", ControllerType::seasonPaging{series}, Shown::pushed,
         is<SeriesPagingViewController>([](auto *s) { return s->movieViewModel.movieIdParameter == 7; })},
        {"player", ControllerType::player{film, std::nullopt}, Shown::pushed, is<VideoPlayerViewController>([](auto *s) {
             return s->playerListViewModel.movieViewModel()->movieIdParameter == 9 && !s->playingOfflineMovieViewModel;
         })},
        {"requestReplay", ControllerType::requestReplay{requestWithId(11)}, Shown::pushed,
         is<RequestReplayViewController>([](auto *s) { return s->requestViewModel().requestData.id == 11; })},
        {"tvPlayerViewController", ControllerType::tvPlayerViewController{ChannelViewModel{channel}}, Shown::presented,
         is<TVPlayerViewController>([](auto *s) { return s->playingAddress && s->playingAddress->port() == 1; })},
        {"socialComment", ControllerType::socialComment{SocialWallViewModel::make(wallPostWithId(8))}, Shown::pushed,
         is<SocialCommentViewController>([](auto *s) { return s->viewModel && s->viewModel->socialId() == 8; })},
        {"followingsFollowers", ControllerType::followingsFollowers{FollowingFollwersType::followers, {follower}},
         Shown::presented, is<FollowingFollwersViewController>([](auto *s) {
             // Followers are presented inside their own navigation controller in full-screen
             // style, unlike login, which expects the Default style.
             auto *own = s->navigationController();
             return s->type == FollowingFollwersType::followers && s->data.size() == 1 && own
                 && own->modalPresentationStyle() == ui::ModalPresentationStyle::FullScreen;
         })},
        {"socialProfile", ControllerType::socialProfile{12}, Shown::pushed, is<ProfileViewController>([](auto *s) {
             return s->socialProfileViewModel().userId() == 12 && s->socialProfileViewModel().pageNumber() == 1;
         })},
        {"userMessageViewController", ControllerType::userMessageViewController{13, QStringLiteral("layla_h")},
         Shown::pushed, is<UserMessageViewController>([](auto *s) {
             // User id 13 must reach both the chat user and the message view model's
             // messageFromId, and the user name also becomes the screen title.
             return s->userForChat.userId == 13 && s->userForChat.userName == "layla_h" && s->viewModel.messageFromId == 13
                 && s->title() == "layla_h";
         })},
        {"Search", ControllerType::Search{}, Shown::pushed,
         is<SearchViewController>([](auto *s) { return !s->searchListViewModel()->keywordForSearch() && s->delegate; })},
        {"notification", ControllerType::notification{}, Shown::pushed, is<NotificationViewController>([](auto *s) {
             // A fresh notification list is empty, at page 1, and has its notification delegate
             // set.
             return s->notificationDelegate && s->notificationListViewModel()->pageNumber() == 1
                 && s->notificationListViewModel()->data().empty();
         })},
        {"companyInfo", ControllerType::companyInfo{}, Shown::pushed, is<CompanyInfoViewController>()},
        {"login", ControllerType::login{}, Shown::presented, is<LoginViewController>([](auto *s) {
             return s->navigationController()
                 && s->navigationController()->modalPresentationStyle() == ui::ModalPresentationStyle::Default;
         })},
        {"history", ControllerType::history{}, Shown::pushed, is<MainWatchHistoryViewController>([](auto *s) {
             // The history screen holds two child lists, movies first and series second; the
             // delegate is checked only on the series list.
             return s->receivedEvenetFromParentViewController && s->viewControllers.size() == 2
                 && s->viewControllers[0]->watchHistoryListViewModel()->mediaType() == MediaType::movies
                 && s->viewControllers[1]->watchHistoryListViewModel()->mediaType() == MediaType::series && s->viewControllers[1]->delegate;
         })},
        {"favoriate", ControllerType::favoriate{}, Shown::pushed, is<MainFavoriateViewController>([](auto *s) {
             // The favourites screen also holds two child lists; only the first one's delegate is
             // checked.
             return s->receivedEventFromParentViewController && s->viewControlers.size() == 2
                 && s->viewControlers[0]->delegate;
         })},
        {"profileSettings", ControllerType::profileSettings{}, Shown::pushed, is<ProfileSettingsViewController>()},
        {"playerSettings", ControllerType::playerSettings{}, Shown::pushed, is<PlayerSettingsViewController>()},
        {"tv", ControllerType::tv{}, Shown::pushed, is<MainTVViewController>()},
        {"request", ControllerType::request{}, Shown::pushed, is<MainRequestViewController>()},
        {"socialWall", ControllerType::socialWall{}, Shown::pushed,
         is<SocialWallViewController>([](auto *s) { return !s->isLoadFromProfile; })},
        {"addSocialWall", ControllerType::addSocialWall{}, Shown::pushed, is<AddSocialWallViewController>()},
        {"socialMessage", ControllerType::socialMessage{}, Shown::pushed, is<SocialMessageViewController>()},
    };
}

class ScreenRouterTest : public test::ScreenFixture {};

// Each row must give back a non-null screen. A pushed screen must become the top with nothing
// presented; a presented one must leave the opener on top with something presented. The stack is
// then popped or dismissed and settled so the next row starts from the opener alone.
TEST_F(ScreenRouterTest, EveryDestinationOpensItsScreenWithItsPayload)
{
    for (const Destination &d : destinations()) {
        SCOPED_TRACE(d.name);
        // navigate returns the screen it showed, which is then compared with nav's top or checked
        // against what nav has presented.
        ui::ViewController *screen = ScreenRouter::navigate(opener, d.destination);
        settle();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(d.check(screen));
        if (d.shown == Shown::pushed) {
            EXPECT_EQ(nav->topViewController(), screen);
            EXPECT_EQ(nav->presentedViewController(), nullptr);
            // Popping without animation means the next row's top-of-stack check cannot see this
            // screen on its way out.
            nav->popToRootViewController(false);
        } else {
            EXPECT_EQ(nav->topViewController(), opener) << "a presented screen is not pushed";
            ASSERT_NE(nav->presentedViewController(), nullptr);
            nav->dismiss(false);
        }
        settle();
    }
}

TEST_F(ScreenRouterTest, ScreensOpenedFromTheDestinationsReportBackToTheOpener)
{
    // Checks that a details screen reports to the opener itself, that an actor event from it
    // pushes the actor list with the same delegate, and that a delegate whose opener has been
    // destroyed reads as empty.
    auto *details = dynamic_cast<MovieDetailsViewController *>(ScreenRouter::navigate(opener, ControllerType::MovieDetails{1}));
    settle();
    ASSERT_TRUE(details && details->delegate);
    // The opening screen itself is the delegate, not a stand-in.
    EXPECT_EQ(details->delegate.get(), static_cast<ReceivedEventFromMovieDetailsProtocol *>(opener));
    // A details page reports an actor: the actor list opens on the same stack.
    details->delegate->didReceiveEvent(0, QStringLiteral("Sara K"), MovieDetailsEventType::actor);
    settle();
    auto *actor = dynamic_cast<ActorViewController *>(nav->topViewController());
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->actorListViewModel()->actorName(), "Sara K");
    EXPECT_EQ(actor->delegate.get(), static_cast<ReceivedEventFromMovieDetailsProtocol *>(opener));

    // An opener that has gone leaves its screens without a delegate.
    auto *second = new ParentViewController;
    nav->pushViewController(second, false);
    settle();
    auto *orphan = dynamic_cast<MovieDetailsViewController *>(ScreenRouter::navigate(second, ControllerType::MovieDetails{2}));
    settle();
    ASSERT_TRUE(orphan && orphan->delegate);
    // QPointer becomes null once second is deleted, which lets the test confirm the destruction
    // before checking the delegate.
    QPointer<ParentViewController> secondAlive(second);
    // Replacing the stack with opener and orphan drops second; flushDeletes then runs the pending
    // deletions so second is gone before the checks.
    nav->setViewControllers({opener, orphan});
    settle();
    test::ScreenTester::flushDeletes();
    ASSERT_TRUE(secondAlive.isNull());
    // Once its opener is destroyed, orphan's delegate is empty instead of pointing at the
    // destroyed object.
    EXPECT_FALSE(orphan->delegate);
}

// Checks the request info a Tag_Category grid is built with and the first page request it sends: a
// category uses its id as text, with 0 when the id is missing, and a tag uses its text,
// percent-encoded in the path, or nothing at all.
TEST_F(ScreenRouterTest, ACategoryWithoutIdIsAskedForAsZero)
{
    // The probe and the content service on this machine, so that the grid's load gate lets its
    // first page go out.
    test::ScriptedService server;
    // Every request to the scripted service gets the same 200 reply with an empty data list.
    server.respond({.status = 200, .body = R"({"data": []})"});
    // The probe address is unset at the end so later tests do not inherit it.
    qputenv("LUMO_PROBE_URL", (server.baseUrl() + QStringLiteral("probe")).toUtf8());
    defaults.store().setValue(QStringLiteral("host"), server.baseUrl());
    // In the category rows the tag text is ignored (17 wins over "ignored"), and in the tag rows
    // the id is ignored (3 gives no value and the path ends at /homeView/).
    const struct {
        const char *name;
        ControllerType::Tag_Category_ViewController payload;
        std::optional<QString> tagValue;
        QByteArray pathOnTheWire;
    } cases[] = {
        {"category without id", {std::nullopt, std::nullopt, TypeOfSeeAll::category, QStringLiteral("Kids")},
         QStringLiteral("0"), "/new_system/api/v1/homeView/0"},
        {"category 17", {17, QStringLiteral("ignored"), TypeOfSeeAll::category, QStringLiteral("Action")},
         QStringLiteral("17"), "/new_system/api/v1/homeView/17"},
        {"tag", {std::nullopt, QStringLiteral("top rated"), TypeOfSeeAll::tag, QStringLiteral("Top")},
         QStringLiteral("top rated"), "/new_system/api/v1/homeView/top%20rated"},
        {"tag without value", {3, std::nullopt, TypeOfSeeAll::tag, QStringLiteral("Top")}, std::nullopt,
         "/new_system/api/v1/homeView/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only requests made after this count belong to the current case, because the service
        // keeps every request from earlier cases.
        const std::size_t before = server.requestCount();
        auto *grid = dynamic_cast<Tag_Category_ViewController *>(ScreenRouter::navigate(opener, c.payload));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->requestInfo.has_value());
        EXPECT_EQ(grid->requestInfo->tagValue, c.tagValue);
        EXPECT_EQ(grid->requestInfo->typeOfSeeAll, c.payload.typeOfSeeAll);
        EXPECT_EQ(grid->requestInfo->title, c.payload.title);
        EXPECT_TRUE(bool(grid->delegate));
        settle(0.8);
        EXPECT_EQ(nav->topViewController(), grid);

        std::optional<test::RecordedRequest> page;
        // Polls until a /homeView/ request newer than before shows up, keeping the last one found.
        ASSERT_TRUE(test::waitUntil([&] {
            const auto requests = server.requests();
            for (qsizetype i = qsizetype(before); i < requests.size(); ++i) {
                if (requests[i].rawPath.contains("/homeView/"))
                    page = requests[i];
            }
            return page.has_value();
        })) << "the first page goes out once the probe answers";
        EXPECT_EQ(page->rawPath, c.pathOnTheWire);
        // The query is everything after the first '?' in the target; type must equal the raw value
        // of typeOfSeeAll and page must be "1".
        const QUrlQuery query(QString::fromUtf8(page->target.mid(page->target.indexOf('?') + 1)));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("type")), rawValue(c.payload.typeOfSeeAll));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), "1");

        // The shared Lottie overlay is hidden before popping so the next case starts without it.
        LottieManager::shared().hide();
        nav->popToRootViewController(false);
        settle();
    }
    // Removes the probe variable set at the start of this test.
    qunsetenv("LUMO_PROBE_URL");
}

// Checks what the opener pushes for each event type from a title screen: the genre name is
// lower-cased, the actor name is kept as received, and similar titles and title details use the id
// alone.
TEST_F(ScreenRouterTest, EventsFromTitleScreensOpenTheirLists)
{
    const struct {
        const char *name;
        qint64 id;
        std::optional<QString> eventName;
        MovieDetailsEventType type;
        std::function<bool(ui::ViewController *)> opened;
    } cases[] = {
        {"genre, lower-cased", 0, QStringLiteral("Science Fiction"), MovieDetailsEventType::genre,
         is<GenreViewController>([](auto *s) {
             return s->genreMovieListViewModel()->genreName() == "science fiction" && s->genreMovieListViewModel()->pageNumber() == 1;
         })},
        {"actor, as received", 0, QStringLiteral("Sara K"), MovieDetailsEventType::actor,
         is<ActorViewController>([](auto *s) { return s->actorListViewModel()->actorName() == "Sara K"; })},
        {"similar titles", 31, std::nullopt, MovieDetailsEventType::similarMovie,
         is<SimilarMovieViewController>([](auto *s) { return s->performSimilarMovieListViewModel.movieId == 31; })},
        {"title details", 32, std::nullopt, MovieDetailsEventType::movieDetails,
         is<MovieDetailsViewController>([](auto *s) { return s->movieViewModel.movieIdParameter == 32; })},
    };
    // Title screens see their opener only through the event protocol.
    ReceivedEventFromMovieDetailsProtocol *events = opener;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        events->didReceiveEvent(c.id, c.eventName, c.type);
        settle();
        // Every event pushes exactly one screen onto the opener's stack, so the stack is two long.
        ASSERT_EQ(nav->viewControllers().size(), 2) << "pushed on the opener's stack";
        EXPECT_TRUE(c.opened(nav->topViewController()));
        nav->popToRootViewController(false);
        settle();
    }

    // The router's own genre case keeps the name as given.
    opener->navigate(ControllerType::genre{QStringLiteral("Science Fiction")});
    settle();
    auto *direct = dynamic_cast<GenreViewController *>(nav->topViewController());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->genreMovieListViewModel()->genreName(), "Science Fiction");
    // Raw value 4 has no event type, so the conversion returns empty.
    EXPECT_FALSE(movieDetailsEventTypeFromRawValue(4).has_value());
}

// Checks the opener's handling of a selected notification: a social one opens nothing, and a movie
// one swaps the list for the title's details, so going back leads to the opener.
TEST_F(ScreenRouterTest, AMovieNotificationReplacesTheListWithTheTitlesDetails)
{
    auto *list = dynamic_cast<NotificationViewController *>(ScreenRouter::navigate(opener, ControllerType::notification{}));
    settle();
    ASSERT_TRUE(list && list->notificationDelegate);
    EXPECT_EQ(list->notificationDelegate.get(), static_cast<NotificationDelegate *>(opener));
    // The list was pushed directly on top of the opener.
    ASSERT_EQ(nav->viewControllers(), (QList<ui::ViewController *>{opener, list}));

    NotificationModel::NotificationData social;
    social.notify_type = QStringLiteral("social");
    list->notificationDelegate->didSelectNotification(NotificationViewModel(social));
    settle();
    EXPECT_EQ(nav->topViewController(), list) << "a social notification opens nothing";

    NotificationModel::NotificationData movie;
    movie.notify_type = QStringLiteral("movie");
    movie.notify_item = QStringLiteral("42");
    // With type "movie" and item "42", the list is replaced by details for title 42, so the stack
    // is still two long.
    list->notificationDelegate->didSelectNotification(NotificationViewModel(movie));
    settle();
    ASSERT_EQ(nav->viewControllers().size(), 2);
    EXPECT_EQ(nav->viewControllers().front(), opener);
    auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->movieViewModel.movieIdParameter, 42);
    // Back from the details is the screen that opened the list.
    nav->popViewController(false);
    settle();
    EXPECT_EQ(nav->topViewController(), opener);

    // A title id that is not a number opens title 0.
    ASSERT_NE(ScreenRouter::navigate(opener, ControllerType::notification{}), nullptr);
    settle();
    movie.notify_item = QStringLiteral("abc");
    // The delegate is called on the opener directly, since the list's notificationDelegate was
    // shown above to be the opener.
    static_cast<NotificationDelegate *>(opener)->didSelectNotification(NotificationViewModel(movie));
    settle();
    ASSERT_EQ(nav->viewControllers().size(), 2);
    auto *zero = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_NE(zero, nullptr);
    // Item "abc" is not a number, and the details open with id 0.
    EXPECT_EQ(zero->movieViewModel.movieIdParameter, 0);
}

// A screen outside any navigation controller gets nullptr for a pushed destination, a presented
// one, a title event and a movie notification alike.
TEST(ScreenRouterWithoutStackTest, AScreenWithoutNavigationControllerShowsNothing)
{
    ParentViewController lonely;
    EXPECT_EQ(ScreenRouter::navigate(&lonely, ControllerType::MovieDetails{1}), nullptr);
    EXPECT_EQ(ScreenRouter::navigate(&lonely, ControllerType::login{}), nullptr);
    EXPECT_EQ(ScreenRouter::didReceiveEvent(&lonely, 1, std::nullopt, MovieDetailsEventType::movieDetails), nullptr);
    NotificationModel::NotificationData movie;
    movie.notify_type = QStringLiteral("movie");
    EXPECT_EQ(ScreenRouter::didSelectNotification(&lonely, NotificationViewModel(movie)), nullptr);
}

} // namespace
} // namespace lumo

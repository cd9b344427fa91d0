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
#include "details/CommentViewController.h"
#include "details/MovieDetailsViewController.h"
#include "details/SeriesPagingViewController.h"
#include "details/SimilarMovieViewController.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/settings/PlayerSettingsViewController.h"
#include "platform/ui/core/NavigationController.h"
#include "requests/MainRequestViewController.h"
#include "requests/RequestReplayViewController.h"
#include "shell/base/ParentViewController.h"
#include "shell/notifications/NotificationViewController.h"
#include "shell/provider/CompanyInfoViewController.h"
#include "shell/router/KeepAlive.h"
#include "social/follow/FollowingFollwersViewController.h"
#include "social/messages/SocialMessageViewController.h"
#include "social/messages/UserMessageViewController.h"
#include "social/profile/ProfileViewController.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/comments/SocialCommentViewController.h"
#include "social/wall/SocialWallViewController.h"

#include <QtCore/QDebug>

#include <memory>

namespace lumo {

namespace {

template<class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template<class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

/// Pushes `screen` on the opener's stack, or drops it when there is no stack.
ui::ViewController *push(ParentViewController *from, ui::ViewController *screen)
{
    ui::NavigationController *nav = from->navigationController();
    if (!nav) {
        delete screen;
        return nullptr;
    }
    nav->pushViewController(screen, true);
    return screen;
}

/// Presents `screen` from the opener's navigation controller, or drops it.
ui::ViewController *present(ParentViewController *from, ui::ViewController *screen)
{
    ui::NavigationController *nav = from->navigationController();
    if (!nav) {
        delete screen;
        return nullptr;
    }
    nav->present(screen, true);
    return screen;
}

/// The opener as the delegate of a screen that reports title events back to it.
WeakDelegate<ReceivedEventFromMovieDetailsProtocol> eventsOf(ParentViewController *from)
{
    return WeakDelegate<ReceivedEventFromMovieDetailsProtocol>::of(from);
}

MovieDetailsViewController *makeDetails(ParentViewController *from, qint64 movieId)
{
    MovieViewModel vm;
    vm.movieIdParameter = movieId;
    auto *details = new MovieDetailsViewController(std::move(vm));
    details->delegate = eventsOf(from);
    return details;
}

GenreViewController *makeGenre(ParentViewController *from, const QString &genreName)
{
    auto *genre = new GenreViewController(std::make_unique<GenreMovieListViewModel>(genreName));
    genre->delegate = eventsOf(from);
    return genre;
}

ActorViewController *makeActor(ParentViewController *from, const QString &actorName)
{
    auto *actor = new ActorViewController(std::make_unique<ActorMovieListViewModel>(actorName));
    actor->delegate = eventsOf(from);
    return actor;
}

SimilarMovieViewController *makeSimilar(ParentViewController *from, qint64 movieId)
{
    PerformSimilarMovieListViewModel vm;
    vm.movieId = movieId;
    auto *similar = new SimilarMovieViewController(std::move(vm));
    similar->delegate = eventsOf(from);
    // The similar titles hold their opener strongly: it stays while they live.
    new KeepAlive(from, similar);
    return similar;
}

ui::ViewController *openTagCategory(ParentViewController *from, const ControllerType::Tag_Category_ViewController &c)
{
    Tag_Category_RequestInfo info;
    info.typeOfSeeAll = c.typeOfSeeAll;
    info.title = c.title;
    // A category is asked for by its id in decimal; a category without one is asked for as "0".
    info.tagValue = c.typeOfSeeAll == TypeOfSeeAll::category ? std::optional<QString>(QString::number(c.categoryId.value_or(0)))
                                                             : c.tagValue;
    auto *grid = new Tag_Category_ViewController(std::make_unique<Tag_Category_ViewModel>());
    grid->requestInfo = info;
    grid->checkInternetConnection(grid->fetchFirstPageClosure());
    grid->delegate = eventsOf(from);
    // The grid holds its opener strongly too.
    new KeepAlive(from, grid);
    return push(from, grid);
}

} // namespace

namespace ScreenRouter {

ui::ViewController *navigate(ParentViewController *from, const ControllerType &destination)
{
    if (!from)
        return nullptr;
    return std::visit(
        Overloaded{
            [&](const ControllerType::Tag_Category_ViewController &c) { return openTagCategory(from, c); },
            [&](const ControllerType::MovieDetails &c) { return push(from, makeDetails(from, c.movieId)); },
            [&](const ControllerType::genre &c) { return push(from, makeGenre(from, c.genreName)); },
            [&](const ControllerType::actor &c) { return push(from, makeActor(from, c.actorName)); },
            [&](const ControllerType::similarMovie &c) { return push(from, makeSimilar(from, c.movieId)); },
            [&](const ControllerType::comment &c) {
                CommentListViewModel vm;
                vm.movieId = c.movieId;
                vm.scrollDownForFirstTime = true;
                vm.isNextPageUrlNil = QStringLiteral("not nil");
                return push(from, new CommentViewController(std::move(vm)));
            },
            [&](const ControllerType::seasonPaging &c) {
                return push(from, new SeriesPagingViewController(c.movieViewModel));
            },
            [&](const ControllerType::player &c) {
                return push(from, new VideoPlayerViewController(c.playerListViewModel, c.playingOfflineMovieViewModel));
            },
            [&](const ControllerType::requestReplay &c) { return push(from, new RequestReplayViewController(c.vm)); },
            [&](const ControllerType::tvPlayerViewController &c) {
                return present(from, new TVPlayerViewController(c.vm));
            },
            [&](const ControllerType::socialComment &c) {
                return push(from, new SocialCommentViewController(c.viewModel));
            },
            [&](const ControllerType::followingsFollowers &c) -> ui::ViewController * {
                auto *list = new FollowingFollwersViewController;
                list->type = c.type;
                list->data = c.data;
                auto *nav = new ui::NavigationController(list);
                nav->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
                return present(from, nav) ? list : nullptr;
            },
            [&](const ControllerType::socialProfile &c) { return push(from, new ProfileViewController(c.userId)); },
            [&](const ControllerType::userMessageViewController &c) {
                UserMessageViewModel vm;
                vm.messageFromId = c.userId;
                return push(from, new UserMessageViewController(UserForChat{c.userId, c.nickName}, std::move(vm)));
            },
            [&](const ControllerType::Search &) {
                auto *search = new SearchViewController(std::make_unique<SearchListViewModel>());
                search->delegate = eventsOf(from);
                return push(from, search);
            },
            [&](const ControllerType::notification &) {
                auto *list = new NotificationViewController(std::make_unique<NotificationListViewModel>());
                list->notificationDelegate = WeakDelegate<NotificationDelegate>::of(from);
                return push(from, list);
            },
            [&](const ControllerType::companyInfo &) {
                return push(from, new CompanyInfoViewController(std::make_unique<CompanyInfoViewModel>()));
            },
            [&](const ControllerType::login &) -> ui::ViewController * {
                auto *login = new LoginViewController;
                return present(from, new ui::NavigationController(login)) ? login : nullptr;
            },
            [&](const ControllerType::history &) {
                auto *history = new MainWatchHistoryViewController;
                history->receivedEvenetFromParentViewController = eventsOf(from);
                history->setupViewControllers();
                return push(from, history);
            },
            [&](const ControllerType::favoriate &) {
                auto *favourites = new MainFavoriateViewController;
                favourites->receivedEventFromParentViewController = eventsOf(from);
                favourites->setupViewControllers();
                return push(from, favourites);
            },
            [&](const ControllerType::profileSettings &) {
                return push(from, new ProfileSettingsViewController(ProfileSettingsListViewModel{}));
            },
            [&](const ControllerType::playerSettings &) { return push(from, new PlayerSettingsViewController); },
            [&](const ControllerType::tv &) { return push(from, new MainTVViewController); },
            [&](const ControllerType::request &) { return push(from, new MainRequestViewController); },
            [&](const ControllerType::socialWall &) { return push(from, new SocialWallViewController); },
            [&](const ControllerType::addSocialWall &) { return push(from, new AddSocialWallViewController); },
            [&](const ControllerType::socialMessage &) { return push(from, new SocialMessageViewController); },
        },
        destination.value());
}

ui::ViewController *didReceiveEvent(ParentViewController *from, qint64 id, const std::optional<QString> &name,
                                    MovieDetailsEventType type)
{
    if (!from)
        return nullptr;
    switch (type) {
    case MovieDetailsEventType::genre:
        return push(from, makeGenre(from, name.value_or(QString()).toLower()));
    case MovieDetailsEventType::similarMovie:
        return push(from, makeSimilar(from, id));
    case MovieDetailsEventType::actor:
        return push(from, makeActor(from, name.value_or(QString())));
    case MovieDetailsEventType::movieDetails:
        return push(from, makeDetails(from, id));
    }
    return nullptr;
}

ui::ViewController *didSelectNotification(ParentViewController *from, const NotificationViewModel &notification)
{
    if (!from)
        return nullptr;
    const QString type = notification.type();
    if (type == QLatin1String("movie")) {
        ui::NavigationController *nav = from->navigationController();
        if (!nav)
            return nullptr;
        nav->popViewController(true);
        return push(from, makeDetails(from, notification.movieId()));
    }
    if (type == QLatin1String("social"))
        qInfo().noquote() << "Social";
    return nullptr;
}

} // namespace ScreenRouter

} // namespace lumo

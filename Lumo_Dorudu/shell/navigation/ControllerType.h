#pragma once

#include "browse/tv/ChannelViewModel.h"
#include "core/enums/Enumerations.h"
#include "details/MovieViewModel.h"
#include "playback/player/PlayerListViewModel.h"
#include "requests/RequestViewModel.h"
#include "social/follow/MyFollowingsFollowers.h"
#include "social/wall/SocialWallViewModel.h"

#include <QtCore/QString>

#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace lumo {

/// Every destination a screen can open through the router, with what it needs. Built by the
/// caller for one navigate() call:
///
///     navigate(ControllerType::MovieDetails{42}); // from a ParentViewController
class ControllerType {
public:
    struct Tag_Category_ViewController {
        std::optional<qint64> categoryId;
        std::optional<QString> tagValue;
        TypeOfSeeAll typeOfSeeAll = TypeOfSeeAll::tag;
        QString title;
    };
    struct MovieDetails { qint64 movieId = 0; };
    struct genre { QString genreName; };
    struct actor { QString actorName; };
    struct similarMovie { qint64 movieId = 0; };
    struct comment { qint64 movieId = 0; };
    struct seasonPaging { MovieViewModel movieViewModel; };
    struct player {
        PlayerListViewModel playerListViewModel;
        std::optional<PlayingOfflineMovieViewModel> playingOfflineMovieViewModel;
    };
    struct requestReplay { RequestViewModel vm; };
    struct tvPlayerViewController { ChannelViewModel vm; };
    struct socialComment { SocialWallViewModelPtr viewModel; };
    struct followingsFollowers {
        FollowingFollwersType type = FollowingFollwersType::following;
        std::vector<MyFollowingsFollowers::MyFollowingData> data;
    };
    struct socialProfile { qint64 userId = 0; };
    struct userMessageViewController { qint64 userId = 0; QString nickName; };
    struct Search {};
    struct notification {};
    struct companyInfo {};
    struct login {};
    struct history {};
    struct favoriate {};
    struct profileSettings {};
    struct playerSettings {};
    struct tv {};
    struct request {};
    struct socialWall {};
    struct addSocialWall {};
    struct socialMessage {};

    using Case = std::variant<Tag_Category_ViewController, MovieDetails, genre, actor, similarMovie, comment,
                              seasonPaging, player, requestReplay, tvPlayerViewController, socialComment,
                              followingsFollowers, socialProfile, userMessageViewController, Search, notification,
                              companyInfo, login, history, favoriate, profileSettings, playerSettings, tv, request,
                              socialWall, addSocialWall, socialMessage>;

    template<class C>
        requires std::is_constructible_v<Case, C>
    ControllerType(C destination) : m_case(std::move(destination))
    {
    }

    const Case &value() const { return m_case; }
    template<class C>
    const C *as() const
    {
        return std::get_if<C>(&m_case);
    }

private:
    Case m_case;
};

} // namespace lumo

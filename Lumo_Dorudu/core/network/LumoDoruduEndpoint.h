#pragma once

#include "core/enums/Enumerations.h"
#include "core/network/Endpoint.h"

#include <QtCore/QString>

#include <optional>
#include <variant>

namespace lumo {

/// The 45 operations of the content and account API. Each nested struct is one
/// operation carrying its values; a LumoDoruduEndpoint is made from any of them:
///
///     NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{42}, ...);
///
/// path(), method() and parameters() are computed afresh on each read; the
/// "lang" items follow LanguageManager, "dev_id" the device's vendor identifier.
/// (`register_` stands for the registration operation, `register` being reserved in C++.)
class LumoDoruduEndpoint final : public Endpoint {
public:
    struct tag_category { TypeOfSeeAll tag; Tag_Category_Filter filter; qint64 pageNumber; QString tagValue; };
    struct search { QString keyword; Tag_Category_Filter filter; qint64 pageNumber; };
    struct notification { qint64 pageNumber; };
    struct request { qint64 pageNumber; };
    struct myRequests { qint64 pageNumber; };
    struct fetchMovie { qint64 movieId; };
    struct fetchSimilarMovie { qint64 movieId; };
    struct fetchMoviesByActorName { QString actorName; qint64 pageNumber; };
    struct fetchMoviesByGenres { QString genreName; Tag_Category_Filter filter; qint64 pageNumber; };
    struct fetchCommentsByMovieId { qint64 movieId; qint64 pageNumber; };
    struct addCommentOnMovie { qint64 movieId; QString message; };
    /// `password` is already the digest chain of the typed password.
    struct login { QString phone; QString password; };
    /// `password` is already the digest chain of the typed password.
    struct register_ { QString name; QString phone; QString email; QString password; };
    struct forgetPassword { QString phone; };
    struct history { qint64 pageNumber; };
    struct favoriate { qint64 pageNumber; };
    struct socialProfile { qint64 userId; qint64 pageNumber; };
    struct addRequest { QString imdb; QString details; };
    struct addMovieToFavorite { qint64 movieId; };
    struct removeMovieFromFavorite { qint64 movieId; };
    /// `password` is the typed one: it is digested here unless empty.
    struct updateUserInfo {
        QString address; QString facebook; QString twitter; QString instagram; QString birthday;
        qint64 gender; QString nickName; QString password; QString email; QString about;
    };
    struct addRequestReplay { qint64 requestId; QString replyBody; };
    struct fetchMovieQualites { qint64 id; std::optional<qint64> seasonId; std::optional<QString> key; };
    struct reportMovie { qint64 movieId; qint64 reasonId; QString description; };
    struct SendFCMToken { QString token; };
    struct updateToken { QString oldToken; QString newToken; };
    struct getAllSocial { qint64 pageNumber; };
    struct addSocialLike { qint64 socialId; qint64 isLike; };
    struct addSocialComment { qint64 sc_social_id; QString commentBody; };
    struct reportOnSocialWallPost { qint64 socialPostId; };
    struct deleteSocial { qint64 socialId; };
    struct checkApplicationUpdate { QString platform; QString version; };
    struct followUser { FollowingAction action; qint64 userId; };
    struct myMessages { qint64 pageNumber; };
    struct getSingleMessage { qint64 messageFromId; qint64 pageNumber; };
    struct sendMessage { qint64 messageToId; QString messageBody; };
    struct check {};
    struct slider {};
    struct section {};
    struct movies {};
    struct series {};
    struct myInfo {};
    struct fetchReportReason {};
    struct fetchTV {};
    struct getMovieTitles {};

    /// Cases in catalogue order; the index is the case's tag.
    using Case = std::variant<tag_category, search, notification, request, myRequests, fetchMovie, fetchSimilarMovie,
                              fetchMoviesByActorName, fetchMoviesByGenres, fetchCommentsByMovieId, addCommentOnMovie,
                              login, register_, forgetPassword, history, favoriate, socialProfile, addRequest,
                              addMovieToFavorite, removeMovieFromFavorite, updateUserInfo, addRequestReplay,
                              fetchMovieQualites, reportMovie, SendFCMToken, updateToken, getAllSocial, addSocialLike,
                              addSocialComment, reportOnSocialWallPost, deleteSocial, checkApplicationUpdate,
                              followUser, myMessages, getSingleMessage, sendMessage, check, slider, section, movies,
                              series, myInfo, fetchReportReason, fetchTV, getMovieTitles>;

    template <class C>
        requires std::is_constructible_v<Case, C>
    LumoDoruduEndpoint(C value) : m_case(std::move(value)) {}

    /// The case's place in the catalogue (0..44).
    int tag() const { return int(m_case.index()); }
    const Case &value() const { return m_case; }

    QString path() const override;
    QString method() const override;
    QList<QueryItem> parameters() const override;
    /// A tag value is one path segment whatever it holds: its "/" is encoded too, so a tag from
    /// the service cannot climb into another path with "../".
    QByteArray encodedPath() const override;

private:
    Case m_case;
};

} // namespace lumo

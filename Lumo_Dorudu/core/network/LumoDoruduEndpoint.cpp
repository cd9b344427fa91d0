/*
 * Maps each case of the endpoint's variant to its request path, HTTP method and ordered query
 * items for the service's API. path() puts the API prefix before a per-case suffix, except for two
 * cases with fixed paths of their own, and encodedPath() encodes a tag grid's value on its own so
 * its characters cannot add path segments. method() sends a listed set of cases as POST and every
 * other case as GET. parameters() builds the items, reading the language setting, the device
 * identifier or a password digest at the moment it is called.
 */
#include "LumoDoruduEndpoint.h"

#include "core/digest/Digest.h"
#include "core/user/LanguageManager.h"
#include "platform/device/DeviceInfo.h"

namespace lumo {
namespace {

using E = LumoDoruduEndpoint;

// The common beginning of the API paths, and the tag grid's path before its tag value.
constexpr char kApiPrefix[] = "new_system/api/v1/";
// Joined directly after kApiPrefix, so a tag value "x" gives "new_system/api/v1/homeView/x".
constexpr char kTagPrefix[] = "homeView/";

// Merges the lambdas into one visitor: std::visit calls the overload matching the active
// alternative, and a generic lambda, where one is given, catches every case not named.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Lets Overload{...} take its lambda types from the braces.
template <class... F>
Overload(F...) -> Overload<F...>;

// Decimal text of an id, page or count; e.g. 42 gives "42".
QString num(qint64 n) { return QString::number(n); }

QString langValue()
{
    // Every language other than english is sent as "ar".
    return LanguageManager::shared().languageType == LanguageType::english ? QStringLiteral("en") : QStringLiteral("ar");
}

QString vendorIdentifier()
{
    const auto id = DeviceInfo::current().identifierForVendor();
    // With no vendor identifier the "dev_id" item is still sent, as empty text.
    return id ? DeviceInfo::uuidText(*id) : QString();
}

QString suffix(const E::Case &c)
{
    // No generic fallback here, so a case added to Case without a suffix lambda fails to compile;
    // check and getMovieTitles give the empty text, but path() returns its own text for them
    // before calling suffix.
    return std::visit(Overload{
        [](const E::tag_category &v) { return QLatin1String(kTagPrefix) + v.tagValue; },
        [](const E::search &) { return QStringLiteral("search"); },
        [](const E::notification &) { return QStringLiteral("getNotify"); },
        [](const E::request &) { return QStringLiteral("listRequests"); },
        [](const E::myRequests &) { return QStringLiteral("myRequests"); },
        [](const E::fetchMovie &) { return QStringLiteral("getMovie"); },
        [](const E::fetchSimilarMovie &) { return QStringLiteral("getRnd"); },
        [](const E::fetchMoviesByActorName &) { return QStringLiteral("getByActor"); },
        [](const E::fetchMoviesByGenres &) { return QStringLiteral("getByGenres"); },
        [](const E::fetchCommentsByMovieId &) { return QStringLiteral("getCommentByMovie"); },
        [](const E::addCommentOnMovie &) { return QStringLiteral("addComment"); },
        [](const E::login &) { return QStringLiteral("login"); },
        [](const E::register_ &) { return QStringLiteral("joinV2"); },
        [](const E::forgetPassword &) { return QStringLiteral("recoveryWthPhone"); },
        [](const E::history &) { return QStringLiteral("myHistoryList"); },
        [](const E::favoriate &) { return QStringLiteral("myFavorites"); },
        [](const E::socialProfile &) { return QStringLiteral("social/profile"); },
        [](const E::addRequest &) { return QStringLiteral("request"); },
        [](const E::addMovieToFavorite &) { return QStringLiteral("addFavorite"); },
        [](const E::removeMovieFromFavorite &) { return QStringLiteral("delFavorite"); },
        [](const E::updateUserInfo &) { return QStringLiteral("updateInfoV2"); },
        [](const E::addRequestReplay &) { return QStringLiteral("reply"); },
        [](const E::fetchMovieQualites &) { return QStringLiteral("getSingle"); },
        [](const E::reportMovie &) { return QStringLiteral("reportMovie"); },
        [](const E::SendFCMToken &) { return QStringLiteral("sendtoken"); },
        [](const E::updateToken &) { return QStringLiteral("updatetoken"); },
        [](const E::getAllSocial &) { return QStringLiteral("listSocials"); },
        [](const E::addSocialLike &) { return QStringLiteral("social/addLike"); },
        [](const E::addSocialComment &) { return QStringLiteral("social/addComment"); },
        [](const E::reportOnSocialWallPost &) { return QStringLiteral("social/reportSocial"); },
        [](const E::deleteSocial &) { return QStringLiteral("social/deleteSocial"); },
        [](const E::checkApplicationUpdate &) { return QStringLiteral("version"); },
        [](const E::followUser &) { return QStringLiteral("social/following_action"); },
        [](const E::myMessages &) { return QStringLiteral("social/getMyMessages"); },
        [](const E::getSingleMessage &) { return QStringLiteral("social/getSingleMessage"); },
        [](const E::sendMessage &) { return QStringLiteral("social/sendMessage"); },
        [](const E::check &) { return QString(); },
        [](const E::slider &) { return QStringLiteral("slider"); },
        [](const E::section &) { return QStringLiteral("home"); },
        [](const E::movies &) { return QStringLiteral("movies"); },
        [](const E::series &) { return QStringLiteral("series"); },
        [](const E::myInfo &) { return QStringLiteral("myInfo"); },
        [](const E::fetchReportReason &) { return QStringLiteral("listReasons"); },
        [](const E::fetchTV &) { return QStringLiteral("tvList"); },
        [](const E::getMovieTitles &) { return QString(); },
    }, c);
}

} // namespace

QString LumoDoruduEndpoint::path() const
{
    // These two skip the API prefix; check's path starts with "/" while the title list's does not.
    if (std::holds_alternative<check>(m_case))
        return QStringLiteral("/check");
    if (std::holds_alternative<getMovieTitles>(m_case))
        return QStringLiteral("data/title.json");
    // E.g. fetchMovie gives "new_system/api/v1/getMovie" and socialProfile
    // "new_system/api/v1/social/profile".
    return QLatin1String(kApiPrefix) + suffix(m_case);
}

QByteArray LumoDoruduEndpoint::encodedPath() const
{
    const auto *tag = std::get_if<tag_category>(&m_case);
    if (!tag)
        return Endpoint::encodedPath();
    // The tag value is encoded with only unreserved characters (letters, digits, "-", ".", "_",
    // "~") kept, so a "/", "?" or "%" inside it becomes %2F, %3F or %25 and the value stays one
    // segment; the fixed prefixes are plain ASCII and go in as they are. Every other case uses the
    // base encoding, where "/" keeps separating segments.
    return QByteArray(kApiPrefix) + kTagPrefix + QUrl::toPercentEncoding(tag->tagValue);
}

QString LumoDoruduEndpoint::method() const
{
    // Only the cases named here are POST; the generic lambda makes every other case GET, so a new
    // case left out of this list goes as GET.
    const bool post = std::visit(Overload{
        [](const notification &) { return true; },
        [](const fetchMoviesByGenres &) { return true; },
        [](const addCommentOnMovie &) { return true; },
        [](const login &) { return true; },
        [](const register_ &) { return true; },
        [](const forgetPassword &) { return true; },
        [](const addRequest &) { return true; },
        [](const addMovieToFavorite &) { return true; },
        [](const removeMovieFromFavorite &) { return true; },
        [](const updateUserInfo &) { return true; },
        [](const addRequestReplay &) { return true; },
        [](const reportMovie &) { return true; },
        [](const SendFCMToken &) { return true; },
        [](const updateToken &) { return true; },
        [](const addSocialLike &) { return true; },
        [](const addSocialComment &) { return true; },
        [](const reportOnSocialWallPost &) { return true; },
        [](const deleteSocial &) { return true; },
        [](const followUser &) { return true; },
        [](const sendMessage &) { return true; },
        [](const auto &) { return false; },
    }, m_case);
    return post ? QStringLiteral("POST") : QStringLiteral("GET");
}

// Items come out in the order written, which becomes the query order; cases with no lambda of
// their own, such as slider, check or movies, fall to the last one and send no items.
QList<QueryItem> LumoDoruduEndpoint::parameters() const
{
    using Q = QList<QueryItem>;
    // Builds one item from a Latin-1 name literal, moving the value text into it.
    auto item = [](const char *name, QString value) { return QueryItem{QString::fromLatin1(name), std::move(value)}; };
    return std::visit(Overload{
        [&](const tag_category &v) {
            // Every filter field is sent even when it is `nothing`, as an empty value, and
            // "sortby" carries sortById; e.g. the default filter on page 2 of a tag list gives
            // sorttype=, sortby=, year=, ... page=2 and type=tag.
            return Q{item("sorttype", rawValue(v.filter.sortType)), item("sortby", rawValue(v.filter.sortById)),
                     item("year", rawValue(v.filter.sortByYear)), item("imdbrate", rawValue(v.filter.sortByImdbRate)),
                     item("views", rawValue(v.filter.sortByViews)), item("genre", rawValue(v.filter.sortByGenre)),
                     item("lastupdate", rawValue(v.filter.sortByLastUpdate)),
                     item("adddate", rawValue(v.filter.sortByAddDate)), item("page", num(v.pageNumber)),
                     item("type", rawValue(v.tag))};
        },
        [&](const search &v) {
            // Search uses the camel-case names "sortBy" and "sortType", unlike the lower-case ones
            // of the tag and genre lists, and sends only the year, genre, id-sort and sort-type
            // fields of its filter.
            return Q{item("keyword", v.keyword), item("year", rawValue(v.filter.sortByYear)),
                     item("genre", rawValue(v.filter.sortByGenre)), item("sortBy", rawValue(v.filter.sortById)),
                     item("sortType", rawValue(v.filter.sortType)), item("page", num(v.pageNumber))};
        },
        [&](const notification &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const request &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const myRequests &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const fetchMovie &v) { return Q{item("id", num(v.movieId))}; },
        [&](const fetchSimilarMovie &v) { return Q{item("id", num(v.movieId))}; },
        [&](const fetchMoviesByActorName &v) { return Q{item("actor", v.actorName), item("page", num(v.pageNumber))}; },
        [&](const fetchMoviesByGenres &v) {
            // The genre list sends the genre name with the year, id-sort and sort-type fields
            // only.
            return Q{item("genre", v.genreName), item("year", rawValue(v.filter.sortByYear)),
                     item("sortby", rawValue(v.filter.sortById)), item("sorttype", rawValue(v.filter.sortType)),
                     item("page", num(v.pageNumber))};
        },
        [&](const fetchCommentsByMovieId &v) {
            return Q{item("movie_id", num(v.movieId)), item("page", num(v.pageNumber))};
        },
        [&](const addCommentOnMovie &v) { return Q{item("movie_id", num(v.movieId)), item("comment", v.message)}; },
        [&](const login &v) { return Q{item("phone", v.phone), item("password", v.password)}; },
        [&](const register_ &v) {
            // The password text goes in as the caller supplied it, after the name, phone and
            // email.
            return Q{item("nicename", v.name), item("phone", v.phone), item("email", v.email),
                     item("password", v.password)};
        },
        [&](const forgetPassword &v) { return Q{item("phone", v.phone)}; },
        [&](const history &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const favoriate &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const socialProfile &v) { return Q{item("id", num(v.userId)), item("page", num(v.pageNumber))}; },
        [&](const addRequest &v) {
            // The title item is always sent empty, and the device's vendor identifier is read when
            // the items are built.
            return Q{item("title", QString()), item("imdb", v.imdb), item("describe", v.details),
                     item("dev_id", vendorIdentifier())};
        },
        [&](const addMovieToFavorite &v) { return Q{item("movie_id", num(v.movieId))}; },
        [&](const removeMovieFromFavorite &v) { return Q{item("movie_id", num(v.movieId))}; },
        [&](const updateUserInfo &v) {
            // An empty password is sent as an empty value, not as the digest of the empty text;
            // the instagram field travels as "ym" and gender as its number.
            return Q{item("address", v.address), item("fb", v.facebook), item("tw", v.twitter),
                     item("ym", v.instagram), item("birthday", v.birthday), item("gender", num(v.gender)),
                     item("nicename", v.nickName),
                     item("password", v.password.isEmpty() ? QString() : passwordDigest(v.password)),
                     item("email", v.email), item("about", v.about)};
        },
        [&](const addRequestReplay &v) {
            return Q{item("request_id", num(v.requestId)), item("reply_body", v.replyBody)};
        },
        [&](const fetchMovieQualites &v) {
            // A missing season or key is still sent, as an empty value, so the query always
            // carries id, season and key.
            return Q{item("id", num(v.id)), item("season", v.seasonId ? num(*v.seasonId) : QString()),
                     item("key", v.key.value_or(QString()))};
        },
        [&](const reportMovie &v) {
            // The language is read from the current setting when the items are built, not when the
            // case was created.
            return Q{item("movie_id", num(v.movieId)), item("reason", num(v.reasonId)),
                     item("description", v.description), item("lang", langValue())};
        },
        [&](const SendFCMToken &v) { return Q{item("fToken", v.token)}; },
        [&](const updateToken &v) { return Q{item("oldToken", v.oldToken), item("newToken", v.newToken)}; },
        [&](const getAllSocial &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const addSocialLike &v) { return Q{item("sl_social_id", num(v.socialId)), item("sl_like", num(v.isLike))}; },
        [&](const addSocialComment &v) {
            return Q{item("sc_social_id", num(v.sc_social_id)), item("sc_body", v.commentBody)};
        },
        [&](const reportOnSocialWallPost &v) { return Q{item("s_id", num(v.socialPostId))}; },
        [&](const deleteSocial &v) { return Q{item("id", num(v.socialId))}; },
        [&](const checkApplicationUpdate &v) { return Q{item("platform", v.platform), item("version", v.version)}; },
        [&](const followUser &v) { return Q{item("action", rawValue(v.action)), item("followed", num(v.userId))}; },
        [&](const myMessages &v) { return Q{item("page", num(v.pageNumber))}; },
        [&](const getSingleMessage &v) {
            // A conversation is paged by the other user's id, while sending a message names the
            // recipient in "message_to".
            return Q{item("message_from", num(v.messageFromId)), item("page", num(v.pageNumber))};
        },
        [&](const sendMessage &v) {
            return Q{item("message_to", num(v.messageToId)), item("message_body", v.messageBody)};
        },
        [&](const fetchReportReason &) { return Q{item("lang", langValue())}; },
        [&](const auto &) { return Q{}; },
    }, m_case);
}

} // namespace lumo

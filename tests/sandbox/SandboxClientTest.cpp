// The application's own API client (NetworkEngine, the endpoint catalogue and the strict reply
// records) driven against a running sandbox: bootstrap, login, every catalogue record, a
// favourite toggle, a comment, error mapping and a ranged media read.
#include "MediaInfoReply.h"
#include "support/sandbox/SandboxProcess.h"

#include "catalogue/CatalogueReplies.h"
#include "core/check/Check.h"
#include "core/digest/Digest.h"
#include "core/network/LumoDoruduEndpoint.h"
#include "core/network/NetworkEngine.h"
#include "core/network/ResponseModel.h"
#include "core/remoteconfig/FirebaseManager.h"
#include "core/upload/UploadManager.h"
#include "core/user/UserManager.h"
#include "platform/net/Http.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/store/DefaultsStore.h"
#include "support/Wait.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <QtGui/QImage>

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

// Reply records of the account and comment screens, written here to the same strict rules
// (every type checked, unknown keys ignored) so that the sandbox's shapes are verified too.
struct LoginReply {
    std::optional<QString> code, message, auth;
    static LoginReply decode(json::Reader &r)
    {
        return {r.optional<QString>("code"), r.optional<QString>("message"), r.optional<QString>("auth")};
    }
};

struct UserInfoReply {
    struct Data {
        std::optional<qint64> id, approved, gender, fontsize, fontopacity, backgroundopacity, windowopacity;
        std::optional<QString> nicename, email, phone, about, address, fb, tw, ym, birthday, regdate, ipaddress,
            lastlogin, color, fontfamily, backgroundcolor, edgestyle, windowcolor, password_expire, user_img;
        static Data decode(json::Reader &r)
        {
            Data d;
            for (auto [field, key] : {std::pair{&d.id, "id"}, {&d.approved, "approved"}, {&d.gender, "gender"},
                                      {&d.fontsize, "fontsize"}, {&d.fontopacity, "fontopacity"},
                                      {&d.backgroundopacity, "backgroundopacity"}, {&d.windowopacity, "windowopacity"}})
                r.read(*field, key);
            for (auto [field, key] :
                 {std::pair{&d.nicename, "nicename"}, {&d.email, "email"}, {&d.phone, "phone"}, {&d.about, "about"},
                  {&d.address, "address"}, {&d.fb, "fb"}, {&d.tw, "tw"}, {&d.ym, "ym"}, {&d.birthday, "birthday"},
                  {&d.regdate, "regdate"}, {&d.ipaddress, "ipaddress"}, {&d.lastlogin, "lastlogin"},
                  {&d.color, "color"}, {&d.fontfamily, "fontfamily"}, {&d.backgroundcolor, "backgroundcolor"},
                  {&d.edgestyle, "edgestyle"}, {&d.windowcolor, "windowcolor"},
                  {&d.password_expire, "password_expire"}, {&d.user_img, "user_img"}})
                r.read(*field, key);
            return d;
        }
    };
    std::optional<QString> code;
    std::optional<Data> data;
    static UserInfoReply decode(json::Reader &r) { return {r.optional<QString>("code"), r.optional<Data>("data")}; }
};

struct CommentPage {
    qint64 current_page = 0;
    std::vector<Movie::MovieComment> data;
    std::optional<QString> next_page_url;
    static CommentPage decode(json::Reader &r)
    {
        CommentPage p;
        p.current_page = r.required<qint64>("current_page");
        p.data = r.required<std::vector<Movie::MovieComment>>("data");
        p.next_page_url = r.optional<QString>("next_page_url");
        return p;
    }
};

struct ResponseAddComment {
    std::optional<QString> code, message;
    std::optional<Movie::MovieComment> comment;
    static ResponseAddComment decode(json::Reader &r)
    {
        return {r.optional<QString>("code"), r.optional<QString>("message"),
                r.optional<Movie::MovieComment>("comment")};
    }
};

class SandboxClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.start()) << sandbox.output().toStdString();
        DefaultsStore::install(&store);
        // Bootstrap as the application does: the remote configuration names the address and the
        // pair, then the server check names the address for good.
        qputenv("LUMO_REMOTE_CONFIG_URL", (sandbox.base() + "remote-config").toUtf8());
        RemoteConfig::shared().reset();
        std::optional<std::optional<NetworkError>> fetched;
        FirebaseManager::shared().fetchRemoteConfig([&](std::optional<NetworkError> error) { fetched = error; });
        ASSERT_TRUE(waitUntil([&] { return fetched.has_value(); }));
        ASSERT_FALSE(fetched->has_value());
        ASSERT_EQ(UserManager::shared().host(), sandbox.base());
        const Check check = ok<Check>(LumoDoruduEndpoint::check{});
        ASSERT_TRUE(check.kesh && check.kesh->data);
        const Check::Kesh::KeshData &data = *check.kesh->data;
        EXPECT_EQ(data.has_watch, true);
        store.setValue("host", data.proto.value_or("") + data.url.value_or("") + "/");
        ASSERT_EQ(UserManager::shared().host(), sandbox.base());
    }

    void TearDown() override
    {
        DefaultsStore::install(nullptr);
        RemoteConfig::shared().reset();
        qunsetenv("LUMO_REMOTE_CONFIG_URL");
    }

    template <class T>
    Result<T> call(const LumoDoruduEndpoint &endpoint)
    {
        std::optional<Result<T>> result;
        NetworkEngine::request<T>(endpoint, [&](Result<T> r) { result.emplace(std::move(r)); });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 20000)) << "no completion";
        if (!result)
            return Result<T>::failure(NetworkError::unknownError);
        return std::move(*result);
    }

    template <class T>
    T ok(const LumoDoruduEndpoint &endpoint)
    {
        Result<T> r = call<T>(endpoint);
        EXPECT_TRUE(r.isSuccess()) << "case " << endpoint.tag() << ": " << rawValue(r.error()).toStdString();
        return r.isSuccess() ? std::move(r).value() : T{};
    }

    void signIn()
    {
        const auto reply = ok<LoginReply>(LumoDoruduEndpoint::login{"07700000001", lumo::passwordDigest("password1")});
        ASSERT_TRUE(reply.auth.has_value());
        store.setValue("auth", *reply.auth);
    }

    SandboxProcess sandbox;
    MemoryDefaultsStore store;
};

TEST_F(SandboxClientTest, LoginGivesATokenThatOpensTheViewersOwnRecords)
{
    // Without a token the viewer's records are refused; the refusal's text is none of the client's own.
    const Result<UserInfoReply> refused = call<UserInfoReply>(LumoDoruduEndpoint::myInfo{});
    ASSERT_FALSE(refused.isSuccess());
    EXPECT_EQ(refused.error(), NetworkError::faieldDecode);

    // A wrong password is turned down the way the service refuses actions: a reply without a token.
    const LoginReply wrong = ok<LoginReply>(LumoDoruduEndpoint::login{"07700000001", lumo::passwordDigest("nope")});
    EXPECT_EQ(wrong.code, "error");
    EXPECT_EQ(wrong.message, "The phone number or the password is wrong.");
    EXPECT_FALSE(wrong.auth.has_value());

    signIn();
    const UserInfoReply me = ok<UserInfoReply>(LumoDoruduEndpoint::myInfo{});
    ASSERT_TRUE(me.data.has_value());
    EXPECT_EQ(me.data->id, 1);
    EXPECT_EQ(me.data->nicename, "sandbox_viewer");
    EXPECT_EQ(me.data->phone, "07700000001");
    EXPECT_TRUE(me.data->user_img.has_value());
}

TEST_F(SandboxClientTest, EveryCatalogueReplyDecodesIntoItsRecord)
{
    signIn();
    const auto slider = ok<SliderReply>(LumoDoruduEndpoint::slider{});
    EXPECT_FALSE(slider.empty());

    const auto home = ok<SectionsReply>(LumoDoruduEndpoint::section{});
    ASSERT_FALSE(home.empty());
    for (const Section &row : home) {
        ASSERT_TRUE(row.tag && row.data && row.data->data);
        EXPECT_FALSE(row.data->data->empty()) << row.title.value_or("").toStdString();
        // "See All" of each row opens a page of the same tag.
        const auto page = ok<TitlePageReply>(LumoDoruduEndpoint::tag_category{TypeOfSeeAll::tag, {}, 1, *row.tag});
        EXPECT_TRUE(page.data && !page.data->empty());
    }

    const auto films = ok<MovieSectionsReply>(LumoDoruduEndpoint::movies{});
    const auto series = ok<SeriesSectionsReply>(LumoDoruduEndpoint::series{});
    ASSERT_FALSE(films.empty());
    ASSERT_FALSE(series.empty());
    Tag_Category_Filter byViews;
    byViews.sortById = Tag_Category_Filter::SortBy::views;
    byViews.sortType = Tag_Category_Filter::SortType::asc;
    const auto category = ok<TitlePageReply>(
        LumoDoruduEndpoint::tag_category{TypeOfSeeAll::category, byViews, 1, QString::number(*films.front().category)});
    ASSERT_TRUE(category.data && category.data->size() >= 2);
    EXPECT_LE(*category.data->at(0).views, *category.data->at(1).views);

    const auto search = ok<TitlePageReply>(LumoDoruduEndpoint::search{"river", {}, 1});
    ASSERT_TRUE(search.data && !search.data->empty());
    const auto genre = ok<TitlePageReply>(LumoDoruduEndpoint::fetchMoviesByGenres{"Drama", {}, 1});
    ASSERT_TRUE(genre.data && !genre.data->empty());

    const qint64 seriesId = *series.front().data->data->front().id;
    const Movie show = ok<Movie>(LumoDoruduEndpoint::fetchMovie{seriesId});
    EXPECT_TRUE(show.isSeriesTitle());
    ASSERT_TRUE(show.seasons && !show.seasons->empty());
    EXPECT_FALSE(show.seasons->front().episodeList().empty());
    const Movie film = ok<Movie>(LumoDoruduEndpoint::fetchMovie{*films.front().data->data->front().id});
    EXPECT_FALSE(film.isSeriesTitle());
    ASSERT_TRUE(film.actors && !film.actors->empty());

    const auto similar = ok<SimilarMoviesReply>(LumoDoruduEndpoint::fetchSimilarMovie{*film.id});
    EXPECT_FALSE(similar.empty());
    const auto actor = ok<Actor>(LumoDoruduEndpoint::fetchMoviesByActorName{*film.actors->front().name, 1});
    ASSERT_TRUE(actor.data);
    EXPECT_TRUE(std::any_of(actor.data->begin(), actor.data->end(), [&](const Movie &m) { return m.id == film.id; }));

    const auto tv = ok<TVReply>(LumoDoruduEndpoint::fetchTV{});
    ASSERT_EQ(tv.size(), 3u);
    EXPECT_TRUE(tv.front().channels && !tv.front().channels->empty());

    ok<Favorite>(LumoDoruduEndpoint::favoriate{1});
    ok<History>(LumoDoruduEndpoint::history{1});
    const auto titles = ok<std::vector<QString>>(LumoDoruduEndpoint::getMovieTitles{});
    EXPECT_GE(titles.size(), 72u);
}

TEST_F(SandboxClientTest, FavouriteToggleShowsInTheTitleAndTheFavouritesPage)
{
    signIn();
    const qint64 id = 17;
    ASSERT_FALSE(ok<Movie>(LumoDoruduEndpoint::fetchMovie{id}).isFavourite());

    EXPECT_EQ(ok<ResponseModel>(LumoDoruduEndpoint::addMovieToFavorite{id}).code, "done");
    EXPECT_TRUE(ok<Movie>(LumoDoruduEndpoint::fetchMovie{id}).isFavourite());
    const Favorite page = ok<Favorite>(LumoDoruduEndpoint::favoriate{1});
    ASSERT_TRUE(page.data);
    EXPECT_TRUE(std::any_of(page.data->begin(), page.data->end(), [&](const Movie &m) { return m.id == id; }));

    EXPECT_EQ(ok<ResponseModel>(LumoDoruduEndpoint::removeMovieFromFavorite{id}).code, "done");
    EXPECT_FALSE(ok<Movie>(LumoDoruduEndpoint::fetchMovie{id}).isFavourite());
}

TEST_F(SandboxClientTest, PlayingATitleAddsItToTheWatchHistory)
{
    signIn();
    const auto before = ok<History>(LumoDoruduEndpoint::history{1});
    EXPECT_TRUE(!before.data || before.data->empty());
    ok<MediaInfoReply>(LumoDoruduEndpoint::fetchMovieQualites{23, std::nullopt, std::nullopt});
    const auto after = ok<History>(LumoDoruduEndpoint::history{1});
    ASSERT_TRUE(after.data && after.data->size() == 1);
    EXPECT_EQ(after.data->front().id, 23);
    EXPECT_EQ(after.data->front().isSeen, 1);
}

TEST_F(SandboxClientTest, CommentIsStoredAndListedFirst)
{
    signIn();
    const auto added = ok<ResponseAddComment>(LumoDoruduEndpoint::addCommentOnMovie{5, "تعليق من الاختبار"});
    ASSERT_TRUE(added.comment.has_value());
    EXPECT_EQ(added.comment->body, "تعليق من الاختبار");
    EXPECT_TRUE(added.comment->writtenAt().has_value());

    const CommentPage page = ok<CommentPage>(LumoDoruduEndpoint::fetchCommentsByMovieId{5, 1});
    ASSERT_FALSE(page.data.empty());
    EXPECT_EQ(page.data.front().id, added.comment->id);
    EXPECT_EQ(page.data.front().user->nicename, "sandbox_viewer");
    EXPECT_EQ(ok<Movie>(LumoDoruduEndpoint::fetchMovie{5}).comments_count, qint64(page.data.size()));
}

TEST_F(SandboxClientTest, PostUploadWithAnImageAppearsOnTheWall)
{
    signIn();
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));

    UploadManager &uploads = UploadManager::shared();
    std::optional<std::optional<lumo::ActionError>> finished;
    double lastFraction = 0;
    uploads.upload(jpeg, QStringLiteral("Posted from the test"), MediaTypeToUpload::image, MediaMimeTypeToUpload::image);
    uploads.completion = [&](double fraction) { lastFraction = fraction; };
    uploads.completionFinishUpload = [&](std::optional<lumo::ActionError> error) { finished = error; };
    ASSERT_TRUE(waitUntil([&] { return finished.has_value(); }, 20000));
    EXPECT_FALSE(finished->has_value()) << (*finished)->text().toStdString();
    EXPECT_DOUBLE_EQ(lastFraction, 1.0);
    uploads.completion = nullptr;
    uploads.completionFinishUpload = nullptr;

    const HttpReply wall = httpGet(sandbox.base() + "new_system/api/v1/listSocials?page=1");
    const QJsonObject post = wall.json().object().value("data").toArray().at(0).toObject();
    EXPECT_EQ(post.value("s_body").toString(), "Posted from the test");
    EXPECT_EQ(post.value("s_type").toString(), "image");
    EXPECT_EQ(post.value("user").toObject().value("id").toInteger(), 1);
    EXPECT_EQ(httpGet(post.value("s_content").toString(), false).body, jpeg);
}

TEST_F(SandboxClientTest, RefusalsReachTheCallerAsTheClientsErrors)
{
    const Result<Movie> missing = call<Movie>(LumoDoruduEndpoint::fetchMovie{999999});
    ASSERT_FALSE(missing.isSuccess());
    EXPECT_EQ(missing.error(), NetworkError::faieldDecode);

    const Result<ResponseModel> taken = call<ResponseModel>(
        LumoDoruduEndpoint::register_{"newcomer", "07700000002", "fresh@lumo.test", lumo::passwordDigest("secret99")});
    ASSERT_FALSE(taken.isSuccess());
    EXPECT_EQ(taken.error(), NetworkError::phoneNumberError);

    const Result<ResponseModel> badEmail = call<ResponseModel>(
        LumoDoruduEndpoint::register_{"newcomer", "07712340000", "fresh-at-lumo", lumo::passwordDigest("secret99")});
    ASSERT_FALSE(badEmail.isSuccess());
    EXPECT_EQ(badEmail.error(), NetworkError::emailInvalid);
}

TEST_F(SandboxClientTest, MediaIsReadInRangesThroughTheApplicationsHttpLayer)
{
    QByteArray content(64 * 1024, '\0');
    for (int k = 0; k < content.size(); ++k)
        content[k] = char((k * 31) % 256);
    ASSERT_TRUE(QDir().mkpath(sandbox.mediaDir() + "/video"));
    QFile file(sandbox.mediaDir() + "/video/video-360p.mp4");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // The address comes from the episode's media information, as the player gets it.
    const auto info = ok<MediaInfoReply>(LumoDoruduEndpoint::fetchMovieQualites{61, std::nullopt, QString("t61s1e2")});
    const auto quality = std::find_if(info.data.begin(), info.data.end(),
                                      [](const MediaInfoReply::Quality &q) { return q.type == "360p"; });
    ASSERT_NE(quality, info.data.end());
    ASSERT_TRUE(quality->url && quality->url->contains("t61s1e2")) << "the season page finds files by the key";
    EXPECT_TRUE(quality->srt && quality->webvtt);
    QNetworkRequest request{QUrl(*quality->url)};
    request.setRawHeader("Range", "bytes=30000-30999");
    std::optional<net::HttpOutcome> outcome;
    net::send(request, "GET", {}, [&](const net::HttpOutcome &o) { outcome = o; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->status, 206);
    EXPECT_EQ(outcome->body, content.mid(30000, 1000));
}

} // namespace

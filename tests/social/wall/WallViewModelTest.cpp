#include "social/wall/SocialWallViewModel.h"

#include "platform/store/DefaultsStore.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::Reply;
using test::ScriptedService;
using test::waitUntil;

SocialWall::SocialWallData post(const char *json)
{
    auto page = json::decode<SocialWall>(QByteArray(R"({"data": [)") + json + "]}");
    EXPECT_TRUE(page && page->data && page->data->size() == 1) << json;
    return page && page->data && !page->data->empty() ? page->data->front() : SocialWall::SocialWallData{};
}

QByteArray commentsOf(int count)
{
    QJsonArray comments;
    for (int i = 0; i < count; ++i)
        comments.append(QJsonObject{{"sc_id", i}});
    return QJsonDocument(QJsonObject{{"comments", comments}}).toJson(QJsonDocument::Compact);
}

TEST(WallPostValues, DerivedFromThePost)
{
    const auto full = SocialWallViewModel::make(post(R"({"s_id": 4, "s_type": "video", "s_content": "https://cdn/v.mp4",
        "s_body": "Hi", "s_liked": 1, "s_likes": 3, "is_mine": 2,
        "user": {"id": 9, "nicename": "Sara", "user_img": "https://cdn/s.png", "profileimg": "other.png"},
        "comments": [{"sc_body": "Nice", "updated_at": "2024-03-01 10:00:00", "user": {"id": 5, "nicename": "Ali",
                      "user_img": "https://cdn/a.png"}}]})"));
    EXPECT_EQ(full->socialId(), 4);
    EXPECT_EQ(full->userId(), 9);
    EXPECT_EQ(full->userName(), "Sara");
    EXPECT_EQ(full->userImage(), "https://cdn/s.png");
    EXPECT_EQ(full->postBody(), "Hi");
    EXPECT_EQ(full->postContent(), "https://cdn/v.mp4");
    EXPECT_TRUE(full->isVideo());
    EXPECT_TRUE(full->isLiked());
    EXPECT_EQ(full->numberOfLikes(), 3);
    EXPECT_TRUE(full->isMine());
    ASSERT_EQ(full->numberOfComments(), 1);
    const auto comment = full->commentViewModel(0);
    EXPECT_EQ(comment.commentBody(), "Nice");
    EXPECT_EQ(comment.userId(), 5);
    EXPECT_EQ(comment.userName(), "Ali");
    EXPECT_EQ(comment.userImage(), "https://cdn/a.png");
    const QDateTime now = QDateTime::fromString("2024-03-01 10:00:30", "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(comment.dateText(now), "30 seconds ago");

    const auto bare = SocialWallViewModel::make(post(R"({"s_type": "Video", "user": null, "is_mine": 0})"));
    EXPECT_EQ(bare->socialId(), 0);
    EXPECT_EQ(bare->userId(), 0);
    EXPECT_EQ(bare->userName(), "");
    EXPECT_EQ(bare->userImage(), "");
    EXPECT_EQ(bare->postBody(), "");
    EXPECT_EQ(bare->postContent(), "");
    EXPECT_FALSE(bare->isVideo()) << "only the exact word marks a video";
    EXPECT_FALSE(bare->isLiked());
    EXPECT_EQ(bare->numberOfLikes(), 0);
    EXPECT_FALSE(bare->isMine());
    EXPECT_EQ(bare->numberOfComments(), 0);
    EXPECT_EQ(bare->numberOfCommentsText(), "0");
}

TEST(WallPostValues, DateTextIsTheAgeOfTheLastChange)
{
    const QDateTime now = QDateTime::fromString("2024-05-12 10:00:00", "yyyy-MM-dd HH:mm:ss");
    struct Case { const char *post; const char *text; };
    const Case cases[] = {
        {R"({"updated_at": "2024-05-12 09:58:00", "created_at": "2020-01-01 00:00:00"})", "2 minutes ago"},
        {R"({"updated_at": "2024-05-11 09:00:00"})", "yesterday"},
        {R"({"updated_at": "2023-05-12T10:00:00Z"})", "just now"},
        {R"({"created_at": "2024-05-01 10:00:00"})", "just now"},
        {R"({"updated_at": "2024-05-12 10:30:00"})", "just now"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SocialWallViewModel(post(c.post)).dateText(now), c.text) << c.post;
}

TEST(WallPostValues, CommentCountTextShowsThousandsWithTwoDecimals)
{
    struct Case { int count; const char *text; };
    const Case cases[] = {{0, "0"}, {1, "1"}, {999, "999"}, {1000, "1.00K"}, {1500, "1.50K"}, {2000, "2.00K"},
                          {12340, "12.34K"}};
    for (const Case &c : cases) {
        const SocialWallViewModel vm(post(commentsOf(c.count).constData()));
        EXPECT_EQ(vm.numberOfCommentsText(), c.text) << c.count;
    }
}

TEST(WallPostValues, LikeStateFollowsTheSentValueAndNeverGoesBelowZero)
{
    struct Case { const char *post; bool liked; bool wasLiked; qint64 likes; };
    const Case cases[] = {
        {R"({"s_likes": 4})", true, false, 5},
        {R"({"s_liked": 1, "s_likes": 4})", false, true, 3},
        {R"({"s_liked": 1, "s_likes": 4})", true, true, 4}, // already so: the count stays
        {R"({"s_liked": 1})", false, true, 0},               // an absent count does not go to -1
        {R"({"s_liked": 1, "s_likes": 0})", false, true, 0},
        {R"({"s_liked": 2, "s_likes": 7})", true, false, 8}, // only 1 means liked
    };
    for (const Case &c : cases) {
        SocialWallViewModel vm(post(c.post));
        EXPECT_EQ(vm.isLiked(), c.wasLiked) << c.post;
        vm.applyLike(c.liked);
        EXPECT_EQ(vm.isLiked(), c.liked) << c.post;
        EXPECT_EQ(vm.data.s_liked, c.liked ? 1 : 0) << c.post;
        EXPECT_EQ(vm.numberOfLikes(), c.likes) << c.post;
    }
}

class WallActions : public ::testing::Test {
protected:
    void SetUp() override { DefaultsStore::standard().setValue(QStringLiteral("host"), api.baseUrl()); }

    ScriptedService api;
};

TEST_F(WallActions, ActionsSendThePostIdAndTakeAnAcceptedReplyAsSuccess)
{
    api.respond({200, R"({"code": "done", "message": "done"})"});
    struct Case { const char *post; const char *path; QList<QPair<QString, QString>> items; };
    const Case likes[] = {
        {R"({"s_id": 4})", "/new_system/api/v1/social/addLike", {{"sl_social_id", "4"}, {"sl_like", "1"}}},
        {R"({"s_id": 4, "s_liked": 0})", "/new_system/api/v1/social/addLike", {{"sl_social_id", "4"}, {"sl_like", "1"}}},
        {R"({"s_id": 4, "s_liked": 2})", "/new_system/api/v1/social/addLike", {{"sl_social_id", "4"}, {"sl_like", "1"}}},
        {R"({"s_id": 4, "s_liked": 1})", "/new_system/api/v1/social/addLike", {{"sl_social_id", "4"}, {"sl_like", "0"}}},
    };
    for (const Case &c : likes) {
        auto vm = SocialWallViewModel::make(post(c.post));
        std::optional<bool> success;
        vm->likePost([&](std::optional<ActionError> error) { success = !error; });
        EXPECT_TRUE(vm->isLikeInFlight());
        ASSERT_TRUE(waitUntil([&] { return success.has_value(); }));
        EXPECT_TRUE(*success) << c.post;
        EXPECT_FALSE(vm->isLikeInFlight());
        EXPECT_EQ(api.last().method, "POST");
        EXPECT_EQ(api.last().path, c.path);
        EXPECT_EQ(api.last().query.queryItems(), c.items) << c.post;
        EXPECT_EQ(vm->numberOfLikes(), 0) << "the caller updates the post";
    }

    auto unnumbered = SocialWallViewModel::make(post(R"({"s_body": "no id"})"));
    std::optional<bool> reported;
    unnumbered->reportPost([&](std::optional<ActionError> error) { reported = !error; });
    ASSERT_TRUE(waitUntil([&] { return reported.has_value(); }));
    EXPECT_TRUE(*reported);
    EXPECT_EQ(api.last().path, "/new_system/api/v1/social/reportSocial");
    EXPECT_EQ(api.last().query.queryItems(), (QList<QPair<QString, QString>>{{"s_id", "0"}}));

    auto own = SocialWallViewModel::make(post(R"({"s_id": 31})"));
    bool deleted = false;
    std::optional<ActionError> deleteError = ActionError{};
    own->deletePost([&](std::optional<ActionError> error) { deleted = true, deleteError = error; });
    ASSERT_TRUE(waitUntil([&] { return deleted; }));
    EXPECT_FALSE(deleteError) << "an accepted reply is a success";
    EXPECT_EQ(api.last().path, "/new_system/api/v1/social/deleteSocial");
    EXPECT_EQ(api.last().query.queryItems(), (QList<QPair<QString, QString>>{{"id", "31"}}));
}

TEST_F(WallActions, FailuresReachTheCallerAsErrors)
{
    api.on("/new_system/api/v1/social/addLike", Reply{422, R"({"message": "All fields are required"})"});
    api.on("/new_system/api/v1/social/reportSocial", Reply{200, "not json"});
    api.on("/new_system/api/v1/social/deleteSocial", Reply{.drop = true});
    auto vm = SocialWallViewModel::make(post(R"({"s_id": 2})"));

    std::optional<std::optional<ActionError>> like, report, removal;
    vm->likePost([&](std::optional<ActionError> e) { like.emplace(e); });
    vm->reportPost([&](std::optional<ActionError> e) { report.emplace(e); });
    vm->deletePost([&](std::optional<ActionError> e) { removal.emplace(e); });
    ASSERT_TRUE(waitUntil([&] { return like && report && removal; }));
    EXPECT_EQ(*like, (ActionError{NetworkError::validation, {}}));
    EXPECT_FALSE(vm->isLikeInFlight());
    EXPECT_EQ(*report, (ActionError{NetworkError::faieldDecode, {}}));
    EXPECT_EQ(*removal, (ActionError{NetworkError::unknownError, {}}));
}

TEST_F(WallActions, ARefusalIsAFailureWithTheServicesMessageWhateverTheStatus)
{
    api.respond({200, R"({"code": "error", "message": "Not today"})"});
    auto vm = SocialWallViewModel::make(post(R"({"s_id": 2, "s_likes": 1})"));
    std::optional<std::optional<ActionError>> like, report, removal;
    vm->likePost([&](std::optional<ActionError> e) { like.emplace(e); });
    vm->reportPost([&](std::optional<ActionError> e) { report.emplace(e); });
    vm->deletePost([&](std::optional<ActionError> e) { removal.emplace(e); });
    ASSERT_TRUE(waitUntil([&] { return like && report && removal; }));
    for (const auto &outcome : {*like, *report, *removal}) {
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->isRefusal());
        EXPECT_EQ(outcome->text(), "Not today");
    }
    EXPECT_FALSE(vm->isLiked());
    EXPECT_EQ(vm->numberOfLikes(), 1);
}

TEST_F(WallActions, ALikeOnItsWayIsKnownToTheInstanceARefreshMakesForTheSamePost)
{
    api.respond({200, R"({"code": "done", "message": "done"})"});
    api.on("/new_system/api/v1/social/addLike", Reply{.status = 200, .body = R"({"code": "done"})", .delayMs = 300});
    auto before = SocialWallViewModel::make(post(R"({"s_id": 7})"));
    auto refreshed = SocialWallViewModel::make(post(R"({"s_id": 7})"));
    auto other = SocialWallViewModel::make(post(R"({"s_id": 8})"));
    bool answered = false;
    before->likePost([&](std::optional<ActionError>) { answered = true; });
    EXPECT_TRUE(refreshed->isLikeInFlight()) << "the refreshed wall's instance of the same post";
    EXPECT_FALSE(other->isLikeInFlight());
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(refreshed->isLikeInFlight());
    EXPECT_FALSE(before->isLikeInFlight());
}

QByteArray pageOfIds(std::initializer_list<int> ids)
{
    QJsonArray data;
    for (int id : ids)
        data.append(QJsonObject{{"s_id", id}, {"s_body", QStringLiteral("post %1").arg(id)}});
    return QJsonDocument(QJsonObject{{"current_page", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
}

TEST_F(WallActions, PagesAppendInReplyOrderAndEmptyOrFailedPagesChangeNothing)
{
    QByteArray next = pageOfIds({1, 2, 3});
    api.on("/new_system/api/v1/listSocials", [&](const test::RecordedRequest &) { return Reply{200, next}; });
    auto list = SocialWallListViewModel::make();
    auto fetch = [&] {
        std::optional<std::optional<NetworkError>> done;
        list->fetchSocialWall([&](std::optional<NetworkError> e) { done.emplace(e); });
        EXPECT_TRUE(waitUntil([&] { return done.has_value(); }));
        return done.value_or(NetworkError::unknownError);
    };
    auto ids = [&] {
        std::vector<qint64> out;
        for (const auto &vm : list->arrayOfScialWallData)
            out.push_back(vm->socialId());
        return out;
    };

    EXPECT_FALSE(fetch());
    EXPECT_EQ(api.last().query.queryItemValue("page"), "1");
    list->pageNumber = 2;
    next = pageOfIds({3, 4});
    EXPECT_FALSE(fetch());
    EXPECT_EQ(api.last().query.queryItemValue("page"), "2");
    EXPECT_EQ(ids(), (std::vector<qint64>{1, 2, 3, 4})) << "a post already listed is not listed again";
    EXPECT_EQ(list->pageNumber, 2) << "the screen advances the page number";
    EXPECT_EQ(list->indexOfPost(3), 2) << "the first post with the id";

    for (const char *empty : {R"({"data": []})", R"({"current_page": 3})"}) {
        next = empty;
        EXPECT_FALSE(fetch()) << empty;
        EXPECT_EQ(ids().size(), 4u) << empty;
        ASSERT_TRUE(list->socialWall) << "the page is kept";
    }
    EXPECT_EQ(list->socialWall->current_page, 3);

    next = R"({"data": [{"s_id": 9}, {"s_likes": "12"}]})";
    EXPECT_EQ(fetch(), NetworkError::faieldDecode) << "one bad post spoils its page";
    EXPECT_EQ(ids().size(), 4u);

    list->reset();
    EXPECT_TRUE(list->arrayOfScialWallData.empty());
    EXPECT_EQ(list->pageNumber, 1);
}

} // namespace
} // namespace lumo

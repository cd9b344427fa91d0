#include "RequestsSandbox.h"

#include "requests/RequestViewModel.h"

#include <QtCore/QJsonArray>
#include <algorithm>
#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

template <class T>
std::optional<T> decoded(const char *text)
{
    return json::decode<T>(QByteArray(text));
}

TEST(RequestRecords, DecodeRules)
{
    auto empty = decoded<Request>("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->data);
    EXPECT_FALSE(decoded<Request>(R"({"data": null})")->data);
    ASSERT_TRUE(decoded<Request>(R"({"data": []})")->data);
    EXPECT_TRUE(decoded<Request>(R"({"data": []})")->data->empty());

    EXPECT_FALSE(decoded<Request>(R"({"data": [{"id": "7"}]})")) << "an id as text fails the page";
    EXPECT_FALSE(decoded<Request>(R"({"data": [{"id": 7, "reply": [{"user": {"is_admin": "1"}}]}]})"))
        << "a wrong type deep inside fails the page";

    auto bare = decoded<Request>(R"({"data": [{"id": 7, "descr": "Please add Dune"}]})");
    ASSERT_TRUE(bare);
    const RequestViewModel row(bare->data->at(0));
    EXPECT_EQ(row.userName(), "");
    EXPECT_FALSE(row.profileImageURL());
    EXPECT_TRUE(row.replies.empty());

    auto added = decoded<AddRequestReplay>(R"({"code": "done", "id": 4, "reply": null})");
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->reply);
}

TEST(RequestRecords, ActionFailsOnlyWhenItsCodeHoldsLowerCaseError)
{
    struct Case { std::optional<QString> code; bool failed; };
    const Case cases[] = {
        {QString("error"), true}, {QString("error_db"), true}, {QString("an_error_here"), true},
        {QString("db_error"), true}, {QString("Error"), false}, {QString("done"), false},
        {QString(""), false}, {std::nullopt, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(requestActionFailed(c.code), c.failed) << c.code.value_or("<absent>").toStdString();
}

TEST(RequestViewModelValues, FirstThreadEntryIsTheRequestItself)
{
    auto page = decoded<Request>(R"({"data": [
        {"id": 3, "descr": "Add the series", "adddate": "2023-05-01 14:03:00", "lastupdate": "2023-05-02 09:00:00",
         "user": {"id": 12, "nicename": "Shno", "user_img": "http://127.0.0.1/p.jpg", "is_admin": 0},
         "reply": [{"reply_id": 1, "reply_body": "On its way", "updated_at": "2023-05-02 09:00:00",
                    "user": {"id": 1, "nicename": "Admin", "is_admin": 1}}]},
        {"id": 4}]})");
    ASSERT_TRUE(page);
    RequestViewModel vm(page->data->at(0));
    EXPECT_EQ(vm.date(), QDateTime(QDate(2023, 5, 1), QTime(14, 3), Qt::LocalTime));
    EXPECT_EQ(vm.profileImageURL()->toString(), "http://127.0.0.1/p.jpg");
    vm.insertRequestAsFirstReplay();
    ASSERT_EQ(vm.replies.size(), 2u);
    const ReplayViewModel first(vm.replies[0]);
    EXPECT_FALSE(first.replay.reply_id);
    EXPECT_EQ(first.replay.reply_user, 12);
    EXPECT_EQ(first.body(), "Add the series");
    EXPECT_EQ(first.userName(), "Shno");
    EXPECT_FALSE(first.isAdmin());
    EXPECT_EQ(first.date(), QDateTime(QDate(2023, 5, 2), QTime(9, 0), Qt::LocalTime));
    EXPECT_TRUE(ReplayViewModel(vm.replies[1]).isAdmin());

    // No author, no dates: the entry has reply_user 0, no writer, and reads as made now.
    RequestViewModel bare(page->data->at(1));
    bare.insertRequestAsFirstReplay();
    ASSERT_EQ(bare.replies.size(), 1u);
    EXPECT_EQ(bare.replies[0].reply_user, 0);
    EXPECT_FALSE(bare.replies[0].user);
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4));
    EXPECT_EQ(ReplayViewModel(bare.replies[0]).date(now), now);
    EXPECT_EQ(bare.date(now), now);
}

class RequestListSandboxTest : public test::RequestsSandbox<> {
protected:
    std::optional<NetworkError> fetch(RequestListViewModel &vm)
    {
        std::optional<std::optional<NetworkError>> outcome;
        vm.fetchRequests([&](std::optional<NetworkError> e) { outcome = e; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(NetworkError::unknownError);
    }
    std::optional<ActionError> add(RequestListViewModel &vm, const QString &imdb, const QString &details)
    {
        std::optional<std::optional<ActionError>> outcome;
        vm.addRequest(imdb, details, [&](std::optional<ActionError> e) { outcome = e; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(ActionError{});
    }
    QJsonArray log() { return QJsonDocument::fromJson(test::httpGet(sandbox->base() + "control/log", false).body).array(); }
};

TEST_F(RequestListSandboxTest, PublicPagesAppendInOrderAndPastTheEndNothingChanges)
{
    // Enough requests for a second page of ten, newest first.
    signIn();
    auto writer = RequestListViewModel::make(MyRequestType::myRequest);
    for (int k = 0; k < 12; ++k)
        ASSERT_EQ(add(*writer, QStringLiteral("tt%1").arg(k), QStringLiteral("request %1").arg(k)), std::nullopt);

    auto vm = RequestListViewModel::make(MyRequestType::publicRequest);
    ASSERT_EQ(fetch(*vm), std::nullopt);
    ASSERT_EQ(vm->data.size(), 10u);
    EXPECT_TRUE(vm->myRequestsData.empty());
    EXPECT_EQ(log().last().toObject()["query"].toObject()["page"].toString(), "1");
    const std::vector<Request::RequestData> firstPage = vm->data;
    EXPECT_EQ(firstPage.front().descr, "request 11");

    vm->pageNumber = 2;
    ASSERT_EQ(fetch(*vm), std::nullopt);
    EXPECT_EQ(log().last().toObject()["query"].toObject()["page"].toString(), "2");
    ASSERT_GT(vm->data.size(), firstPage.size()) << "page 2 appended";
    for (size_t k = 0; k < firstPage.size(); ++k)
        EXPECT_EQ(vm->data[k].id, firstPage[k].id) << "page 1 kept in place at " << k;
    for (size_t k = 1; k < vm->data.size(); ++k)
        EXPECT_GT(vm->data[k - 1].id.value_or(0), vm->data[k].id.value_or(0)) << "newest first, at " << k;
    vm->pageNumber = 999;
    const size_t loaded = vm->data.size();
    ASSERT_EQ(fetch(*vm), std::nullopt);
    EXPECT_EQ(vm->data.size(), loaded) << "an empty last page appends nothing";
}

TEST_F(RequestListSandboxTest, OwnListNeedsTheViewerAndFillsOnlyItsList)
{
    auto mine = RequestListViewModel::make(MyRequestType::myRequest);
    EXPECT_NE(fetch(*mine), std::nullopt) << "no login: the service refuses";
    signIn();
    ASSERT_EQ(add(*mine, "tt0111161", "Please add this classic"), std::nullopt);
    ASSERT_EQ(fetch(*mine), std::nullopt);
    EXPECT_TRUE(mine->data.empty());
    ASSERT_FALSE(mine->myRequestsData.empty());
    EXPECT_EQ(mine->myRequestsData.front().descr, "Please add this classic");
    const QJsonObject sent = log()[log().size() - 2].toObject();
    EXPECT_EQ(sent["path"].toString(), "/new_system/api/v1/request");
    EXPECT_EQ(sent["query"].toObject()["imdb"].toString(), "tt0111161");
    EXPECT_EQ(sent["query"].toObject()["title"].toString(), "");
}

TEST_F(RequestListSandboxTest, RefusedOrFailedAddReportsTheError)
{
    signIn();
    auto vm = RequestListViewModel::make(MyRequestType::publicRequest);
    control({{"refuse", QJsonArray{"request"}}, {"refuse_message", "no error in the message matters"}});
    const std::optional<ActionError> refused = add(*vm, "tt1", "x");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isRefusal());
    EXPECT_EQ(refused->text(), "no error in the message matters") << "the service's own words";
    control({{"reset", true}, {"fail", QJsonArray{"request"}}, {"fail_status", 500}});
    EXPECT_NE(add(*vm, "tt1", "x"), std::nullopt);
    EXPECT_TRUE(vm->data.empty());
}

TEST_F(RequestListSandboxTest, ReplyComesBackReadyToAppendOrFailsCleanly)
{
    signIn();
    auto vm = RequestListViewModel::make(MyRequestType::publicRequest);
    ASSERT_EQ(fetch(*vm), std::nullopt);
    const qint64 requestId = vm->data.front().id.value_or(0);
    RequestReplayViewModel replies;
    std::optional<std::pair<std::optional<AddRequestReplay>, std::optional<ActionError>>> outcome;
    replies.sendReplay(requestId, "Thanks!", [&](auto record, auto error) { outcome.emplace(record, error); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->first) << outcome->second.value_or(ActionError{}).text().toStdString();
    ASSERT_TRUE(outcome->first->reply);
    EXPECT_EQ(outcome->first->reply->reply_id, outcome->first->id);
    EXPECT_EQ(outcome->first->reply->reply_request_id, requestId);
    EXPECT_EQ(outcome->first->reply->reply_body, "Thanks!");

    control({{"refuse", QJsonArray{"reply"}}});
    outcome.reset();
    replies.sendReplay(requestId, "Again", [&](auto record, auto error) { outcome.emplace(record, error); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->first);
    ASSERT_TRUE(outcome->second);
    EXPECT_EQ(outcome->second->text(), "The service refused this action.");
}

TEST_F(RequestListSandboxTest, ARequestAddedBetweenPagesLeavesEachRowOnceAndNoneMissing)
{
    signIn();
    auto writer = RequestListViewModel::make(MyRequestType::myRequest);
    for (int k = 0; k < 12; ++k)
        ASSERT_EQ(add(*writer, QStringLiteral("tt%1").arg(k), QStringLiteral("request %1").arg(k)), std::nullopt);
    // The list as it stands: its first two pages.
    auto standing = RequestListViewModel::make(MyRequestType::publicRequest);
    ASSERT_EQ(fetch(*standing), std::nullopt);
    standing->pageNumber = 2;
    ASSERT_EQ(fetch(*standing), std::nullopt);
    ASSERT_GT(standing->data.size(), 10u);

    auto vm = RequestListViewModel::make(MyRequestType::publicRequest);
    ASSERT_EQ(fetch(*vm), std::nullopt);
    // Someone adds a request: every later page moves on by one.
    ASSERT_EQ(add(*writer, QStringLiteral("tt99"), QStringLiteral("added meanwhile")), std::nullopt);
    vm->pageNumber = 2;
    ASSERT_EQ(fetch(*vm), std::nullopt);

    // Page 2 now starts with page 1's last request; it is listed once, and the list goes on
    // where the standing list did (its 20th request is now on page 3).
    std::vector<qint64> ids, expected;
    for (const auto &request : vm->data)
        ids.push_back(request.id.value_or(0));
    for (size_t k = 0; k < std::min<size_t>(standing->data.size(), 19); ++k)
        expected.push_back(standing->data[k].id.value_or(0));
    EXPECT_EQ(ids, expected);
}

TEST_F(RequestListSandboxTest, APageOnItsWayWhenTheListStartsOverIsDropped)
{
    signIn();
    auto writer = RequestListViewModel::make(MyRequestType::myRequest);
    for (int k = 0; k < 12; ++k)
        ASSERT_EQ(add(*writer, QStringLiteral("tt%1").arg(k), QStringLiteral("request %1").arg(k)), std::nullopt);
    auto vm = RequestListViewModel::make(MyRequestType::publicRequest);
    ASSERT_EQ(fetch(*vm), std::nullopt);
    const std::vector<Request::RequestData> firstPage = vm->data;

    control({{"slow", QJsonArray{"listRequests"}}, {"slow_ms", 800}});
    bool lateAnswered = false;
    vm->pageNumber = 2;
    vm->fetchRequests([&](std::optional<NetworkError>) { lateAnswered = true; });
    ASSERT_TRUE(waitUntil([&] {
        const QJsonArray entries = log();
        return !entries.isEmpty() && entries.last().toObject()["query"].toObject()["page"].toString() == "2";
    }));
    // The list starts over (a request was added): page 1 again, asked after page 2 and answered
    // after it, as both wait as long.
    vm->resetPageList();
    EXPECT_TRUE(vm->data.empty());
    EXPECT_EQ(vm->pageNumber, 1);
    ASSERT_EQ(fetch(*vm), std::nullopt);
    EXPECT_FALSE(lateAnswered) << "the page of the list before reports to nobody";
    ASSERT_EQ(vm->data.size(), firstPage.size());
    for (size_t k = 0; k < firstPage.size(); ++k)
        EXPECT_EQ(vm->data[k].id, firstPage[k].id) << "page 1 alone, in order, at " << k;
}

} // namespace
} // namespace lumo

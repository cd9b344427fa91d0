/*
 * Tests how notification pages decode, what a NotificationViewModel reads from one card, and how
 * NotificationListViewModel appends pages and counts page numbers. The first tests feed
 * handleNotificationsReply with results built in place, so no service is involved.
 * NotificationPagingTest instead drives loadFirstPage and loadNextPage against a local content
 * service started for each test, and waits up to 20 s for each reply. Stopping and restarting that
 * service shows that a failed page is neither counted nor skipped.
 */
#include "shell/notifications/NotificationListViewModel.h"

#include "shell/support/ShellSandbox.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

// Decodes raw JSON text as a NotificationModel; an empty optional means the page was rejected.
std::optional<NotificationModel> decodePage(const char *json)
{
    return json::decode<NotificationModel>(QByteArray(json));
}

TEST(NotificationModelTest, FieldsOfTheWrongTypeFailTheWholePage)
{
    // A number for notify_id and text for notify_item decode. A field of the wrong type rejects
    // the whole page, not just that card. An empty object decodes, with data absent.
    EXPECT_TRUE(decodePage(R"({"current_page":1,"data":[{"notify_id":3,"notify_item":"42"}],"next_page_url":null})"));
    EXPECT_FALSE(decodePage(R"({"data":[{"notify_id":"3"}]})")) << "id as text";
    EXPECT_FALSE(decodePage(R"({"data":[{"notify_item":42}]})")) << "item as number";
    EXPECT_FALSE(decodePage(R"({"data":[{"notify_data":{"poster":7}}]})")) << "poster as number";
    const auto empty = decodePage("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->data.has_value());
}

TEST(NotificationViewModelTest, MovieIdReadsTheItemAsDecimalDigits)
{
    const struct {
        std::optional<QString> item;
        qint64 id;
    } cases[] = {{QStringLiteral("42"), 42}, {std::nullopt, 0}, {QString(), 0}, {QStringLiteral("4x"), 0},
                 {QStringLiteral("0x1A"), 0}, {QStringLiteral("-3"), -3}};
    for (const auto &c : cases) {
        NotificationModel::NotificationData data;
        data.notify_item = c.item;
        EXPECT_EQ(NotificationViewModel(data).movieId(), c.id) << c.item.value_or("<absent>").toStdString();
    }
}

TEST(NotificationViewModelTest, UnreadableDateMeansNow)
{
    const QDateTime now = QDateTime::currentDateTime();
    NotificationModel::NotificationData data;
    // The "yyyy-MM-dd HH:mm:ss" form parses as local time; a day-first form or an absent date
    // returns the passed-in now.
    data.notify_created = QStringLiteral("2026-01-02 03:04:05");
    EXPECT_EQ(NotificationViewModel(data).createdDate(now), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    data.notify_created = QStringLiteral("02/01/2026 03:04:05");
    EXPECT_EQ(NotificationViewModel(data).createdDate(now), now);
    data.notify_created.reset();
    EXPECT_EQ(NotificationViewModel(data).createdDate(now), now);
}

TEST(NotificationListViewModelTest, EmptyLastPageAppendsNothingButAPageWithANextLinkDoes)
{
    NotificationListViewModel vm;
    // The error starts as unknownError, so the check that follows shows that done ran and reported
    // no error.
    std::optional<NetworkError> error = NetworkError::unknownError;
    auto done = [&](std::optional<NetworkError> e) { error = e; };
    NotificationModel one;
    // Two default-built cards with no id, so both are kept.
    one.data = std::vector<NotificationModel::NotificationData>(2);
    vm.handleNotificationsReply(Result<NotificationModel>::success(one), done);
    EXPECT_FALSE(error);
    EXPECT_EQ(vm.data().size(), 2u);

    // A page without data adds nothing, and the two cards stay.
    vm.handleNotificationsReply(Result<NotificationModel>::success(NotificationModel{}), done);
    EXPECT_EQ(vm.data().size(), 2u);

    // A failure hands its error to done and leaves the cards as they were.
    vm.handleNotificationsReply(Result<NotificationModel>::failure(NetworkError::faieldDecode), done);
    EXPECT_EQ(error, NetworkError::faieldDecode);
    EXPECT_EQ(vm.data().size(), 2u);
}

TEST(NotificationListViewModelTest, ANotificationMadeBetweenPagesLeavesEachCardOnceAndNoneMissing)
{
    // Ten a page, newest first; one more was made after page 1 came, so page 2 starts with
    // page 1's last card.
    auto page = [](int newest, int count) {
        NotificationModel model;
        model.data.emplace();
        // page(newest, count) makes ids from newest down to newest-count+1: page(30, 10) is 30..21
        // and page(21, 10) is 21..12, so they share 21.
        for (int id = newest; id > newest - count; --id) {
            NotificationModel::NotificationData data;
            data.notify_id = id;
            data.notify_body = QStringLiteral("notification %1").arg(id);
            model.data->push_back(data);
        }
        // Every page carries a next link.
        model.next_page_url = QStringLiteral("next");
        return model;
    };
    NotificationListViewModel vm;
    auto done = [](std::optional<NetworkError> e) { EXPECT_FALSE(e); };
    vm.handleNotificationsReply(Result<NotificationModel>::success(page(30, 10)), done);
    vm.handleNotificationsReply(Result<NotificationModel>::success(page(21, 10)), done);
    std::vector<qint64> ids;
    for (const auto &n : vm.data())
        ids.push_back(n.notify_id.value_or(0));
    std::vector<qint64> expected;
    // 30 down to 12: 19 ids, with 21 appearing only once.
    for (int id = 30; id >= 12; --id)
        expected.push_back(id);
    EXPECT_EQ(ids, expected) << "each once, in the service's order, none missing";

    // Cards without an id cannot be told apart: all of them are kept.
    NotificationModel unnumbered;
    unnumbered.data = std::vector<NotificationModel::NotificationData>(2);
    vm.handleNotificationsReply(Result<NotificationModel>::success(unnumbered), done);
    // Both cards without an id are added, making 21 in all.
    EXPECT_EQ(vm.data().size(), expected.size() + 2);
}

class NotificationPagingTest : public ::testing::Test {
protected:
    // Each test starts its own local content service; if the start fails, its output is printed.
    void SetUp() override { ASSERT_TRUE(sandbox.start()) << sandbox.process().output().toStdString(); }

    // Calls loadNextPage or loadFirstPage and waits up to 20 s. If done never ran, unknownError is
    // returned, so a timeout counts as a failure, not a success.
    std::optional<NetworkError> load(bool more)
    {
        std::optional<std::optional<NetworkError>> outcome;
        auto done = [&](std::optional<NetworkError> e) { outcome = e; };
        more ? vm.loadNextPage(done) : vm.loadFirstPage(done);
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(NetworkError::unknownError);
    }

    test::ScopedDefaults defaults;
    test::ShellSandbox sandbox;
    NotificationListViewModel vm;
};

TEST_F(NotificationPagingTest, FirstPageThenMorePagesUntilPastTheEnd)
{
    // The first page holds 10 cards and sets the page number to 1.
    ASSERT_FALSE(load(false));
    ASSERT_EQ(vm.data().size(), 10u);
    EXPECT_EQ(vm.pageNumber(), 1);
    // The service lists the newest first; every card of this page has its body and date.
    for (const auto &n : vm.data()) {
        EXPECT_TRUE(n.notify_body.has_value());
        EXPECT_TRUE(n.notify_created.has_value());
    }
    // The front card is the service's newest; it must read as a movie with a positive id, a title
    // and a valid poster address.
    const NotificationViewModel first(vm.data().front());
    EXPECT_EQ(first.type(), "movie");
    EXPECT_GT(first.movieId(), 0);
    EXPECT_FALSE(first.title().isEmpty());
    EXPECT_TRUE(first.posterUrl().isValid());

    ASSERT_FALSE(load(true));
    EXPECT_EQ(vm.data().size(), 20u);
    EXPECT_EQ(vm.pageNumber(), 2);

    // Past the end: the page asked for is empty, nothing is added, and the next attempt asks for
    // the following number again.
    ASSERT_FALSE(load(true));
    EXPECT_EQ(vm.data().size(), 20u);
    // The number still goes up on each empty page: 3, then 4, while the list stays at 20.
    EXPECT_EQ(vm.pageNumber(), 3);
    ASSERT_FALSE(load(true));
    EXPECT_EQ(vm.data().size(), 20u);
    EXPECT_EQ(vm.pageNumber(), 4);
}

TEST_F(NotificationPagingTest, AFailedFurtherPageIsAskedForAgainNotSkipped)
{
    ASSERT_FALSE(load(false));
    ASSERT_EQ(vm.data().size(), 10u);
    const qint64 lastOfFirstPage = *vm.data().back().notify_id;

    // With the service stopped, the next page fails with unknownError.
    sandbox.stop();
    EXPECT_EQ(load(true), NetworkError::unknownError);
    EXPECT_EQ(vm.pageNumber(), 1) << "the failed page must not count as received";
    EXPECT_EQ(vm.data().size(), 10u);

    ASSERT_TRUE(sandbox.restart());
    ASSERT_FALSE(load(true));
    ASSERT_EQ(vm.data().size(), 20u);
    EXPECT_EQ(vm.pageNumber(), 2);
    // The second page follows the first without a gap: no id is repeated and none is missing.
    std::set<qint64> ids;
    for (const auto &n : vm.data())
        ids.insert(*n.notify_id);
    EXPECT_EQ(ids.size(), 20u);
    // Position 10 is page 2's first card; it must differ from page 1's last, so the retried page
    // follows on and does not start over.
    EXPECT_NE(*vm.data()[10].notify_id, lastOfFirstPage);
}

} // namespace
} // namespace lumo

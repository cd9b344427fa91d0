// The room list's further pages against a scripted service: scrolling to the end asks for the
// next page, a failed page is asked for again, and a long latest message makes a taller row.
#include "shell/support/ScriptedScreenFixture.h"

#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "social/messages/SocialMessageViewController.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::Reply;
using test::waitUntil;

// roomsPage builds one compact JSON page of `count` rooms numbered from `first`. Each room's
// sender is 100 plus its number and its name is "user N". Only room 0 carries the long message
// that wraps, and the others say "Hi". The day of max_created_at is 10 to 19 because i % 10 adds a
// single digit. next_page_url is a string when `more` is set and null otherwise, so roomsPage(15,
// 3, false) gives users 15 to 17 and ends the list.
QByteArray roomsPage(int first, int count, bool more)
{
    QJsonArray rooms;
    for (int i = first; i < first + count; ++i)
        rooms.append(QJsonObject{{"message_from", 100 + i},
                                 {"nicename", QStringLiteral("user %1").arg(i)},
                                 {"message_body", i == 0 ? QStringLiteral("A long latest message that needs several lines "
                                                                          "in the row, more than one line at the least.")
                                                         : QStringLiteral("Hi")},
                                 {"max_created_at", QStringLiteral("2026-12-1%1").arg(i % 10)}});
    QJsonObject page{{"current_page", 1}, {"data", rooms}};
    page.insert("next_page_url", more ? QJsonValue(QStringLiteral("next")) : QJsonValue());
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

class RoomsPagingTest : public test::ScriptedScreenFixture {
protected:
    // Gives the page query value of each getMyMessages request in the order asked, repeats kept,
    // so a page asked twice shows twice, as in {"1", "2", "2"}.
    QStringList pagesAsked() const { return pagesAskedAt(QLatin1String("getMyMessages")); }
};

TEST_F(RoomsPagingTest, ScrollingToTheEndBringsTheNextPageAndAFailedPageIsAskedAgain)
{
    // Counts the answers to every page other than 1. The first of them is a 500, and each later
    // one is the last three rooms.
    int page2Answers = 0;
    api.on(QStringLiteral("/new_system/api/v1/social/getMyMessages"), [&](const auto &r) {
        if (r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("1"))
            return Reply{200, roomsPage(0, 15, true)};
        // The second page fails once, then comes.
        return ++page2Answers == 1 ? Reply{500, "{}"} : Reply{200, roomsPage(15, 3, false)};
    });
    opener->navigate(ControllerType::socialMessage{});
    auto *screen = dynamic_cast<SocialMessageViewController *>(nav->topViewController());
    ASSERT_NE(screen, nullptr);
    settle();
    ui::TableView *table = screen->tableView();
    // Each room is a section of its own, as the later {section, 0} lookups show, so 15 sections
    // means page 1 is fully listed.
    ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 15; }, 20000));
    settle();

    // A long latest message gives a taller row than a short one.
    EXPECT_GT(table->rectForRow({0, 0}).height(), table->rectForRow({1, 0}).height());

    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialMessageTableView")));
    // Waiting for the failed answer and for the view model to stop loading makes the checks below
    // see the state after the failure. The list stays at 15 and the footer is back to Idle rather
    // than ending the list, so a second scroll may ask again.
    ASSERT_TRUE(waitUntil([&] { return page2Answers == 1 && !screen->socialMessageListViewModel().isLoading(); }, 20000));
    settle();
    EXPECT_EQ(table->numberOfSections(), 15);
    ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(table);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->state(), ui::LoadMoreFooter::State::Idle);

    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialMessageTableView")));
    // 18 is 15 from page 1 plus the 3 rooms of roomsPage(15, 3, false).
    ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 18; }, 20000));
    // Page 2 appears twice, once for the 500 and once for the answer that came.
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2", "2"}));
    settle();
    // The last row is brought into view before its cell is read.
    table->scrollToRow({17, 0}, ui::ScrollPosition::Bottom, false);
    auto *last = qobject_cast<SocialMessageCell *>(table->cellForRow({17, 0}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->nickNameLabel->text(), QStringLiteral("user 17"));

    // The last page named no next one: the end of the list asks nothing more.
    tester.scrollToEnd(QStringLiteral("socialMessageTableView"));
    settle();
    // The second page came with a null next_page_url, so the count stays at three.
    EXPECT_EQ(pagesAsked().size(), 3);
}

TEST_F(RoomsPagingTest, ANewRoomWhileTheViewerPagesLeavesEachRoomOnceAndNoneMissing)
{
    // Someone new wrote after page 1 came: every room moved down by one, so page 2 starts with
    // page 1's last room (user 14).
    api.on(QStringLiteral("/new_system/api/v1/social/getMyMessages"), [&](const auto &r) {
        if (r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("1"))
            return Reply{200, roomsPage(0, 15, true)};
        // Page 2 gives users 14 to 18, so user 14 comes a second time.
        return Reply{200, roomsPage(14, 5, false)};
    });
    opener->navigate(ControllerType::socialMessage{});
    auto *screen = dynamic_cast<SocialMessageViewController *>(nav->topViewController());
    ASSERT_NE(screen, nullptr);
    settle();
    ui::TableView *table = screen->tableView();
    ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 15; }, 20000));
    settle();
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialMessageTableView")));
    ASSERT_TRUE(waitUntil([&] { return pagesAsked().size() == 2 && !screen->socialMessageListViewModel().isLoading(); },
                          20000));
    settle();
    // 19 is 15 plus 5 minus the repeated user 14.
    EXPECT_EQ(table->numberOfSections(), 19);
    QStringList names;
    // Each row is scrolled into view and its name read, so the whole list is compared in order
    // against users 0 to 18.
    for (int section = 0; section < table->numberOfSections(); ++section) {
        table->scrollToRow({section, 0}, ui::ScrollPosition::Bottom, false);
        auto *row = qobject_cast<SocialMessageCell *>(table->cellForRow({section, 0}));
        ASSERT_NE(row, nullptr) << section;
        names << row->nickNameLabel->text();
    }
    QStringList expected;
    for (int i = 0; i < 19; ++i)
        expected << QStringLiteral("user %1").arg(i);
    EXPECT_EQ(names, expected) << "each room once, in the service's order, none missing";
}

TEST_F(RoomsPagingTest, ScrollingBeforeTheFirstPageHasArrivedLeavesTheListFreeToPage)
{
    api.on(QStringLiteral("/new_system/api/v1/social/getMyMessages"), [&](const auto &r) {
        if (r.query.queryItemValue(QStringLiteral("page")) != QLatin1String("1"))
            return Reply{200, roomsPage(15, 3, false)};
        Reply first{200, roomsPage(0, 15, true)};
        // The first page is held back a second, so the scroll below reaches the end of a
        // still-empty list.
        first.delayMs = 1000;
        return first;
    });
    opener->navigate(ControllerType::socialMessage{});
    auto *screen = dynamic_cast<SocialMessageViewController *>(nav->topViewController());
    ASSERT_NE(screen, nullptr);
    settle();
    // Page 1 is asked but not yet answered here.
    ASSERT_TRUE(waitUntil([&] { return pagesAsked().size() == 1; }, 20000));
    // The list is still empty: its end is right there.
    tester.scrollToEnd(QStringLiteral("socialMessageTableView"));
    ui::TableView *table = screen->tableView();
    ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 15; }, 20000));
    settle();
    // The scroll on the empty list asked for no page 2.
    EXPECT_EQ(pagesAsked(), QStringList{"1"});
    ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(table);
    ASSERT_NE(footer, nullptr);
    // The early scroll must not leave the footer in its ended state. Idle lets the next scroll
    // still ask for page 2.
    EXPECT_EQ(footer->state(), ui::LoadMoreFooter::State::Idle) << "not \"no more data\" for good";

    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialMessageTableView")));
    ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 18; }, 20000));
    // Only now is page 2 asked, once.
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2"}));
}

} // namespace
} // namespace lumo

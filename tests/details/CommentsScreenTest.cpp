// The comments screen against the local content service: pages, the docked bar or the guest
// notice, adding and refusing, with English and Arabic screenshots.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "details/CommentViewController.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/navigation/ControllerType.h"
#include "support/ui/Alerts.h"

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

constexpr qint64 kTitle = 3;      // three comments in the seed
constexpr qint64 kOtherTitle = 7; // three more

class CommentsScreenTest : public test::DetailsSandbox<test::ScreenFixture> {
protected:
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("LUMO_PROBE_URL");
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    CommentViewController *openComments(qint64 id)
    {
        opener->navigate(ControllerType::comment{id});
        auto *screen = dynamic_cast<CommentViewController *>(nav->topViewController());
        if (!screen)
            return nullptr;
        settle();
        if (!waitUntil([&] { return screen->inputAccessoryView() != nullptr; }, 20000))
            return nullptr;
        settle();
        return screen;
    }

    /// Adds `count` comments to a title through the service, as the signed-in viewer.
    void addComments(qint64 id, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto reply = test::requestAndWait<ResponseAddComment>(
                LumoDoruduEndpoint::addCommentOnMovie{id, QStringLiteral("Comment %1").arg(i)});
            ASSERT_TRUE(reply && reply->isSuccess());
        }
    }
};

TEST_F(CommentsScreenTest, AGuestReadsTheCommentsAndSeesTheNoticeInsteadOfTheBar)
{
    CommentViewController *screen = openComments(kTitle);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->commentsTableView()->numberOfSections(), 3);
    EXPECT_EQ(screen->inputAccessoryView(), screen->unableWriteCommentView());
    EXPECT_TRUE(screen->unableWriteCommentView()->isVisible());
    EXPECT_FALSE(screen->inputBar()->isVisible());
    // The notice sits across the bottom, under the list.
    EXPECT_EQ(screen->unableWriteCommentView()->geometry().bottom(), screen->view()->height() - 1);
    EXPECT_LE(screen->commentsTableView()->geometry().bottom(), screen->unableWriteCommentView()->geometry().top());
}

TEST_F(CommentsScreenTest, PagesComeOldestFirstAndPullingDownBringsTheOlderOnes)
{
    signIn();
    addComments(kTitle, 9); // 12 in all: a page of 10 and a page of 2
    CommentViewController *screen = openComments(kTitle);
    ASSERT_NE(screen, nullptr);
    const CommentListViewModel &vm = screen->commentListViewModel;
    ASSERT_EQ(vm.comments.size(), 10u);
    for (size_t i = 1; i < vm.comments.size(); ++i)
        EXPECT_FALSE(isCommentCreatedBefore(vm.comments[i], vm.comments[i - 1])) << i;
    EXPECT_EQ(screen->inputAccessoryView(), screen->inputBar());

    screen->fetchNextComments();
    ASSERT_TRUE(waitUntil([&] { return vm.comments.size() == 12u; }, 20000));
    settle();
    EXPECT_EQ(vm.pageNumber, 2);
    EXPECT_EQ(screen->commentsTableView()->numberOfSections(), 12);
    // The third page is empty and ends the paging; further pulls ask nothing.
    screen->fetchNextComments();
    ASSERT_TRUE(waitUntil([&] { return !vm.hasMorePages(); }, 20000));
    const qsizetype asked = requestsTo("getCommentByMovie").size();
    screen->fetchNextComments();
    settle();
    EXPECT_EQ(requestsTo("getCommentByMovie").size(), asked);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_comments_en")).isEmpty());
}

TEST_F(CommentsScreenTest, ACommentIsAddedLastAndEmptyTextIsRefused)
{
    signIn();
    // The service keeps what earlier tests added: count from what this screen holds.
    CommentViewController *screen = openComments(kOtherTitle);
    ASSERT_NE(screen, nullptr);
    const int held = screen->commentsTableView()->numberOfSections();
    ui::InputBar *bar = screen->inputBar();
    ASSERT_TRUE(bar->isVisible());

    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("   ")));
    EXPECT_FALSE(bar->sendButton()->isEnabled());
    screen->sendComment(QStringLiteral("   "));
    settle();
    EXPECT_TRUE(requestsTo("addComment").isEmpty());

    bar->clear();
    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("What a film")));
    ASSERT_TRUE(bar->sendButton()->isEnabled());
    ASSERT_TRUE(tester.tap("inputBarSendButton"));
    ASSERT_TRUE(waitUntil([&] { return screen->commentsTableView()->numberOfSections() == held + 1; }, 20000))
        << requestsTo("addComment").join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(screen->commentListViewModel.comments.back().body, QStringLiteral("What a film"));
    EXPECT_TRUE(bar->text().isEmpty());

    // A refused add keeps the text for another try.
    sandbox->stop();
    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("Second thought")));
    ASSERT_TRUE(tester.tap("inputBarSendButton"));
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 30000));
    EXPECT_EQ(bar->text(), QStringLiteral("Second thought"));
    EXPECT_EQ(screen->commentListViewModel.comments.size(), size_t(held + 1));
    ASSERT_TRUE(sandbox->start());
}

TEST_F(CommentsScreenTest, ArabicCommentsAreMirrored)
{
    Localization::shared().setLanguageCode(QStringLiteral("ar"));
    ui::applyInterfaceLanguage(QStringLiteral("ar"));
    ui::applyLanguageDirection(QStringLiteral("ar"));
    signIn();
    CommentViewController *screen = openComments(kTitle);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->view()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(screen->inputBar()->sendButton()->text(), Localization::shared().text("Send"));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_comments_ar")).isEmpty());
}

} // namespace
} // namespace lumo

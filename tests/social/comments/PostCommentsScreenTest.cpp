// The comments of a wall post against the local content service: the post's own comments, the
// docked bar or the guest notice, adding to the shared post, refusing blank text, a failed send,
// the keyboard, with English and Arabic screenshots.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/comments/SocialCommentCell.h"
#include "social/comments/SocialCommentViewController.h"
#include "social/profile/ProfileViewController.h"
#include "support/ui/Alerts.h"
#include "support/ui/DoubleTap.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

constexpr qint64 kPostWithComments = 1; // two comments in the seed

class PostCommentsScreenTest : public test::DetailsSandbox<test::ScreenFixture> {
protected:
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        // Keeps the view model carried in each added-comment notification, so that tests can
        // compare the exact announced instance against the one they hold.
        m_connection = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                        [this](const QString &name, const QVariantMap &info) {
                                            if (name == QLatin1String(kAddedCommentNotification))
                                                announced.push_back(
                                                    info.value(QLatin1String(kAddedCommentObjectKey))
                                                        .value<SocialWallViewModelPtr>());
                                        });
    }
    void TearDown() override
    {
        QObject::disconnect(m_connection);
        // Language, interface language and direction are all set back to English, so the Arabic
        // test does not carry over into later tests.
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    /// The post as the wall's first page carries it.
    SocialWallViewModelPtr post(qint64 id)
    {
        // Requests the wall's first page and builds a new view model from the post with the
        // matching id. It returns null when the request fails, when the page has no data or when
        // no post has that id.
        const auto page = test::requestAndWait<SocialWall>(LumoDoruduEndpoint::getAllSocial{1});
        if (!page || !page->isSuccess() || !page->value().data)
            return nullptr;
        for (const auto &data : *page->value().data)
            if (data.s_id == id)
                return SocialWallViewModel::make(data);
        return nullptr;
    }

    SocialCommentViewController *openComments(const SocialWallViewModelPtr &viewModel)
    {
        opener->navigate(ControllerType::socialComment{viewModel});
        auto *screen = dynamic_cast<SocialCommentViewController *>(nav->topViewController());
        // The settle lets the screen lay out its first rows before it is returned; the result is
        // null when the top screen is not a comment screen.
        settle();
        return screen;
    }

    /// Fetches the post with comments and opens its comments.
    void openPostComments(SocialWallViewModelPtr &viewModel, SocialCommentViewController *&screen)
    {
        // ASSERT inside a void helper leaves only the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        viewModel = post(kPostWithComments);
        ASSERT_NE(viewModel, nullptr);
        screen = openComments(viewModel);
        ASSERT_NE(screen, nullptr);
    }

    /// Types and sends `text` from the bar, and waits until the request has answered.
    bool send(SocialCommentViewController *screen, const QString &text)
    {
        screen->inputBar()->clear();
        if (!tester.type(QStringLiteral("inputBarTextView"), text) || !tester.tap(QStringLiteral("inputBarSendButton")))
            return false;
        // Waits on isSending rather than on the table, so a failed send still returns true once it
        // has answered. False comes back only when typing, tapping or the 20 s wait fails.
        return waitUntil([&] { return !screen->isSending(); }, 20000);
    }

    std::vector<SocialWallViewModelPtr> announced;

private:
    QMetaObject::Connection m_connection;
};

// No signIn here, so the screen is seen as a guest.
TEST_F(PostCommentsScreenTest, AGuestReadsThePostsCommentsWithTheNoticeDockedInsteadOfTheBar)
{
    SocialWallViewModelPtr viewModel;
    SocialCommentViewController *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPostComments(viewModel, screen));
    const int count = viewModel->numberOfComments();
    ASSERT_GE(count, 2);
    // Each comment is its own section holding exactly one row.
    EXPECT_EQ(screen->tableView()->numberOfSections(), count);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 1);
    // For a guest the notice takes the input accessory's place, the bar is hidden, and the table
    // ends above the notice.
    EXPECT_EQ(screen->inputAccessoryView(), screen->unableWriteCommentView());
    EXPECT_TRUE(screen->unableWriteCommentView()->isVisible());
    EXPECT_FALSE(screen->inputBar()->isVisible());
    EXPECT_LE(screen->tableView()->geometry().bottom(), screen->unableWriteCommentView()->geometry().top());
    // The rows show the comments in the post's order, with their authors.
    auto *first = tester.find<SocialCommentCell>(QStringLiteral("socialCommentCell"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->commentLabel->text(), viewModel->commentViewModel(0).commentBody());
    EXPECT_FALSE(first->userNameLabel->text().isEmpty());
    EXPECT_TRUE(requestsTo("addComment").isEmpty());
}

TEST_F(PostCommentsScreenTest, ACommentIsAddedToTheSharedPostAndAnnouncedWhileBlankTextIsNotSent)
{
    signIn();
    SocialWallViewModelPtr viewModel;
    SocialCommentViewController *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPostComments(viewModel, screen));
    const int before = viewModel->numberOfComments();
    ASSERT_EQ(screen->inputAccessoryView(), screen->inputBar());
    ASSERT_TRUE(screen->inputBar()->isVisible());

    // Blank text: the button stays off and a send from elsewhere sends nothing.
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("   ")));
    EXPECT_FALSE(screen->inputBar()->sendButton()->isEnabled());
    // sendComment is called directly with whitespace and with an empty string, past the disabled
    // button, and neither may reach the service.
    screen->sendComment(QStringLiteral(" \n "));
    screen->sendComment(QString());
    settle();
    EXPECT_TRUE(requestsTo("addComment").isEmpty());

    // '+' and '&' in the text check that the body reaches the query and the new row unchanged.
    ASSERT_TRUE(send(screen, QStringLiteral("Agreed + more & more")));
    // The count is read from the test's own view model, so the comment must land in the post
    // object the screen shares, not in a copy of it.
    ASSERT_EQ(viewModel->numberOfComments(), before + 1) << "added to the post the wall holds";
    EXPECT_EQ(viewModel->commentViewModel(before).commentBody(), QStringLiteral("Agreed + more & more"));
    EXPECT_EQ(viewModel->commentViewModel(before).dateText(), QStringLiteral("just now"));
    EXPECT_EQ(lastQueryTo("addComment").value("sc_social_id").toString(), QString::number(kPostWithComments));
    EXPECT_EQ(lastQueryTo("addComment").value("sc_body").toString(), QStringLiteral("Agreed + more & more"));
    settle();
    EXPECT_EQ(screen->tableView()->numberOfSections(), before + 1);
    EXPECT_TRUE(screen->inputBar()->text().isEmpty());
    ASSERT_EQ(announced.size(), 1u);
    // A pointer comparison: the notification must carry the shared post that was changed, so other
    // holders of it see the new comment.
    EXPECT_EQ(announced.front(), viewModel) << "the very instance is announced";
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_comments_en")).isEmpty());
}

TEST_F(PostCommentsScreenTest, AFailedSendIsReportedAndKeepsTheText)
{
    signIn();
    SocialWallViewModelPtr viewModel;
    SocialCommentViewController *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPostComments(viewModel, screen));
    const int before = viewModel->numberOfComments();
    // Makes the sandbox fail social/addComment requests; the 200 only confirms that the control
    // call was accepted.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"social/addComment"}}}).status, 200);
    ASSERT_TRUE(send(screen, QStringLiteral("Lost words?")));
    settle();
    // After a failure the bar keeps the text, the post gains nothing and no notification is
    // posted.
    EXPECT_EQ(screen->inputBar()->text(), QStringLiteral("Lost words?"));
    EXPECT_EQ(viewModel->numberOfComments(), before);
    EXPECT_TRUE(announced.empty());
    const auto alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    test::tapAlertButton(tester, alerts.first(), 0);

    // Pressing send again sends the same text.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{}}}).status, 200);
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    ASSERT_TRUE(waitUntil([&] { return viewModel->numberOfComments() == before + 1; }, 20000));
    EXPECT_EQ(viewModel->commentViewModel(before).commentBody(), QStringLiteral("Lost words?"));
}

TEST_F(PostCommentsScreenTest, SendIsHeldWhileACommentIsOnItsWay)
{
    signIn();
    SocialWallViewModelPtr viewModel;
    SocialCommentViewController *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPostComments(viewModel, screen));
    const int before = viewModel->numberOfComments();
    QPushButton *sendButton = screen->inputBar()->sendButton();
    // Delays the add request by 1000 ms, so the second tap of the double tap lands while the first
    // request is still out.
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"social/addComment"}}, {"slow_ms", 1000}}).status, 200);
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("Only once")));
    test::doubleTap(sendButton);
    // The button is disabled while the first request is pending, which is what keeps the request
    // count at one.
    EXPECT_FALSE(sendButton->isEnabled()) << "Send waits for the comment on its way";
    ASSERT_TRUE(waitUntil([&] { return !screen->isSending(); }, 20000));
    settle();
    EXPECT_EQ(requestsTo("social/addComment").size(), 1);
    EXPECT_EQ(viewModel->numberOfComments(), before + 1);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(PostCommentsScreenTest, ACommentOnAPostWithoutACommentListIsShown)
{
    signIn();
    SocialWallViewModelPtr viewModel = post(kPostWithComments);
    ASSERT_NE(viewModel, nullptr);
    // With the post's comment list removed, the screen starts at zero sections and must still show
    // the first comment once it is added.
    viewModel->data.comments.reset();
    SocialCommentViewController *screen = openComments(viewModel);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    ASSERT_TRUE(send(screen, QStringLiteral("First!")));
    settle();
    ASSERT_EQ(viewModel->numberOfComments(), 1);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(PostCommentsScreenTest, TheKeyboardLiftsTheBarAndACommentersPictureOpensTheirProfile)
{
    signIn();
    SocialWallViewModelPtr viewModel;
    SocialCommentViewController *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPostComments(viewModel, screen));
    const int barBottom = screen->inputBar()->geometry().bottom();
    // A keyboard frame 300 high whose top is at y=544; the expected lift is 320. The bar's bottom
    // moves up by exactly the lift and returns to its old place once the keyboard hides.
    screen->handleShowKeyboard(QRect(0, 544, 390, 300));
    settle();
    EXPECT_EQ(screen->keyboardLift(), 320);
    EXPECT_EQ(screen->inputBar()->geometry().bottom(), barBottom - 320);
    EXPECT_LE(screen->tableView()->geometry().bottom(), screen->inputBar()->geometry().top());
    // Hiding goes through the shared keyboard handler rather than the screen, so the screen must
    // follow that notification to drop the lift to zero.
    HandleKeyboardHeight::shared().handleHideKeyboardWithNotification();
    settle();
    EXPECT_EQ(screen->keyboardLift(), 0);
    EXPECT_EQ(screen->inputBar()->geometry().bottom(), barBottom);

    // The author of the row whose picture is tapped (rows are reused, so ask the row itself).
    QWidget *picture = tester.find(QStringLiteral("commentProfileImageView"));
    ASSERT_NE(picture, nullptr);
    // Walks up from the picture to its cell, because cells are reused and only the cell knows
    // which comment it shows now.
    SocialCommentCell *row = nullptr;
    for (QWidget *w = picture; w && !row; w = w->parentWidget())
        row = qobject_cast<SocialCommentCell *>(w);
    ASSERT_TRUE(row && row->didReceivedComment());
    const qint64 author = row->didReceivedComment()->userId();
    // A positive id, so that the profile check below cannot pass on a default zero.
    ASSERT_GT(author, 0);
    ASSERT_TRUE(tester.tap(QStringLiteral("commentProfileImageView")));
    settle();
    auto *profile = dynamic_cast<ProfileViewController *>(nav->topViewController());
    ASSERT_NE(profile, nullptr);
    // The profile opened must be that of the author of the tapped row.
    EXPECT_EQ(profile->socialProfileViewModel().userId(), author);
}

TEST_F(PostCommentsScreenTest, ArabicCommentsAreMirrored)
{
    // All three language settings are switched to Arabic before signing in and opening the screen;
    // TearDown switches them back.
    Localization::shared().setLanguageCode(QStringLiteral("ar"));
    ui::applyInterfaceLanguage(QStringLiteral("ar"));
    ui::applyLanguageDirection(QStringLiteral("ar"));
    signIn();
    SocialWallViewModelPtr viewModel;
    SocialCommentViewController *screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPostComments(viewModel, screen));
    EXPECT_EQ(screen->view()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(screen->inputBar()->sendButton()->text(), Localization::shared().text("Send"));
    auto *cell = tester.find<SocialCommentCell>(QStringLiteral("socialCommentCell"));
    ASSERT_NE(cell, nullptr);
    // The picture on the right, the bubble to its left.
    EXPECT_GT(cell->profileImageView->geometry().left(), cell->width() / 2);
    EXPECT_LT(cell->bubbleRect().right(), cell->profileImageView->geometry().left());
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_comments_ar")).isEmpty());
}

} // namespace
} // namespace lumo

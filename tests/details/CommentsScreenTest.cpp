// The comments screen against the local content service: pages, the docked bar or the guest
// notice, adding and refusing, with English and Arabic screenshots.
#include "details/support/DetailsScreenSandbox.h"

#include "details/CommentViewController.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/navigation/ControllerType.h"
#include "support/ui/Alerts.h"
#include "support/ui/DoubleTap.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

constexpr qint64 kTitle = 3;      // three comments in the seed
constexpr qint64 kOtherTitle = 7; // three more

class CommentsScreenTest : public test::DetailsScreenSandbox {
protected:
    // Puts the interface back to English and left-to-right before the base teardown, so the Arabic
    // case cannot hand its right-to-left layout and translations to whichever case runs next.
    void TearDown() override
    {
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::DetailsScreenSandbox::TearDown();
    }

    // Pushes the comments screen for `id` from the opener and gives it back once loaded, or null
    // if the top screen is not a comments screen or no bottom view shows up within 20 seconds.
    CommentViewController *openComments(qint64 id)
    {
        opener->navigate(ControllerType::comment{id});
        auto *screen = dynamic_cast<CommentViewController *>(nav->topViewController());
        if (!screen)
            return nullptr;
        settle();
        // The input accessory view is the guest notice or the docked bar, so its arrival marks
        // that the screen has loaded far enough to choose one of them; the second settle lets the
        // rows lay out after that.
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

// No signIn here, so the screen is opened as a guest.
TEST_F(CommentsScreenTest, AGuestReadsTheCommentsAndSeesTheNoticeInsteadOfTheBar)
{
    CommentViewController *screen = openComments(kTitle);
    ASSERT_NE(screen, nullptr);
    // One section per comment: the three seeded comments give three sections.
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
    // Each comment must not have been created before the one above it, so within the page creation
    // order rises from top to bottom.
    for (size_t i = 1; i < vm.comments.size(); ++i)
        EXPECT_FALSE(isCommentCreatedBefore(vm.comments[i], vm.comments[i - 1])) << i;
    // Signed in, the docked bar takes the place the guest sees the notice in.
    EXPECT_EQ(screen->inputAccessoryView(), screen->inputBar());

    // Asks for the next page directly, as a pull down would; it brings the two older comments, for
    // twelve in all.
    screen->fetchNextComments();
    ASSERT_TRUE(waitUntil([&] { return vm.comments.size() == 12u; }, 20000));
    settle();
    EXPECT_EQ(vm.pageNumber, 2);
    EXPECT_EQ(screen->commentsTableView()->numberOfSections(), 12);
    // The third page is empty and ends the paging; further pulls ask nothing.
    screen->fetchNextComments();
    ASSERT_TRUE(waitUntil([&] { return !vm.hasMorePages(); }, 20000));
    // The request count taken here and checked after one more fetch shows that, once paging has
    // ended, a pull sends nothing to the service.
    const qsizetype asked = requestsTo("getCommentByMovie").size();
    screen->fetchNextComments();
    settle();
    EXPECT_EQ(requestsTo("getCommentByMovie").size(), asked);
    // Waits for the photos to load so the screenshot shows them.
    test::waitForPictures(tester);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("details_comments_en")).isEmpty());
}

TEST_F(CommentsScreenTest, TwoQuickPullsOnASlowServiceBringTheOlderPageOnce)
{
    // A title of its own, so comments added by the other cases do not change the counts checked
    // here.
    constexpr qint64 kPulledTitle = 11;
    signIn();
    addComments(kPulledTitle, 11); // at least a page of 10 and one older comment
    CommentViewController *screen = openComments(kPulledTitle);
    ASSERT_NE(screen, nullptr);
    const CommentListViewModel &vm = screen->commentListViewModel;
    ASSERT_EQ(vm.comments.size(), 10u);

    // Delays every comment-page reply by 1.5 s, so the second pull below comes while the first
    // page request is still on its way; status 200 means the sandbox accepted the setting.
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"getCommentByMovie"}}, {"slow_ms", 1500}}).status, 200);
    const qsizetype asked = requestsTo("getCommentByMovie").size();
    // Two scrolls 0.2 s apart, both inside the 1.5 s delay.
    for (int pull = 0; pull < 2; ++pull) {
        ASSERT_TRUE(tester.scroll(QStringLiteral("commentsTableView"), 40));
        settle(0.2);
    }
    ASSERT_TRUE(waitUntil([&] { return vm.comments.size() > 10u; }, 20000));
    settle(0.2);
    EXPECT_EQ(requestsTo("getCommentByMovie").size(), asked + 1) << "the older page is asked once";
    EXPECT_EQ(lastQueryTo("getCommentByMovie").value("page").toString(), "2");
    EXPECT_EQ(vm.pageNumber, 2);
    // Comments without an id count as -1; a set as large as the list means no id shows twice.
    QSet<qint64> ids;
    for (const Movie::MovieComment &comment : vm.comments)
        ids.insert(comment.id.value_or(-1));
    EXPECT_EQ(size_t(ids.size()), vm.comments.size()) << "no comment shows twice";
    EXPECT_EQ(screen->commentsTableView()->numberOfSections(), int(vm.comments.size()));
}

TEST_F(CommentsScreenTest, ACommentAddedBeforePullingForOlderOnesLeavesEveryCommentListedOnce)
{
    // Twelve comments are added: a first page of 10 and kOlder = 2 older ones for the second page.
    constexpr qint64 kShiftedTitle = 28; // no comments in the seed, none from other cases
    constexpr int kOlder = 2;
    signIn();
    addComments(kShiftedTitle, 10 + kOlder);
    CommentViewController *screen = openComments(kShiftedTitle);
    ASSERT_NE(screen, nullptr);
    const CommentListViewModel &vm = screen->commentListViewModel;
    ASSERT_EQ(vm.comments.size(), 10u);

    // The viewer's comment moves the service's pages on by one: the older page now starts with
    // the oldest comment already shown.
    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("Just added")));
    ASSERT_TRUE(tester.tap("inputBarSendButton"));
    // Eleven: the ten loaded comments plus the one just sent, which is added to the list.
    ASSERT_TRUE(waitUntil([&] { return vm.comments.size() == 11u; }, 20000));
    settle();

    screen->fetchNextComments(); // what a pull down asks
    // Waits until page 2 has arrived and nothing is still loading, so the counts below see the
    // finished merge.
    ASSERT_TRUE(waitUntil([&] { return vm.pageNumber == 2 && !vm.pageInFlight; }, 20000));
    settle();
    EXPECT_EQ(lastQueryTo("getCommentByMovie").value("page").toString(), "2");
    QSet<qint64> ids;
    for (const Movie::MovieComment &comment : vm.comments)
        ids.insert(comment.id.value_or(-1));
    // Worked case: the service now holds 13. Its second page of 10 brings back the comment that
    // was the oldest shown, plus the 2 older ones. Listing every comment once therefore means
    // dropping that repeat and keeping 11 + 2 = 13.
    EXPECT_EQ(size_t(ids.size()), vm.comments.size()) << "no comment shows twice";
    EXPECT_EQ(vm.comments.size(), size_t(11 + kOlder)) << "every comment the service holds is listed";
    EXPECT_EQ(screen->commentsTableView()->numberOfSections(), int(vm.comments.size()));
    // The older comments go above, so the viewer's new comment stays the last row.
    EXPECT_EQ(vm.comments.back().body, QStringLiteral("Just added"));
}

TEST_F(CommentsScreenTest, ACommentIsAddedLastAndEmptyTextIsRefused)
{
    signIn();
    // The service keeps what earlier tests added: count from what this screen holds.
    CommentViewController *screen = openComments(kOtherTitle);
    ASSERT_NE(screen, nullptr);
    // A baseline taken from the screen itself, since this title's count depends on what earlier
    // cases added.
    const int held = screen->commentsTableView()->numberOfSections();
    ui::InputBar *bar = screen->inputBar();
    ASSERT_TRUE(bar->isVisible());

    // Text made only of spaces leaves send disabled.
    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("   ")));
    EXPECT_FALSE(bar->sendButton()->isEnabled());
    // Calls the send path directly, around the disabled button, to show that the screen itself
    // refuses blank text and sends no request.
    screen->sendComment(QStringLiteral("   "));
    settle();
    EXPECT_TRUE(requestsTo("addComment").isEmpty());

    // Clears the spaces so the typed text is exactly "What a film".
    bar->clear();
    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("What a film")));
    ASSERT_TRUE(bar->sendButton()->isEnabled());
    ASSERT_TRUE(tester.tap("inputBarSendButton"));
    // On failure this prints the logged addComment requests, to tell a request never sent from one
    // that failed.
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
    // Restarted so that the cases after this one find the service running.
    ASSERT_TRUE(sandbox->start());
}

TEST_F(CommentsScreenTest, SendIsHeldWhileACommentIsOnItsWay)
{
    signIn();
    CommentViewController *screen = openComments(kOtherTitle);
    ASSERT_NE(screen, nullptr);
    const int held = screen->commentsTableView()->numberOfSections();
    ui::InputBar *bar = screen->inputBar();

    // Makes addComment fail after one second, so the double tap below falls inside a request that
    // is still on its way.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"addComment"}}, {"slow", QJsonArray{"addComment"}}, {"slow_ms", 1000}}).status, 200);
    ASSERT_TRUE(tester.type("inputBarTextView", QStringLiteral("Twice?")));
    test::doubleTap(bar->sendButton());
    // Checked right after the double tap: the button is disabled while the request is out.
    EXPECT_FALSE(bar->sendButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    EXPECT_EQ(requestsTo("addComment").size(), 1);
    EXPECT_TRUE(bar->sendButton()->isEnabled());
    EXPECT_EQ(bar->text(), QStringLiteral("Twice?"));
    // Dismisses the error alert through its first button.
    test::tapAlertButton(tester, test::presentedAlerts(window.get()).first(), 0);

    // Reset drops both the fail and slow settings; slow is then set alone so this send succeeds
    // after a delay.
    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"addComment"}}, {"slow_ms", 1000}}).status, 200);
    // The text "Twice?" was kept after the failure, so a double tap sends it again.
    test::doubleTap(bar->sendButton());
    ASSERT_TRUE(waitUntil([&] { return screen->commentsTableView()->numberOfSections() == held + 1; }, 20000));
    settle();
    // The count is expected to be one again, which holds only if the reset also emptied the
    // request log.
    EXPECT_EQ(requestsTo("addComment").size(), 1);
    EXPECT_EQ(screen->commentsTableView()->numberOfSections(), held + 1);
}

TEST_F(CommentsScreenTest, ARowIsAPhotoBesideABubbleOfNameTextAndAge)
{
    CommentViewController *screen = openComments(kTitle);
    ASSERT_NE(screen, nullptr);
    // The newest comment, in view at the bottom.
    const int last = screen->commentsTableView()->numberOfSections() - 1;
    auto *cell = qobject_cast<CommentTableViewCell *>(screen->commentsTableView()->cellForRow({last, 0}));
    ASSERT_NE(cell, nullptr);
    // Photo 30 by 30, 12 in from the leading edge and the top.
    EXPECT_EQ(cell->profileImageView->geometry(), QRect(12, 12, 30, 30));
    // The bubble starts 12 after the photo and 4 below its top, its texts 8 inside it.
    const QRect name = cell->nameLabel->geometry();
    // The name starts at 12 + 30 + 12 + 8 = 62 across and 12 + 4 + 8 = 24 down.
    EXPECT_EQ(name.topLeft(), QPoint(12 + 30 + 12 + 8, 12 + 4 + 8));
    EXPECT_EQ(name.height(), 25);
    const QRect body = cell->bodyLabel->geometry();
    const QRect age = cell->dateLabel->geometry();
    // bottom() + 1 is the lower edge of the name, and each text begins 5 below the one above it.
    EXPECT_EQ(body.top(), name.bottom() + 1 + 5);
    EXPECT_EQ(age.top(), body.bottom() + 1 + 5);
    // The age closes the bubble on its trailing side; the bubble is at most 200 wide.
    EXPECT_EQ(age.right(), name.right());
    // Bubble width is the text span plus 8 of padding on each side: (right + 1 + 8) - (left - 8).
    EXPECT_LE(name.right() + 1 + 8 - (name.left() - 8), 200);
    // The bubble's 8 of padding and 6 more below it must fit within the row.
    EXPECT_LE(age.bottom() + 1 + 8 + 6, cell->height());
    // The bubble is "PrimaryColor" on a clear row.
    const QImage drawn = cell->grab().toImage();
    // The point 4 in from the name's top-left corner lies in the bubble's padding, so it shows the
    // bubble fill and not any text.
    EXPECT_EQ(drawn.pixelColor(name.left() - 4, name.top() + 4), appColor(AppColor::primary));
    // A point 2 from the row's far edge, halfway down, lies outside the bubble and must be fully
    // transparent.
    EXPECT_EQ(drawn.pixelColor(cell->width() - 2, cell->height() / 2).alpha(), 0);
}

/// The columns of `cell`'s picture where `label` drew its text: the first and the last column
/// inside the label whose colour stands out from the card's.
std::pair<int, int> inkColumns(CommentTableViewCell *cell, const QLabel *label)
{
    // The cell is drawn off screen and the label's rectangle is clipped to that picture, so pixel
    // reads stay in range.
    const QImage image = cell->grab().toImage();
    const QRect area = label->geometry() & image.rect();
    // The reference colour comes from 2 rows below the top of the cell, halfway across.
    const QColor card = image.pixelColor(cell->width() / 2, 2);
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue differences from the card add up
            // to more than 90 out of a possible 765.
            if (std::abs(c.red() - card.red()) + std::abs(c.green() - card.green()) + std::abs(c.blue() - card.blue()) > 90) {
                if (first < 0)
                    first = x;
                last = x;
                // The first inked pixel settles this column; scanning moves on to the next column.
                // If no column has ink, both results stay at -1.
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(CommentsScreenTest, ArabicCommentsAreMirroredAndReadFromTheRight)
{
    signIn();
    // Adds a comment in Arabic script, so both scripts appear in the list checked below.
    auto reply = test::requestAndWait<ResponseAddComment>(
        LumoDoruduEndpoint::addCommentOnMovie{kTitle, QStringLiteral("فيلم رائع جدا")});
    ASSERT_TRUE(reply && reply->isSuccess());
    for (const char *language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        const bool arabic = QLatin1String(language) == QLatin1String("ar");
        // The language is set before the screen opens, so the screen is built in that language and
        // layout direction.
        Localization::shared().setLanguageCode(QString::fromLatin1(language));
        ui::applyInterfaceLanguage(QString::fromLatin1(language));
        ui::applyLanguageDirection(QString::fromLatin1(language));
        CommentViewController *screen = openComments(kTitle);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->view()->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        ui::TableView *table = screen->commentsTableView();
        int checked = 0;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            auto *cell = qobject_cast<CommentTableViewCell *>(table->cellForRow({s, 0}));
            // Only rows that exist and are shown can be drawn and measured.
            if (!cell || !cell->isVisible())
                continue;
            SCOPED_TRACE(cell->bodyLabel->text().toStdString());
            ++checked;
            // The picture on the reading side, every text starting next to it, whatever its script.
            const QRect picture = cell->profileImageView->geometry();
            // The photo's centre is in the right half of the row only in Arabic.
            EXPECT_EQ(picture.center().x() > cell->width() / 2, arabic);
            for (const QLabel *label : {static_cast<QLabel *>(cell->nameLabel), static_cast<QLabel *>(cell->bodyLabel),
                                        static_cast<QLabel *>(cell->dateLabel)}) {
                const auto [first, last] = inkColumns(cell, label);
                ASSERT_GE(first, 0) << label->objectName().toStdString();
                if (arabic) {
                    // Right-to-left: the text ends within 4 of the label's right edge and stays to
                    // the left of the photo, whatever its script.
                    EXPECT_GE(last, label->geometry().right() - 4) << label->objectName().toStdString();
                    EXPECT_LT(last, picture.left());
                } else {
                    // Left-to-right: the text starts within 4 of the label's left edge and to the
                    // right of the photo.
                    EXPECT_LE(first, label->geometry().left() + 4) << label->objectName().toStdString();
                    EXPECT_GT(first, picture.right());
                }
            }
        }
        // At least three rows must have been measured, so the loop cannot pass by finding nothing
        // to check.
        EXPECT_GE(checked, 3);
        if (arabic) {
            EXPECT_EQ(screen->inputBar()->sendButton()->text(), Localization::shared().text("Send"));
            test::waitForPictures(tester);
            EXPECT_FALSE(tester.screenshot(QStringLiteral("details_comments_ar")).isEmpty());
        }
        // Returns to the opener so the next language opens a new comments screen.
        nav->popViewController(false);
        settle();
    }
}

} // namespace
} // namespace lumo

// A comment the service answers 200 without the comment it added: on a wall post and on a title
// alike, nothing is added, the text stays in the bar and the viewer is told the same way.
#include "shell/support/ScriptedScreenFixture.h"

#include "details/CommentViewController.h"
#include "platform/ui/components/DockedInputBar.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "social/comments/SocialCommentViewController.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::Reply;
using test::waitUntil;

// The title's comment list comes from the getCommentByMovie reply scripted in SetUp; the wall post
// is built locally in the test.
constexpr qint64 kTitle = 12;
constexpr qint64 kPost = 40;

/// What the viewer is left with after sending one comment.
struct Told {
    QString alertTitle;
    QString alertMessage;
    QString barText;
    // Counts the table's sections, since each comment takes a section of its own.
    int rows = 0;
};

class CommentReplyWithoutCommentTest : public test::ScriptedScreenFixture {
protected:
    void SetUp() override
    {
        test::ScriptedScreenFixture::SetUp();
        // The title's comments: one page with one comment, and nothing older.
        api.on(QStringLiteral("/new_system/api/v1/getCommentByMovie"),
               Reply{200, R"({"current_page":1,"data":[{"id":1,"body":"First","user":{"id":2,"nicename":"layla_h"}}],
                              "next_page_url":null})"});
        // Only added-comment notifications are counted. The connection is kept so that TearDown
        // can cut it; otherwise the global center would go on calling a lambda that holds a
        // destroyed fixture.
        m_connection = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                        [this](const QString &name) {
                                            if (name == QLatin1String(kAddedCommentNotification))
                                                ++announced;
                                        });
    }
    void TearDown() override
    {
        QObject::disconnect(m_connection);
        test::ScriptedScreenFixture::TearDown();
    }

    /// Types `text` into the screen's bar, sends it and waits for what the screen tells.
    Told sendAndRead(ui::InputBar *bar, const std::function<int()> &rows, const QString &text)
    {
        Told told;
        // The bar is emptied first so that the typed text is all it holds, and barText then shows
        // whether the screen kept that text.
        bar->clear();
        // If typing or tapping fails, an empty Told comes back, and the caller's expectations then
        // fail on it.
        if (!tester.type(QStringLiteral("inputBarTextView"), text) || !tester.tap(QStringLiteral("inputBarSendButton")))
            return told;
        // Real time only: the test clock also drives the request's time limit.
        waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000);
        // Once the alert is up, a short settle lets the screen finish updating the bar and the
        // table before they are read.
        settle(0.2);
        const auto alerts = test::presentedAlerts(window.get());
        // An alert is read and dismissed with its first button only when exactly one is shown;
        // with none or several, the title and message stay empty.
        if (alerts.size() == 1) {
            told.alertTitle = alerts.first()->title();
            told.alertMessage = alerts.first()->message();
            test::tapAlertButton(tester, alerts.first(), 0);
        }
        told.barText = bar->text();
        told.rows = rows();
        return told;
    }

    int announced = 0;

private:
    QMetaObject::Connection m_connection;
};

TEST_F(CommentReplyWithoutCommentTest, NothingIsAddedAndTheWallTellsItAsTheTitleDoes)
{
    // Both bodies answer 200 with no usable comment, one without the key and one with it null; the
    // record test shows that both decode with no comment.
    const char *const replies[] = {
        R"({"code":"done"})",
        R"({"code":"done","message":"Added","comment":null})",
    };
    for (const char *body : replies) {
        SCOPED_TRACE(body);
        // The title's endpoint and the wall's answer the same body, so the two screens face the
        // same reply in each pass.
        api.on(QStringLiteral("/new_system/api/v1/addComment"), Reply{200, body});
        api.on(QStringLiteral("/new_system/api/v1/social/addComment"), Reply{200, body});

        opener->navigate(ControllerType::comment{kTitle});
        auto *title = dynamic_cast<CommentViewController *>(nav->topViewController());
        ASSERT_NE(title, nullptr);
        // The test clock is advanced in small steps until the title's single scripted comment
        // shows as one section.
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.05);
            return title->commentsTableView()->numberOfSections() == 1;
        }, 20000));
        settle();
        const Told byTitle = sendAndRead(title->inputBar(), [&] { return title->commentsTableView()->numberOfSections(); },
                                         QStringLiteral("Kept for the title"));
        EXPECT_EQ(byTitle.barText, QStringLiteral("Kept for the title"));
        EXPECT_EQ(byTitle.rows, 1);
        ASSERT_FALSE(byTitle.alertMessage.isEmpty()) << "the title tells the failure";
        // Returning to the root between the screens means each one is opened fresh and becomes the
        // top view controller.
        nav->popToRootViewController(false);
        settle();

        // `comments.emplace()` gives the post an empty but present list, so the wall starts with
        // zero sections and any added row would show.
        SocialWall::SocialWallData data;
        data.s_id = kPost;
        data.comments.emplace();
        auto post = SocialWallViewModel::make(data);
        opener->navigate(ControllerType::socialComment{post});
        auto *wall = dynamic_cast<SocialCommentViewController *>(nav->topViewController());
        ASSERT_NE(wall, nullptr);
        settle();
        const Told byWall = sendAndRead(wall->inputBar(), [&] { return wall->tableView()->numberOfSections(); },
                                        QStringLiteral("Kept for the post"));
        EXPECT_EQ(byWall.barText, QStringLiteral("Kept for the post"));
        EXPECT_EQ(byWall.rows, 0) << "no empty row";
        EXPECT_EQ(post->numberOfComments(), 0);
        // `announced` is never reset, so this checks that neither pass of the loop posted the
        // notification.
        EXPECT_EQ(announced, 0) << "the wall is not told of a comment";
        // The wall must tell the failure with the same title and message as the title screen.
        EXPECT_EQ(byWall.alertTitle, byTitle.alertTitle);
        EXPECT_EQ(byWall.alertMessage, byTitle.alertMessage);
        nav->popToRootViewController(false);
        settle();
    }
    // Two requests: exactly one wall send for each of the two reply bodies.
    EXPECT_EQ(api.count(QStringLiteral("/new_system/api/v1/social/addComment")), 2);
}

} // namespace
} // namespace lumo

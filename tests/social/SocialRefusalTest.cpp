// Every social action turned down by the local content service (its `refuse` switch answers 200
// with {"code": "error", "message": ...}), driven through its screen as a viewer does: the
// service's message shows, nothing changes on screen, and what the viewer typed or picked stays.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "social/comments/SocialCommentViewController.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/composer/PostTextView.h"
#include "social/messages/UserMessageViewController.h"
#include "social/profile/ProfileInfoView.h"
#include "social/profile/ProfileViewController.h"
#include "social/profile/SocialProfileView.h"
#include "social/wall/SocialWallListCell.h"
#include "social/wall/SocialWallViewController.h"
#include "social/SentText.h"
#include "support/ui/Alerts.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace lumo {
namespace {

using test::waitUntil;

// The message the service is told to send with each refusal; the alert and overlay checks compare
// the shown text with it exactly.
constexpr const char *kRefusal = "Not today, says the service.";
// Written as the signed-in user's id in SetUp.
constexpr qint64 kViewer = 1;
// The chat partner opened by the chat cases.
constexpr qint64 kLayla = 2;
constexpr qint64 kKarwan = 3;       // followed by nobody
// The s_id commentIsRefused looks for on the first wall page.
constexpr qint64 kPostWithComments = 1;

/// A signed-in viewer's window over the suite's local content service, with the ways to open the
/// social screens and to read what they show.
class SocialActionScreens : public test::DetailsSandbox<test::ScreenFixture> {
public:
    // The case functions drive the window as a test body does.
    using test::ScreenFixture::nav;
    using test::ScreenFixture::opener;
    using test::ScreenFixture::settle;
    using test::ScreenFixture::tester;
    using test::ScreenFixture::window;

    // The base SetUp must run first, because the sandbox it starts supplies the base URL read on
    // the next line. The hooks installed after it are undone in TearDown.
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
        MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
        // The chooser answers every pick with whatever nextFile holds at call time, so a case sets
        // nextFile before tapping the image button.
        ImagePickerController::setFileChooser([this](QWidget *, const QString &, auto chosen) { chosen(nextFile); });
        // Every posted notification name is recorded, so cases can check that a refused action
        // announced nothing.
        m_connection = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                        [this](const QString &name) { announcements << name; });
        signIn();
        DefaultsStore::standard().setValue(QStringLiteral("id"), kViewer);
        DefaultsStore::standard().setValue(QStringLiteral("userNicName"), QStringLiteral("sandbox_viewer"));
    }
    // Undoes SetUp's hooks before the base TearDown. The connection and the chooser both capture
    // this fixture and must not outlive it.
    void TearDown() override
    {
        QObject::disconnect(m_connection);
        ImagePickerController::setFileChooser({});
        qunsetenv("LUMO_PROBE_URL");
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    // Asks the sandbox to refuse one route with kRefusal. A failed ASSERT here returns only from
    // this helper, but the test still counts as failed.
    void refuse(const char *route)
    {
        ASSERT_EQ(sandbox->control({{"refuse", QJsonArray{route}}, {"refuse_message", kRefusal}}).status, 200);
    }

    /// Waits for the one alert, checks it says the service's words, and closes it; with a name,
    /// the window is kept as a screenshot first.
    void expectRefusalAlert(const QString &screenshot = {})
    {
        // Real time only: the test clock also drives the requests' time limits.
        ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
        // A short settle lets the alert finish presenting before its title and text are read.
        settle(0.2);
        const auto alerts = test::presentedAlerts(window.get());
        // Exactly one: a second alert would mean the refusal was reported twice or something else
        // also failed.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), QStringLiteral("Error"));
        EXPECT_EQ(alerts.first()->message(), QString::fromLatin1(kRefusal));
        if (!screenshot.isEmpty()) {
            EXPECT_FALSE(tester.screenshot(screenshot).isEmpty());
        }
        // Closing the alert with button 0 lets the checks that follow read the screen without it.
        test::tapAlertButton(tester, alerts.first(), 0);
    }

    /// Waits for the screen's error overlay and checks it says the service's words.
    void expectRefusalHud(ParentViewController *screen)
    {
        // hud may not exist until first shown, so it is checked for null before its visibility and
        // indicator are read.
        ASSERT_TRUE(waitUntil([&] {
            return screen->hud && screen->hud->isVisible()
                   && screen->hud->indicator() == ui::ProgressOverlay::Indicator::Error;
        }, 20000));
        EXPECT_EQ(screen->hud->detailText(), QString::fromLatin1(kRefusal));
    }

    // The number of requests the sandbox recorded for the route; the parameterised test expects
    // exactly 1.
    int requestsTo(const QString &route) const
    {
        return int(test::DetailsSandbox<test::ScreenFixture>::requestsTo(route).size());
    }

    // The screens, opened as their openers do.

    SocialWallViewController *openWall()
    {
        // Pushed without animation. The wait advances the test clock 10 ms per poll until the wall
        // shows its first section.
        auto *wall = new SocialWallViewController;
        nav->pushViewController(wall, false);
        settle();
        EXPECT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return wall->tableView()->numberOfSections() > 0;
        }, 20000));
        settle();
        return wall;
    }

    SocialWallListCell *card(SocialWallViewController *wall, int section)
    {
        // Scrolling the row to the top first means a cell exists for it, and layoutIfNeeded
        // creates it before cellForRow is asked. The cast gives null for any other cell type.
        wall->tableView()->scrollToRow({section, 0}, ui::ScrollPosition::Top, false);
        wall->tableView()->layoutIfNeeded();
        return qobject_cast<SocialWallListCell *>(wall->tableView()->cellForRow({section, 0}));
    }

    /// The section of the wall's post with `body`, or -1.
    static int sectionOf(SocialWallViewController *wall, const QString &body)
    {
        // Treats position i in the view model's array as section i, the same index card() scrolls
        // to.
        const auto &posts = wall->viewModel->arrayOfScialWallData;
        for (size_t i = 0; i < posts.size(); ++i)
            if (posts[i]->postBody() == body)
                return int(i);
        return -1;
    }

    /// Chooses the one entry of the card's menu.
    void chooseFromMenu(SocialWallListCell *cell)
    {
        // The menu is found on the window by object name, and its first entry is chosen.
        // deleteIsRefused expects that entry to raise a confirmation alert, and reportIsRefused
        // expects it to send a report.
        QTest::mouseClick(cell->menuButton(), Qt::LeftButton);
        settle(0.5);
        auto *menu = window->findChild<ui::ActionMenu *>(QStringLiteral("wallActionMenu"));
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->button(0), Qt::LeftButton);
        settle(0.5);
    }

    template <class Screen>
    Screen *open(const ControllerType &destination)
    {
        // The cast is made right after navigation and gives null if the top screen is of another
        // type; callers assert it is non-null.
        opener->navigate(destination);
        auto *screen = dynamic_cast<Screen *>(nav->topViewController());
        settle();
        return screen;
    }

    /// Types `text` into the screen's docked bar and taps Send.
    void typeAndSend(const QString &text)
    {
        // Both steps find their widgets by object name, as the docked input bar names them.
        ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), text));
        ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    }

    static QString counter(const QLabel *label)
    {
        // The label text may hold HTML. The document strips the tags and simplified() collapses
        // whitespace, so "<b>0</b>  Followers" reads "0 Followers".
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText().simplified();
    }

    // The path the image chooser hook hands back.
    QString nextFile;
    // Names of all notifications posted since SetUp.
    QStringList announcements;

private:
    QMetaObject::Connection m_connection;
};

/// One action on one route: `act` opens its screen, takes the action as the viewer does, waits
/// for the refusal to show and checks that nothing else changed.
struct RefusedAction {
    const char *name;
    // The test body checks this route got exactly one request; each act function calls refuse on
    // the same route itself.
    const char *route;
    std::function<void(SocialActionScreens &)> act;
};

class SocialRefusalTest : public SocialActionScreens, public ::testing::WithParamInterface<RefusedAction> {};

// The starting state is asserted first, so equal values after the refusal show nothing changed.
// The view model is also checked for neither a like nor a pending one.
void likeIsRefused(SocialActionScreens &t)
{
    SocialWallViewController *wall = t.openWall();
    SocialWallListCell *post = t.card(wall, 0);
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post->likeLabel()->text(), "1 Likes");
    // Refused only after the wall has loaded, so loading the wall itself is untouched.
    t.refuse("social/addLike");
    QTest::mouseClick(post->likeButton(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalAlert());
    // The card is fetched again, so the check reads what the table shows now rather than a cell
    // captured earlier.
    EXPECT_EQ(t.card(wall, 0)->likeLabel()->text(), "1 Likes");
    EXPECT_EQ(t.card(wall, 0)->likeImageName(), "heart");
    EXPECT_FALSE(wall->viewModel->arrayOfScialWallData.front()->isLiked());
    EXPECT_FALSE(wall->viewModel->arrayOfScialWallData.front()->isLikeInFlight());
}

void deleteIsRefused(SocialActionScreens &t)
{
    SocialWallViewController *wall = t.openWall();
    // The section count before the attempt; after the refusal the same count and the same position
    // for the post show nothing was removed.
    const int posts = wall->tableView()->numberOfSections();
    const int own = SocialActionScreens::sectionOf(wall, QStringLiteral("Trailer night"));
    ASSERT_GE(own, 0);
    t.refuse("social/deleteSocial");
    ASSERT_NO_FATAL_FAILURE(t.chooseFromMenu(t.card(wall, own)));
    const auto confirm = test::presentedAlerts(t.window.get());
    ASSERT_EQ(confirm.size(), 1);
    test::tapAlertButton(t.tester, confirm.first(), 0); // "Delete"
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalHud(wall));
    EXPECT_NE(wall->hud->detailText(), "Post deleted successfully");
    EXPECT_EQ(wall->tableView()->numberOfSections(), posts);
    EXPECT_EQ(SocialActionScreens::sectionOf(wall, QStringLiteral("Trailer night")), own);
}

// The first post must not be the viewer's, so its menu entry is the report action, not delete.
void reportIsRefused(SocialActionScreens &t)
{
    SocialWallViewController *wall = t.openWall();
    ASSERT_FALSE(wall->viewModel->arrayOfScialWallData.front()->isMine());
    t.refuse("social/reportSocial");
    ASSERT_NO_FATAL_FAILURE(t.chooseFromMenu(t.card(wall, 0)));
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalHud(wall));
    EXPECT_EQ(t.requestsTo("social/reportSocial"), 1);
}

void commentIsRefused(SocialActionScreens &t)
{
    // The wall page is fetched directly to build the view model that the comment screen is opened
    // with.
    const auto page = test::requestAndWait<SocialWall>(LumoDoruduEndpoint::getAllSocial{1});
    ASSERT_TRUE(page && page->isSuccess() && page->value().data);
    SocialWallViewModelPtr post;
    for (const auto &data : *page->value().data)
        if (data.s_id == kPostWithComments)
            post = SocialWallViewModel::make(data);
    ASSERT_NE(post, nullptr);
    const int comments = post->numberOfComments();
    auto *screen = t.open<SocialCommentViewController>(ControllerType::socialComment{post});
    ASSERT_NE(screen, nullptr);
    t.refuse("social/addComment");
    ASSERT_NO_FATAL_FAILURE(t.typeAndSend(QStringLiteral("Kept words")));
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalAlert(QStringLiteral("social_comment_refused_en")));
    EXPECT_FALSE(screen->isSending());
    EXPECT_EQ(screen->inputBar()->text(), QStringLiteral("Kept words"));
    EXPECT_EQ(post->numberOfComments(), comments);
    // The check treats the comment screen's sections as one per comment, matching the model's
    // count.
    EXPECT_EQ(screen->tableView()->numberOfSections(), comments);
    // The added-comment notification must not be posted for a refused comment.
    EXPECT_FALSE(t.announcements.contains(QString::fromLatin1(kAddedCommentNotification)));
}

void chatMessageIsRefused(SocialActionScreens &t)
{
    auto *chat = t.open<UserMessageViewController>(ControllerType::userMessageViewController{kLayla, QStringLiteral("layla_h")});
    ASSERT_NE(chat, nullptr);
    // Messages are counted only after the first page arrives; counting earlier could read fewer
    // than the screen later shows.
    ASSERT_TRUE(waitUntil([&] { return chat->viewModel.firstPageArrived(); }, 20000));
    t.settle();
    const size_t shown = chat->dataSource().shown().size();
    t.refuse("social/sendMessage");
    ASSERT_NO_FATAL_FAILURE(t.typeAndSend(QStringLiteral("Kept message")));
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalAlert());
    EXPECT_FALSE(chat->isSending());
    EXPECT_EQ(chat->messageInputBar()->text(), QStringLiteral("Kept message"));
    EXPECT_EQ(chat->dataSource().shown().size(), shown) << "not shown as sent";
    // Nothing is queued as a new message for the conversation.
    EXPECT_TRUE(chat->viewModel.newMessagesAdded.empty());
}

void followIsRefused(SocialActionScreens &t)
{
    // kKarwan is followed by nobody, so the counter starts at "0 Followers" and the button offers
    // to follow.
    auto *profile = t.open<ProfileViewController>(ControllerType::socialProfile{kKarwan});
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        t.tester.advance(0.01);
        return profile->profileInfoView()->isVisible();
    }, 20000));
    ProfileInfoView *head = profile->profileInfoView();
    ASSERT_EQ(head->followMeButton()->text(), "Follow me");
    ASSERT_EQ(SocialActionScreens::counter(profile->socialProfileView()->followersLabel()), "0 Followers");
    t.refuse("social/following_action");
    ASSERT_TRUE(t.tester.tap(QStringLiteral("followMeButton")));
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalAlert());
    // The button must be usable again, so the viewer can retry.
    EXPECT_TRUE(head->followMeButton()->isEnabled());
    EXPECT_EQ(head->followMeButton()->text(), "Follow me");
    EXPECT_EQ(SocialActionScreens::counter(profile->socialProfileView()->followersLabel()), "0 Followers");
    EXPECT_FALSE(profile->socialProfileViewModel().socialProfile()->followed());
}

void postIsRefused(SocialActionScreens &t)
{
    // The picked picture is a real 32 by 24 PNG written to a temporary folder, which is removed
    // when the case ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    const QString file = dir.filePath(QStringLiteral("picked.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));

    auto *screen = t.open<AddSocialWallViewController>(ControllerType::addSocialWall{});
    ASSERT_NE(screen, nullptr);
    // QPointer turns null if the composer is destroyed, so the wait can tell it closed apart from
    // the upload ending.
    QPointer<AddSocialWallViewController> alive(screen);
    t.nextFile = file;
    ASSERT_TRUE(t.tester.tap(QStringLiteral("addImagePost")));
    t.settle(0.1);
    ASSERT_TRUE(screen->mediaToBeUpload.has_value());
    const QString picked = screen->mediaToBeUpload->mediaFile;
    ASSERT_TRUE(t.tester.type(QStringLiteral("growingTextField"), QStringLiteral("Kept post")));
    // This route has no "social/" prefix, and the parameter list uses the same string.
    t.refuse("addSocialPost");
    ASSERT_TRUE(t.tester.tap(QStringLiteral("addPostButton")));
    // Read right after the tap, while the upload is under way.
    EXPECT_TRUE(screen->hidesBackButton()) << "the viewer waits on the composer for the upload's end";
    ASSERT_TRUE(waitUntil([&] {
        t.tester.advance(0.05);
        // Advances the test clock 50 ms per poll, for up to 30 seconds.
        return !alive || !alive->isUploading();
    }, 30000));
    ASSERT_TRUE(alive) << "the composer stays";
    ASSERT_NO_FATAL_FAILURE(t.expectRefusalAlert());
    EXPECT_EQ(t.nav->topViewController(), screen);
    EXPECT_FALSE(screen->hidesBackButton());
    EXPECT_EQ(screen->growingTextField()->toPlainText(), QStringLiteral("Kept post"));
    ASSERT_TRUE(screen->mediaToBeUpload.has_value());
    EXPECT_EQ(screen->mediaToBeUpload->mediaFile, picked);
    EXPECT_TRUE(screen->addPostBottomBarView->addPostButton->isEnabled());
    // The update-wall notification must not be posted, so the wall is not asked to reload.
    EXPECT_FALSE(t.announcements.contains(QString::fromLatin1(kUpdateSocialWallNotification))) << "the wall does not reload";
}

TEST_P(SocialRefusalTest, ShowsTheServicesMessageChangesNothingAndKeepsWhatWasTypedOrPicked)
{
    const RefusedAction &action = GetParam();
    ASSERT_NO_FATAL_FAILURE(action.act(*this));
    // The service was asked once, and turned it down.
    EXPECT_EQ(requestsTo(QString::fromLatin1(action.route)), 1) << action.route;
}

// Each route here must match the one its act function refuses, since the test body counts requests
// to it.
INSTANTIATE_TEST_SUITE_P(EverySocialRoute, SocialRefusalTest,
                         ::testing::Values(RefusedAction{"Like", "social/addLike", likeIsRefused},
                                           RefusedAction{"Delete", "social/deleteSocial", deleteIsRefused},
                                           RefusedAction{"Report", "social/reportSocial", reportIsRefused},
                                           RefusedAction{"Comment", "social/addComment", commentIsRefused},
                                           RefusedAction{"ChatMessage", "social/sendMessage", chatMessageIsRefused},
                                           RefusedAction{"Follow", "social/following_action", followIsRefused},
                                           RefusedAction{"Post", "addSocialPost", postIsRefused}),
                         [](const ::testing::TestParamInfo<RefusedAction> &info) { return std::string(info.param.name); });

// For a comment and for a chat message, text one character over kMaxSentTextLength is stopped on
// the device with an alert and kept in the bar. Text of exactly that length is sent, accepted, and
// clears the bar.
TEST_F(SocialActionScreens, ACommentOrChatMessageTooLongForTheAddressIsKeptAndNotSent)
{
    struct Case {
        const char *route;
        // Returns the screen's input bar, or null if the screen could not be reached.
        std::function<ui::InputBar *(SocialActionScreens &)> open;
    };
    const Case cases[] = {
        {"social/addComment",
         [](SocialActionScreens &t) -> ui::InputBar * {
             // The comment case opens the first post on page 1, whatever it is.
             const auto page = test::requestAndWait<SocialWall>(LumoDoruduEndpoint::getAllSocial{1});
             if (!page || !page->isSuccess() || !page->value().data || page->value().data->empty())
                 return nullptr;
             auto *screen = t.open<SocialCommentViewController>(
                 ControllerType::socialComment{SocialWallViewModel::make(page->value().data->front())});
             return screen ? screen->inputBar() : nullptr;
         }},
        {"social/sendMessage",
         [](SocialActionScreens &t) -> ui::InputBar * {
             auto *chat = t.open<UserMessageViewController>(
                 ControllerType::userMessageViewController{kLayla, QStringLiteral("layla_h")});
             if (!chat || !waitUntil([&] { return chat->viewModel.firstPageArrived(); }, 20000))
                 return nullptr;
             t.settle();
             return chat->messageInputBar();
         }},
    };
    // Arabic takes six address characters a letter: 2,000 of them were answered 414.
    const QString tooLong(kMaxSentTextLength + 1, QChar(0x0639));
    const QString longest(kMaxSentTextLength, QChar(0x0639));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        ui::InputBar *bar = c.open(*this);
        ASSERT_NE(bar, nullptr);
        bar->setText(tooLong);
        ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
        settle(0.2);
        const auto alerts = test::presentedAlerts(window.get());
        ASSERT_EQ(alerts.size(), 1);
        // The alert text is compared literally, so it must match the wording and number the app
        // shows for the limit.
        EXPECT_EQ(alerts.first()->message(), "The text is too long: at most 800 characters");
        test::tapAlertButton(tester, alerts.first(), 0);
        EXPECT_EQ(bar->text(), tooLong) << "kept, to be shortened";
        // No request at all shows the length check runs before anything is sent.
        EXPECT_EQ(requestsTo(QString::fromLatin1(c.route)), 0);

        // At the limit it goes, and the service takes it.
        bar->setText(longest);
        ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
        // The bar empties once the service accepts the text. On a timeout, the failure message
        // carries the first alert's text if one is up.
        ASSERT_TRUE(waitUntil([&] { return bar->text().isEmpty(); }, 20000))
            << (test::presentedAlerts(window.get()).isEmpty() ? std::string()
                                                              : test::presentedAlerts(window.get()).first()->message().toStdString());
        EXPECT_EQ(requestsTo(QString::fromLatin1(c.route)), 1);
        // Back to the root, so the next case opens its screen from the same place.
        nav->popToRootViewController(false);
        settle();
    }
}

} // namespace
} // namespace lumo

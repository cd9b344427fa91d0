// The social wall driven by a viewer against the local content service: pages, likes, the post
// menu's delete and report, the media viewers, and the failure paths.
#include "social/wall/SocialWallViewController.h"
#include "social/wall/SocialWallListCell.h"
#include "social/wall/WallMediaViewers.h"
#include "social/profile/ProfileViewController.h"

#include "core/network/NetworkEngine.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/push/NotificationCenter.h"
#include "shell/support/SandboxScreenFixture.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "support/ClosedPort.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QPushButton>

namespace lumo {
namespace {

using test::waitUntil;

// Drives SocialWallViewController inside the sandbox screen against the local content service; the
// helpers publish posts, restart the service with media, find cards, read the service's request
// log and steer its failures, and each test judges outcomes from the widgets and from that log.
class WallScreenTest : public test::SandboxScreenFixture {
protected:
    // Puts the language back to English after each test, so a test that switched to Arabic does
    // not leave the next one laid out right to left.
    void TearDown() override
    {
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        SandboxScreenFixture::TearDown();
    }

    // An ASSERT inside a helper only returns from the helper, so a failed sign-in records a
    // failure but the calling test goes on.
    void signIn() { ASSERT_TRUE(sandbox.signIn()); }

    /// Publishes `count` photo posts as the signed-in viewer, through the service's own upload.
    void publish(int count)
    {
        // One small JPEG is encoded once and reused as the media of every published post.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        QNetworkAccessManager network;
        for (int i = 0; i < count; ++i) {
            // Two form parts, the file under s_content and the text under s_body; the bodies run
            // from "Published 1" to "Published N", which the tests later look for on the cards.
            auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            QHttpPart media;
            media.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="s_content"; filename="file.jpeg")");
            media.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
            media.setBody(jpeg);
            QHttpPart body;
            body.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="s_body")");
            body.setBody(QStringLiteral("Published %1").arg(i + 1).toUtf8());
            multi->append(media);
            multi->append(body);
            QNetworkRequest request(QUrl(sandbox.base() + "new_system/api/v1/addSocialPost"));
            NetworkEngine::addHeaders(request);
            // The header's boundary must match the one the multipart writes between its parts.
            request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + multi->boundary());
            QNetworkReply *reply = network.post(request, multi);
            // Parenting the multipart to the reply frees it together with the reply.
            multi->setParent(reply);
            // Each upload is awaited before the next starts, so the posts are created in order and
            // the last, "Published N", is the newest.
            ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
            ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
                << reply->readAll().toStdString();
            // The reply, and its multipart with it, are deleted later from the event loop.
            reply->deleteLater();
        }
    }

    /// Restarts the service on the sample media, which gives the posts their pictures (and their
    /// clip, when it was generated); returns its folder, empty when there is none.
    QString useSampleMedia()
    {
        // LUMO_SANDBOX_MEDIA names the sample media folder; when it is unset or not a folder the
        // service keeps running untouched and the caller gets an empty string.
        const QString media = qEnvironmentVariable("LUMO_SANDBOX_MEDIA");
        if (media.isEmpty() || !QFileInfo(media).isDir())
            return {};
        // After the restart with --media, both the client and the connectivity probe URL are set
        // again from the restarted service's base.
        sandbox.stop();
        EXPECT_TRUE(sandbox.process().start({QStringLiteral("--media"), media}));
        sandbox.pointClientAtService();
        qputenv("LUMO_PROBE_URL", (sandbox.base() + "probe").toUtf8());
        return media;
    }

    /// Lets the cards' pictures arrive (when the service has them).
    void waitForPictures(SocialWallViewController *wall, bool expected)
    {
        // The wait ends once the first card shows both its post picture and its author's picture,
        // each poll advancing the tester by 0.01; a timeout is not a failure here, and the 0.3 s
        // settle runs either way.
        if (expected)
            waitUntil([&] {
                tester.advance(0.01);
                auto *first = card(wall, 0);
                return first && !first->imageViewBody()->image().isNull() && !first->profileImageView()->image().isNull();
            });
        settle(0.3);
    }

    SocialWallViewController *openWall()
    {
        auto *wall = new SocialWallViewController;
        nav->pushViewController(wall, false);
        settle();
        return wall;
    }

    /// Waits for the wall to show `sections` posts (through the load gate the first time).
    bool shows(SocialWallViewController *wall, int sections)
    {
        // One second of settling, then up to 20 s of polling with events processed, since the
        // first page passes the load gate.
        settle(1.0);
        return waitUntil([&] {
            QCoreApplication::processEvents();
            return wall->tableView()->numberOfSections() == sections;
        }, 20000);
    }

    SocialWallListCell *card(SocialWallViewController *wall, int section)
    {
        // Scrolling the section to the top and laying out first gives the table a cell to return;
        // the result is null when no SocialWallListCell is there.
        wall->tableView()->scrollToRow({section, 0}, ui::ScrollPosition::Top, false);
        wall->tableView()->layoutIfNeeded();
        return qobject_cast<SocialWallListCell *>(wall->tableView()->cellForRow({section, 0}));
    }

    QList<QJsonObject> requestsTo(const QString &route)
    {
        QList<QJsonObject> out;
        // Matches on the end of the path, so "addLike" also finds "social/addLike"; the log
        // belongs to the service, and a reset control empties it.
        for (const QJsonValue &entry : sandbox.process().requestLog()) {
            const QJsonObject request = entry.toObject();
            if (request.value(QStringLiteral("path")).toString().endsWith(route))
                out << request;
        }
        return out;
    }
    QString queryOf(const QJsonObject &request, const char *key)
    {
        // Query values are read as strings; a missing key gives an empty string.
        return request.value("query").toObject().value(QLatin1String(key)).toString();
    }

    // Sends one control object to the service (fail, fail_status, slow with slow_ms, or reset, as
    // the tests use them); any status but 200 fails and ends the calling helper.
    void control(const QJsonObject &items) { ASSERT_EQ(sandbox.process().control(items).status, 200); }

    /// Opens the card's menu and returns it.
    ui::ActionMenu *openMenu(SocialWallListCell *cell)
    {
        // After half a second the menu is looked up by its object name in the window; the result
        // is null when none opened.
        QTest::mouseClick(cell->menuButton(), Qt::LeftButton);
        settle(0.5);
        return window->findChild<ui::ActionMenu *>(QStringLiteral("wallActionMenu"));
    }

    /// Chooses the card's one menu entry and confirms the alert that follows.
    void chooseAndConfirm(SocialWallListCell *cell)
    {
        ui::ActionMenu *menu = openMenu(cell);
        ASSERT_NE(menu, nullptr);
        // Takes the first menu entry, the only one on the cards the tests use, then the first
        // alert button, which is the confirming one.
        QTest::mouseClick(menu->button(0), Qt::LeftButton);
        settle(0.5);
        const QList<ui::Alert *> alerts = test::presentedAlerts(window.get());
        ASSERT_FALSE(alerts.isEmpty());
        test::tapAlertButton(tester, alerts.front(), 0);
    }

    bool hudShows(SocialWallViewController *wall, ui::ProgressOverlay::Indicator indicator)
    {
        // Polls until the hud exists, is visible and shows the given indicator; callers read its
        // detail text afterwards.
        return waitUntil([&] { return wall->hud && wall->hud->isVisible() && wall->hud->indicator() == indicator; });
    }
};

TEST_F(WallScreenTest, LiveWallPagesAndAsksAgainForAFailedPage)
{
    signIn();
    // Six posts already exist, so with nine more the first page holds 10 and the second the other
    // 5.
    publish(9); // 15 posts: a full first page and five more
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 10));
    EXPECT_TRUE(wall->containerPostActionView()->isVisible());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    SocialWallListCell *newest = card(wall, 0);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->bodyLabel()->text(), "Published 9");
    EXPECT_EQ(newest->userNameLabel()->text(), "sandbox_viewer");
    EXPECT_EQ(newest->dateLabel()->text(), "just now");
    EXPECT_EQ(newest->likeLabel()->text(), "0 Likes");
    EXPECT_EQ(newest->commentLabel()->text(), "0 Comments");
    EXPECT_FALSE(newest->playButton()->isVisible());
    EXPECT_EQ(newest->imageViewBody()->height(), 350);

    // A failed further page: the alert, and the same page is asked for at the next scroll.
    control({{"fail", QJsonArray{"listSocials"}}});
    // With listSocials failing, the scroll's request for page 2 meets the error alert.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialWallTableView")));
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }));
    ui::Alert *alert = test::presentedAlerts(window.get()).front();
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Something wen't wrong, try again please.");
    test::tapAlertButton(tester, alert, 0);
    // pageNumber stays 1 after the failure, so the next scroll asks for page 2 again instead of
    // skipping it.
    EXPECT_EQ(wall->viewModel->pageNumber, 1);
    EXPECT_FALSE(ui::LoadMoreFooter::of(wall->tableView())->isLoading()) << "the footer ends its loading";

    // The reset lifts the failure and empties the request log, so the log then holds only the
    // retried page.
    control({{"reset", true}});
    tester.scrollToEnd(QStringLiteral("socialWallTableView"));
    ASSERT_TRUE(shows(wall, 15));
    // (The reset cleared the service's log.)
    ASSERT_EQ(requestsTo("listSocials").size(), 1);
    EXPECT_EQ(queryOf(requestsTo("listSocials").front(), "page"), "2");
    // Section 14 is the fifteenth and last card.
    EXPECT_EQ(card(wall, 14)->bodyLabel()->text(), "What a finale! Who else watched it?") << "oldest last";

    // A page without posts leaves the list, and the next scroll asks for the page after it.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialWallTableView")));
    // Page 3 brings no posts: the request is made, no section is added, and the footer must stop
    // loading before another scroll can ask.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("listSocials").size() == 2; }));
    settle(0.2);
    EXPECT_EQ(wall->tableView()->numberOfSections(), 15);
    ASSERT_TRUE(waitUntil([&] { return !ui::LoadMoreFooter::of(wall->tableView())->isLoading(); }));
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialWallTableView")));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("listSocials").size() == 3; }));
    // Pages keep counting through an empty one: the empty page 3 is followed by page 4.
    EXPECT_EQ(queryOf(requestsTo("listSocials")[1], "page"), "3");
    EXPECT_EQ(queryOf(requestsTo("listSocials")[2], "page"), "4");
}

TEST_F(WallScreenTest, ScrollingBeforeTheFirstPageHasArrivedAsksForNoFurtherPage)
{
    signIn();
    publish(9); // 15 posts: a full first page and five more
    // The 1.5 s delay on listSocials keeps the first page away while the scroll lands on a
    // still-empty list.
    control({{"slow", QJsonArray{"listSocials"}}, {"slow_ms", 1500}});
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("listSocials").size() == 1; }, 20000));
    // The list is still empty: its end is right there.
    tester.scrollToEnd(QStringLiteral("socialWallTableView"));
    ASSERT_TRUE(shows(wall, 10));
    settle(0.2);
    // Only page 1 was asked for: the scroll before it arrived started no request for page 2.
    ASSERT_EQ(requestsTo("listSocials").size(), 1);
    EXPECT_EQ(queryOf(requestsTo("listSocials").front(), "page"), "1");
    EXPECT_EQ(card(wall, 0)->bodyLabel()->text(), "Published 9") << "the first page, newest first";

    // An empty slow list lifts the delay for the next request.
    control({{"slow", QJsonArray{}}});
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialWallTableView")));
    ASSERT_TRUE(shows(wall, 15));
    ASSERT_EQ(requestsTo("listSocials").size(), 2);
    EXPECT_EQ(queryOf(requestsTo("listSocials")[1], "page"), "2");
}

TEST_F(WallScreenTest, APostPublishedWhileTheViewerScrollsShowsOnce)
{
    signIn();
    publish(9);
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 10));
    // Someone posts: every later page moves on by one, so page 2 starts with page 1's last post.
    publish(1);
    // Page 2 now holds six posts, the first of them already shown as the tenth card, and the wall
    // must drop that repeat.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("socialWallTableView")));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("listSocials").size() == 2; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !ui::LoadMoreFooter::of(wall->tableView())->isLoading(); }, 20000));
    settle(0.2);
    // Collecting the ids into a set shrinks it below the list size whenever a post appears twice.
    QSet<qint64> ids;
    for (const SocialWallViewModelPtr &post : wall->viewModel->arrayOfScialWallData)
        ids.insert(post->socialId());
    EXPECT_EQ(size_t(ids.size()), wall->viewModel->arrayOfScialWallData.size()) << "a post listed twice";
    // Ten cards plus five new ones from page 2 give 15; the just-published post sits on page 1 and
    // is not shown.
    EXPECT_EQ(wall->tableView()->numberOfSections(), 15);
}

TEST_F(WallScreenTest, LikeAndUnlikeFollowTheServiceEvenForTwoQuickTaps)
{
    signIn();
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 6));
    // The newest seeded post has one like, not the viewer's.
    SocialWallListCell *post = card(wall, 0);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->likeLabel()->text(), "1 Likes");
    EXPECT_EQ(post->likeImageName(), "heart");

    // The 300 ms delay keeps the first like on its way when the second tap, on the label, arrives;
    // only one request may go out.
    control({{"slow", QJsonArray{"social/addLike"}}, {"slow_ms", 300}});
    QTest::mouseClick(post->likeButton(), Qt::LeftButton);
    QTest::mouseClick(post->likeLabel(), Qt::LeftButton);
    // The count reaches 2 once the service answers, and the single request carried sl_like 1.
    ASSERT_TRUE(waitUntil([&] { return card(wall, 0)->likeLabel()->text() == "2 Likes"; }));
    settle(0.5);
    ASSERT_EQ(requestsTo("social/addLike").size(), 1) << "the second tap came while the first was on its way";
    EXPECT_EQ(queryOf(requestsTo("social/addLike").front(), "sl_like"), "1");
    EXPECT_EQ(card(wall, 0)->likeImageName(), "fillHeart");
    EXPECT_TRUE(wall->viewModel->arrayOfScialWallData.front()->isLiked());

    control({{"reset", true}});
    // A tap on a liked post sends sl_like 0 and the count falls back to 1.
    QTest::mouseClick(card(wall, 0)->likeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return card(wall, 0)->likeLabel()->text() == "1 Likes"; }));
    EXPECT_EQ(queryOf(requestsTo("social/addLike").last(), "sl_like"), "0");
    EXPECT_EQ(card(wall, 0)->likeImageName(), "heart");

    // A failed like changes nothing on screen.
    control({{"fail", QJsonArray{"social/addLike"}}});
    // With addLike failing, the count and heart must stay as they were after the request has
    // ended, which isLikeInFlight turning false shows.
    QTest::mouseClick(card(wall, 0)->likeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("social/addLike").size() == 2; }));
    const SocialWallViewModelPtr first = wall->viewModel->arrayOfScialWallData.front();
    ASSERT_TRUE(waitUntil([&] { return !first->isLikeInFlight(); })) << "the failure ends the request";
    settle(0.5);
    EXPECT_EQ(card(wall, 0)->likeLabel()->text(), "1 Likes");
    EXPECT_EQ(card(wall, 0)->likeImageName(), "heart");

    // The service agrees: the viewer's like is gone again.
    control({{"reset", true}});
    // The first page is read straight from the endpoint, outside the screen, to confirm the failed
    // tap left no like: s_liked is 0 and the one like is the seeded one.
    auto page = test::callAndWait<SocialWall>(LumoDoruduEndpoint::getAllSocial{1});
    ASSERT_TRUE(page && page->isSuccess());
    EXPECT_EQ(page->value().data->front().s_liked, 0);
    EXPECT_EQ(page->value().data->front().s_likes, 1);
}

TEST_F(WallScreenTest, OwnPostIsDeletedAfterConfirmationAndOthersAreReported)
{
    signIn();
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 6));
    // Newest first: the viewer's own "Trailer night" is the fourth card.
    SocialWallListCell *own = card(wall, 3);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->bodyLabel()->text(), "Trailer night");
    EXPECT_TRUE(own->playButton()->isVisible());

    // An own post's menu offers Delete as its only entry.
    ui::ActionMenu *menu = openMenu(own);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front().title, "Delete");
    QTest::mouseClick(menu->button(0), Qt::LeftButton);
    settle(0.5);
    QList<ui::Alert *> alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->title(), "Delete post");
    EXPECT_EQ(alerts[0]->message(), "Are you sure to delete this post?");
    EXPECT_EQ(test::alertButtonTitles(alerts[0]), QStringList({"Delete", "Cancel"}));
    // Button 1 is Cancel: no delete request reaches the service and all six posts stay.
    test::tapAlertButton(tester, alerts[0], 1);
    EXPECT_TRUE(requestsTo("deleteSocial").isEmpty());
    EXPECT_EQ(wall->tableView()->numberOfSections(), 6);

    // Refused by the service: the error overlay, and the post stays.
    control({{"fail", QJsonArray{"social/deleteSocial"}}, {"fail_status", 403}});
    // Status 403 from deleteSocial: the error overlay shows and the post keeps its place.
    chooseAndConfirm(card(wall, 3));
    ASSERT_TRUE(hudShows(wall, ui::ProgressOverlay::Indicator::Error));
    EXPECT_EQ(wall->hud->detailText(), "Something wen't wrong, try again please.");
    EXPECT_EQ(wall->tableView()->numberOfSections(), 6);
    // Each overlay is given 2.5 s before the next action.
    settle(2.5);

    control({{"reset", true}});
    chooseAndConfirm(card(wall, 3));
    ASSERT_TRUE(hudShows(wall, ui::ProgressOverlay::Indicator::Success));
    EXPECT_EQ(wall->hud->detailText(), "Post deleted successfully");
    EXPECT_EQ(wall->tableView()->numberOfSections(), 5);
    // indexOfPost(3) of -1 shows post 3 is gone from the view model, not only from the table, and
    // the request named id 3.
    EXPECT_EQ(wall->viewModel->indexOfPost(3), -1);
    EXPECT_EQ(queryOf(requestsTo("deleteSocial").last(), "id"), "3");
    settle(2.5);

    // Another user's post offers "Report" only.
    menu = openMenu(card(wall, 0));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().front().title, "Report");
    // The 1.5 s delay leaves time to read the waiting text before the success replaces it.
    control({{"slow", QJsonArray{"social/reportSocial"}}, {"slow_ms", 1500}});
    QTest::mouseClick(menu->button(0), Qt::LeftButton);
    settle(0.1);
    ASSERT_TRUE(wall->hud);
    EXPECT_EQ(wall->hud->detailText(), "Wait to send report on this post...");
    ASSERT_TRUE(hudShows(wall, ui::ProgressOverlay::Indicator::Success));
    EXPECT_EQ(wall->hud->detailText(), "Report was sent successfully");
    // The report names the post by s_id; the newest card is post 6.
    EXPECT_EQ(queryOf(requestsTo("reportSocial").last(), "s_id"), "6");
    settle(2.5);

    // The reset clears the slow control before the fail control is set, so this report fails at
    // once.
    control({{"reset", true}});
    control({{"fail", QJsonArray{"social/reportSocial"}}});
    QTest::mouseClick(openMenu(card(wall, 0))->button(0), Qt::LeftButton);
    ASSERT_TRUE(hudShows(wall, ui::ProgressOverlay::Indicator::Error));
    EXPECT_EQ(wall->hud->detailText(), "Report not send");
    // A failed report removes nothing: five posts remain.
    EXPECT_EQ(wall->tableView()->numberOfSections(), 5);
}

TEST_F(WallScreenTest, GuestSeesNoMenuAndIsAskedToLogInToLikeOrPost)
{
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 6));
    SocialWallListCell *post = card(wall, 0);
    ASSERT_NE(post, nullptr);
    // A guest's card hides the menu but keeps the like button.
    EXPECT_FALSE(post->menuButton()->isVisible());
    EXPECT_FALSE(post->likeButton()->isHidden());
    tester.screenshot(QStringLiteral("social_wall_guest_en"));

    // The like button and the add-post button both answer a guest with the same login alert,
    // dismissed through button 1.
    for (QWidget *target : {static_cast<QWidget *>(post->likeButton()),
                            static_cast<QWidget *>(tester.find(QStringLiteral("addPostButton")))}) {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
        settle(0.5);
        const QList<ui::Alert *> alerts = test::presentedAlerts(window.get());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0]->title(), "Login");
        EXPECT_EQ(alerts[0]->message(), "You need login to use this feature");
        test::tapAlertButton(tester, alerts[0], 1);
    }
    // No like request reached the service.
    EXPECT_TRUE(requestsTo("addLike").isEmpty());
}

TEST_F(WallScreenTest, FailedFirstLoadOffersTryAgainWhichLoadsTheWall)
{
    // The failure is set before the wall opens, so the very first list request fails and the
    // illustration with its try-again button appears.
    control({{"fail", QJsonArray{"listSocials"}}});
    SocialWallViewController *wall = openWall();
    settle(1.0);
    ASSERT_TRUE(waitUntil([&] {
        auto *label = tester.find<QLabel>(QStringLiteral("illustrationLabel"));
        return label && label->isVisible();
    }));
    EXPECT_EQ(tester.find<QLabel>(QStringLiteral("illustrationLabel"))->text(), "Something wen't wrong, try again please.");
    // The post action bar hides while the error illustration shows, but the navigation bar stays.
    EXPECT_FALSE(wall->containerPostActionView()->isVisible());
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the viewer can still go back";

    control({{"reset", true}});
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    ASSERT_TRUE(shows(wall, 6));
    EXPECT_TRUE(wall->containerPostActionView()->isVisible());
    // Only one list request follows the reset: the one try again made.
    EXPECT_EQ(requestsTo("listSocials").size(), 1) << "asked again once (the reset cleared the log)";
}

TEST_F(WallScreenTest, OfflineWallSaysSoKeepsItsWayBackAndRetriesWhenConnected)
{
    // The connectivity probe points at a closed local port, so the wall reports no connection and
    // sends no list request.
    qputenv("LUMO_PROBE_URL", test::closedLocalUrl().toUtf8());
    SocialWallViewController *wall = openWall();
    settle(1.0);
    ASSERT_TRUE(waitUntil([&] {
        auto *label = tester.find<QLabel>(QStringLiteral("illustrationLabel"));
        return label && label->isVisible();
    }));
    EXPECT_EQ(tester.find<QLabel>(QStringLiteral("illustrationLabel"))->text(), "No internet connection");
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(requestsTo("listSocials").isEmpty());

    // With the probe back on the service, try again loads page 1.
    qputenv("LUMO_PROBE_URL", (sandbox.base() + "probe").toUtf8());
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    ASSERT_TRUE(shows(wall, 6));
    EXPECT_EQ(queryOf(requestsTo("listSocials").front(), "page"), "1");
    // Popping the wall returns to the fixture's opener.
    nav->popViewController(false);
    settle();
    EXPECT_EQ(nav->topViewController(), opener);
}

TEST_F(WallScreenTest, PostsOpenTheirVideoPhotoAndAuthor)
{
    // An empty result leaves the service as it was; the clip and photo checks below adapt to what
    // it has.
    const QString media = useSampleMedia();
    // The players' default audio output is set to "null" before any player is made.
    MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 6));
    SocialWallListCell *video = card(wall, 3);
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->playButton()->isVisible());

    // A tap on a video's picture outside the play button plays it too: its address is a video,
    // never a photo to download.
    QTest::mouseClick(video->imageViewBody(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    settle();
    EXPECT_EQ(qobject_cast<WallPhotoViewerController *>(wall->presentedViewController()), nullptr);
    auto *fromPicture = qobject_cast<WallVideoPlayerController *>(wall->presentedViewController());
    ASSERT_NE(fromPicture, nullptr);
    EXPECT_TRUE(fromPicture->address().path().endsWith("video/video-360p.mp4"));
    ASSERT_TRUE(tester.tap(QStringLiteral("wallPlayerDoneButton")));
    settle();
    EXPECT_EQ(wall->presentedViewController(), nullptr);

    QTest::mouseClick(card(wall, 3)->playButton(), Qt::LeftButton);
    settle();
    auto *player = qobject_cast<WallVideoPlayerController *>(wall->presentedViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->address().path().endsWith("video/video-360p.mp4"));
    // Whether the clip file exists decides the ending: the player runs at least 3 frames, or it
    // shows its message.
    if (QFile::exists(media + QStringLiteral("/video/video-360p.mp4"))) {
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return !player->player()->isPaused() && player->player()->framesSinceLoad() >= 3;
        }, 30000)) << "the clip plays once the player is on screen";
    } else {
        // Without the clip the player says so instead of staying black.
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return player->messageLabel()->isVisible();
        }, 30000));
        EXPECT_EQ(player->messageLabel()->text(), "This video cannot be played right now.");
    }
    ASSERT_TRUE(tester.tap(QStringLiteral("wallPlayerDoneButton")));
    settle();
    EXPECT_EQ(wall->presentedViewController(), nullptr);

    // Card 0 is a photo post: the viewer gets exactly that post's content address, at index 0.
    QTest::mouseClick(card(wall, 0)->imageViewBody(), Qt::LeftButton);
    settle();
    auto *photo = qobject_cast<WallPhotoViewerController *>(wall->presentedViewController());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->currentIndex(), 0);
    ASSERT_EQ(photo->photos().size(), 1);
    EXPECT_EQ(photo->photos().front(), QUrl(wall->viewModel->arrayOfScialWallData.front()->postContent()));
    // The picture can only arrive when the service has sample media; otherwise the viewer's image
    // is not checked.
    if (!media.isEmpty()) {
        ASSERT_TRUE(waitUntil([&] {
            tester.advance(0.01);
            return !photo->imageView()->image().isNull();
        })) << photo->messageLabel()->text().toStdString();
        EXPECT_FALSE(photo->messageLabel()->isVisible());
    }
    ASSERT_TRUE(tester.tap(QStringLiteral("wallPhotoPlayerDoneButton")));
    settle();

    const qint64 author = wall->viewModel->arrayOfScialWallData.front()->userId();
    // Tapping the author's picture pushes a profile for that post's user id.
    QTest::mouseClick(card(wall, 0)->profileImageView(), Qt::LeftButton);
    settle();
    auto *profile = qobject_cast<ProfileViewController *>(nav->topViewController());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->socialProfileViewModel().userId(), author);
}

TEST_F(WallScreenTest, WallInEnglishAndArabic)
{
    // pictures tells waitForPictures whether to wait for the cards' images; without media only its
    // settle runs.
    const bool pictures = !useSampleMedia().isEmpty();
    signIn();
    for (const char *language : {"en", "ar"}) {
        // Both the localization and the interface direction switch before the wall opens, so it is
        // built in that language.
        Localization::shared().setLanguageCode(QString::fromLatin1(language));
        ui::applyInterfaceLanguage(QString::fromLatin1(language));
        SocialWallViewController *wall = openWall();
        ASSERT_TRUE(shows(wall, 6));
        waitForPictures(wall, pictures);
        SocialWallListCell *first = card(wall, 0);
        wall->tableView()->setContentOffset(QPoint(0, 0));
        settle(0.3);
        const bool arabic = QLatin1String(language) == QLatin1String("ar");
        EXPECT_EQ(first->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // The picture sits at the start of the reading direction, the counters at its end.
        EXPECT_EQ(first->profileImageView()->x() > first->width() / 2, arabic);
        EXPECT_EQ(first->commentLabel()->x() < first->width() / 2, arabic);
        EXPECT_FALSE(tester.screenshot(QStringLiteral("social_wall_%1").arg(QLatin1String(language))).isEmpty());

        // The action menu of an own post, translated.
        wall->tableView()->scrollToRow({3, 0}, ui::ScrollPosition::Top, false);
        settle(0.3);
        ui::ActionMenu *menu = openMenu(card(wall, 3));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().front().title, arabic ? QStringLiteral("حذف") : QStringLiteral("Delete"));
        EXPECT_FALSE(tester.screenshot(QStringLiteral("social_wall_menu_%1").arg(QLatin1String(language))).isEmpty());
        // Dismissing the menu and popping to the root lets the next language open a fresh wall.
        menu->dismiss(false);
        nav->popToRootViewController(false);
        settle();
    }
}

/// Announcements from the composer and the comments, and the wall opened from a profile.
class WallAnnouncementsTest : public WallScreenTest {};

TEST_F(WallAnnouncementsTest, NewPostRestartsTheLiveWallAndACommentedPostTakesItsPlace)
{
    signIn();
    SocialWallViewController *wall = openWall();
    ASSERT_TRUE(shows(wall, 6));
    // A page number of 4 stands for several loaded pages; the updateSocialWall announcement must
    // reset it to 1 and reload page 1.
    wall->viewModel->pageNumber = 4; // as after some scrolling

    publish(1);
    NotificationCenter::defaultCenter().post(QStringLiteral("updateSocialWall"));
    ASSERT_TRUE(shows(wall, 7));
    EXPECT_EQ(wall->viewModel->pageNumber, 1);
    EXPECT_EQ(queryOf(requestsTo("listSocials").last(), "page"), "1");
    EXPECT_EQ(card(wall, 0)->bodyLabel()->text(), "Published 1");

    // The comments screen hands back the post it was given, with a new comment in it.
    SocialWallViewModelPtr commented = SocialWallViewModel::make(wall->viewModel->arrayOfScialWallData[1]->data);
    SocialWall::SocialWallData::SocialWallComment comment;
    comment.sc_body = QStringLiteral("Great!");
    commented->data.comments->push_back(comment);
    const QString before = card(wall, 1)->commentLabel()->text();
    NotificationCenter::defaultCenter().post(QStringLiteral("addedComment"),
                                             {{QStringLiteral("object"), QVariant::fromValue(commented)}});
    // The wall holds the announced pointer itself, not a copy of it.
    EXPECT_EQ(wall->viewModel->arrayOfScialWallData[1], commented);
    EXPECT_NE(card(wall, 1)->commentLabel()->text(), before);
    EXPECT_EQ(card(wall, 1)->commentLabel()->text(), QString::number(commented->numberOfComments()) + " Comments");

    // Another object, or a post the wall does not hold, changes nothing.
    SocialWall::SocialWallData stranger;
    // A post id the wall does not hold and an object that is not a view model are both ignored:
    // the list keeps its seven posts.
    stranger.s_id = 999;
    NotificationCenter::defaultCenter().post(QStringLiteral("addedComment"),
                                             {{QStringLiteral("object"), QVariant::fromValue(SocialWallViewModel::make(stranger))}});
    NotificationCenter::defaultCenter().post(QStringLiteral("addedComment"), {{QStringLiteral("object"), 42}});
    EXPECT_EQ(wall->viewModel->arrayOfScialWallData.size(), 7u);
    EXPECT_EQ(wall->viewModel->indexOfPost(999), -1);
}

TEST_F(WallAnnouncementsTest, ProfileWallShowsItsPostsIgnoresNewPostsAndAnnouncesItsClosing)
{
    std::vector<SocialWallViewModelPtr> posts;
    for (int id : {31, 32, 33}) {
        SocialWall::SocialWallData post;
        post.s_id = id;
        post.s_body = QStringLiteral("Profile post %1").arg(id);
        posts.push_back(SocialWallViewModel::make(post));
    }
    // The wall receives its posts before it appears and is marked as loaded from a profile, then
    // presented full screen inside its own navigation controller.
    auto *wall = new SocialWallViewController;
    wall->viewModel->arrayOfScialWallData = posts;
    wall->isLoadFromProfile = true;
    auto *own = new ui::NavigationController(wall);
    own->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
    opener->present(own, false);
    settle();
    EXPECT_EQ(wall->tableView()->numberOfSections(), 3);
    EXPECT_EQ(card(wall, 0)->bodyLabel()->text(), "Profile post 31");
    // The data source holds the same pointers the profile passed in.
    EXPECT_EQ(wall->dataSource().arrayOfSocialWallData.front(), posts.front()) << "the profile's own instances";
    // No load-more footer: a profile's wall never pages.
    EXPECT_EQ(ui::LoadMoreFooter::of(wall->tableView()), nullptr);
    EXPECT_TRUE(wall->containerPostActionView()->isVisible());

    // A profile's wall ignores updateSocialWall: no list request is made and its three sections
    // stay.
    NotificationCenter::defaultCenter().post(QStringLiteral("updateSocialWall"));
    settle(1.5);
    EXPECT_EQ(wall->tableView()->numberOfSections(), 3);
    EXPECT_TRUE(requestsTo("listSocials").isEmpty()) << "a profile's wall never asks for the live wall";

    int closed = 0;
    QObject watcher;
    // Counts only updateProfileSocialWall among posted announcements; the connection ends when the
    // watcher object goes out of scope.
    QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, &watcher,
                     [&](const QString &name, const QVariantMap &) { closed += name == "updateProfileSocialWall"; });
    ASSERT_TRUE(tester.tap(QStringLiteral("wallCloseButton")));
    // The tap alone announces nothing; the announcement comes during the settle, once the wall has
    // been dismissed.
    EXPECT_EQ(closed, 0) << "announced once the wall is gone";
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opener->presentedViewController(), nullptr);
}

} // namespace
} // namespace lumo

// The room list and the chat against the local content service: rooms in the service's order
// opening their chat, the newest message at the bottom, sending, a failed send keeping its text,
// older pages, a message sent before the first page, "Try Again!", and English and Arabic
// screenshots.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/components/DockedInputBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/messages/SocialMessageViewController.h"
#include "social/messages/UserMessageViewController.h"
#include "support/ui/Alerts.h"
#include "support/ui/DoubleTap.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

// Seed users of the local content service. The viewer is the one signed in; the others differ in
// how many messages they share with the viewer.
constexpr qint64 kViewer = 1;
constexpr qint64 kLayla = 2;  // three messages with the viewer in the seed
constexpr qint64 kKarwan = 3; // two, in Arabic
constexpr qint64 kNour = 4;   // none

class MessagesScreenTest : public test::DetailsSandbox<test::ScreenFixture> {
protected:
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        // Points LUMO_PROBE_URL at the sandbox's probe address for this test's run; TearDown
        // unsets it.
        qputenv("LUMO_PROBE_URL", (sandbox->base() + "probe").toUtf8());
        // The suite's service starts without sample media: give the people their pictures.
        QDir().mkpath(sandbox->mediaDir() + QStringLiteral("/people"));
        // Writes person-1 to person-6 once each and leaves any existing file alone. Each picture
        // gets its own hue, i * 55 mod 360 (person-2 at 110, person-3 at 165), so people can be
        // told apart in screenshots.
        for (int i = 1; i <= 6; ++i) {
            const QString path = sandbox->mediaDir() + QStringLiteral("/people/person-%1.jpg").arg(i);
            if (QFile::exists(path))
                continue;
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 55 % 360, 160, 220));
            // An ASSERT inside SetUp ends SetUp at the first picture that fails to save.
            ASSERT_TRUE(picture.save(path, "JPEG"));
        }
    }
    void TearDown() override
    {
        qunsetenv("LUMO_PROBE_URL");
        // Restores English language, interface and direction, so an Arabic test doesn't carry into
        // the next one, then runs the base TearDown last.
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    /// Signs in as the first seed viewer and stores who that is, as the login does.
    void signInViewer()
    {
        signIn();
        DefaultsStore::standard().setValue(QStringLiteral("id"), kViewer);
        DefaultsStore::standard().setValue(QStringLiteral("userNicName"), QStringLiteral("sandbox_viewer"));
        DefaultsStore::standard().setValue(QStringLiteral("userImageProfile"),
                                           sandbox->base() + QStringLiteral("media/people/person-2.jpg"));
    }

    void useArabic()
    {
        Localization::shared().setLanguageCode(QStringLiteral("ar"));
        ui::applyInterfaceLanguage(QStringLiteral("ar"));
        ui::applyLanguageDirection(QStringLiteral("ar"));
    }

    SocialMessageViewController *openRooms()
    {
        // Returns null if navigation didn't put the rooms screen on top. Otherwise it waits up to
        // 20 s for either the list's view model or the illustration's try-again button, so the
        // failure path returns the screen too.
        opener->navigate(ControllerType::socialMessage{});
        auto *screen = dynamic_cast<SocialMessageViewController *>(nav->topViewController());
        if (!screen)
            return nullptr;
        settle();
        waitUntil([&] { return screen->dataSource().socialMessageListViewModel != nullptr
                               || IllustrationManager::shared().button(); }, 20000);
        settle();
        return screen;
    }

    /// Opens the chat as the router does and waits for its first page (or its failure).
    UserMessageViewController *openChat(qint64 userId, const QString &name, bool waitForPage = true)
    {
        opener->navigate(ControllerType::userMessageViewController{userId, name});
        auto *screen = dynamic_cast<UserMessageViewController *>(nav->topViewController());
        if (!screen)
            return nullptr;
        settle(0.1);
        // With waitForPage false the test can act before the first page arrives. With it true, a
        // page that never arrives within 20 s yields null, which the caller's assertion catches.
        if (waitForPage && !waitUntil([&] { return screen->viewModel.firstPageArrived(); }, 20000))
            return nullptr;
        settle();
        return screen;
    }

    /// Sends `count` messages to `userId` through the service, as the signed-in viewer.
    void sendThroughService(qint64 userId, int count)
    {
        // Each message is numbered from 0 in order, so "Message 24" is the newest of 25. The
        // ASSERT stops the loop at the first refused send.
        for (int i = 0; i < count; ++i) {
            auto reply = test::requestAndWait<ResponseModel>(
                LumoDoruduEndpoint::sendMessage{userId, QStringLiteral("Message %1").arg(i)});
            ASSERT_TRUE(reply && reply->isSuccess());
        }
    }

    static QStringList texts(const UserMessageViewController *chat)
    {
        QStringList out;
        // Reads the data source's shown list, oldest first, the same order as the table's
        // sections.
        for (const MessageSocial &m : chat->dataSource().shown())
            out << m.kind.text;
        return out;
    }

    /// Whether the newest message's row is wholly inside the visible part of the list.
    static bool newestInView(UserMessageViewController *chat)
    {
        // The last section holds the newest message. Its row, in content coordinates, must fall
        // inside the window from contentOffset.y to that plus the viewport height. For example,
        // with an offset of 100 and a viewport of 600, a row spanning 650 to 690 is in view, since
        // 650 >= 100 and 690 <= 700.
        ui::TableView *table = chat->messagesCollectionView();
        const int n = table->numberOfSections();
        if (n == 0)
            return false;
        const QRect row = table->rectForRow({n - 1, 0});
        const int top = table->contentOffset().y();
        return row.top() >= top && row.bottom() <= top + table->viewport()->height();
    }

    /// The row of the chat's last message, scrolled into view.
    ChatMessageCell *lastBubble(UserMessageViewController *chat)
    {
        const int n = chat->messagesCollectionView()->numberOfSections();
        // Scrolls without animation and settles for 0.1 s, so the last row has a cell before it is
        // looked up.
        chat->messagesCollectionView()->scrollToRow({n - 1, 0}, ui::ScrollPosition::Bottom, false);
        settle(0.1);
        return qobject_cast<ChatMessageCell *>(chat->messagesCollectionView()->cellForRow({n - 1, 0}));
    }
};

TEST_F(MessagesScreenTest, RoomsComeInTheServicesOrderAndARowOpensItsChat)
{
    signInViewer();
    // The service's own first page of rooms is the expected content and order.
    const auto expected = test::requestAndWait<SocialMessageRooms>(LumoDoruduEndpoint::myMessages{1});
    ASSERT_TRUE(expected && expected->isSuccess() && expected->value().data);
    const auto &rooms = *expected->value().data;
    ASSERT_GE(rooms.size(), 2u);

    SocialMessageViewController *screen = openRooms();
    ASSERT_NE(screen, nullptr);
    ui::TableView *table = screen->tableView();
    ASSERT_EQ(table->numberOfSections(), int(rooms.size()));
    // The date label shows the time as the service sent it, in year-month-day
    // hours:minutes:seconds form, without reformatting.
    const QRegularExpression asSent(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    for (int i = 0; i < int(rooms.size()); ++i) {
        auto *row = qobject_cast<SocialMessageCell *>(table->cellForRow({i, 0}));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->nickNameLabel->text(), rooms[size_t(i)].nicename.value_or(QString())) << i;
        EXPECT_EQ(row->messageLabel->text(), rooms[size_t(i)].message_body.value_or(QString())) << i;
        EXPECT_EQ(row->createAtLabel->text(), rooms[size_t(i)].max_created_at.value_or(QString())) << i;
        EXPECT_TRUE(asSent.match(row->createAtLabel->text()).hasMatch()) << i;
        // Name, message and date one under the other inside the row, the date at the trailing end.
        EXPECT_TRUE(row->rect().contains(row->createAtLabel->geometry())) << i;
        EXPECT_TRUE(row->createAtLabel->alignment() & Qt::AlignRight) << i;
        EXPECT_GE(row->messageLabel->geometry().top(), row->nickNameLabel->geometry().bottom()) << i;
        EXPECT_GE(row->createAtLabel->geometry().top(), row->messageLabel->geometry().bottom()) << i;
    }
    // Rows are 4 apart.
    EXPECT_EQ(table->rectForRow({1, 0}).top() - table->rectForRow({0, 0}).bottom() - 1, 4);
    // The partners' pictures come from the service.
    EXPECT_TRUE(waitUntil([&] {
        tester.advance(0.01);
        auto *first = qobject_cast<SocialMessageCell *>(table->cellForRow({0, 0}));
        return first && !first->profileImageView->image().isNull();
    }, 20000));
    auto *title = qobject_cast<QLabel *>(navigationTitleLabel(nav));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Rooms"));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_rooms_en")).isEmpty());

    // The rooms request count before the chat opens, compared after going back to show the list
    // isn't fetched again.
    const qsizetype asked = requestsTo("getMyMessages").size();
    ASSERT_TRUE(tester.tapInList(QStringLiteral("socialMessageTableView"), QStringLiteral("socialMessageCell")));
    settle();
    auto *chat = dynamic_cast<UserMessageViewController *>(nav->topViewController());
    ASSERT_NE(chat, nullptr);
    // The first row opens the chat with that room's message_from as the partner id and its
    // nickname as the title.
    EXPECT_EQ(chat->userForChat.userId, rooms[0].message_from.value_or(0));
    EXPECT_EQ(chat->userForChat.userName, rooms[0].nicename.value_or(QString()));
    EXPECT_EQ(chat->title(), chat->userForChat.userName);
    EXPECT_EQ(chat->viewModel.messageFromId, chat->userForChat.userId);
    ASSERT_TRUE(waitUntil([&] { return chat->viewModel.firstPageArrived(); }, 20000));

    // Back from the chat the list is as it was, and nothing is asked again.
    nav->popViewController(false);
    settle();
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(table->numberOfSections(), int(rooms.size()));
    EXPECT_EQ(requestsTo("getMyMessages").size(), asked);
}

TEST_F(MessagesScreenTest, TheChatShowsTheNewestLastSendsAndKeepsTheTextOfAFailedSend)
{
    signInViewer();
    UserMessageViewController *chat = openChat(kLayla, QStringLiteral("layla_h"));
    ASSERT_NE(chat, nullptr);
    // One section per message; the seed gives Layla at least three.
    const int held = chat->messagesCollectionView()->numberOfSections();
    ASSERT_GE(held, 3);
    // The service lists the newest first; the chat shows it at the bottom.
    const auto page = test::requestAndWait<SocialMessageRoom>(LumoDoruduEndpoint::getSingleMessage{kLayla, 1});
    ASSERT_TRUE(page && page->isSuccess());
    EXPECT_EQ(texts(chat).last(), page->value().data->front().message_body.value_or(QString()));
    EXPECT_EQ(texts(chat).first(), page->value().data->back().message_body.value_or(QString()));

    ui::InputBar *bar = chat->messageInputBar();
    ASSERT_TRUE(bar->isVisible());
    // The bar sits flush with the bottom of the view; bottom() is inclusive, hence height - 1.
    EXPECT_EQ(bar->geometry().bottom(), chat->view()->height() - 1);
    EXPECT_LE(chat->messagesCollectionView()->geometry().bottom(), bar->geometry().top());

    // The + and & in the text check that it reaches the sendMessage query unchanged.
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("See you at 8 + popcorn & tea?")));
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    // The send is done once one more row appears; after that the bar is cleared and the query
    // carries the body and the partner's id.
    ASSERT_TRUE(waitUntil([&] { return chat->messagesCollectionView()->numberOfSections() == held + 1; }, 20000));
    EXPECT_EQ(texts(chat).last(), QStringLiteral("See you at 8 + popcorn & tea?"));
    EXPECT_TRUE(bar->text().isEmpty());
    EXPECT_EQ(lastQueryTo("sendMessage").value("message_body").toString(), QStringLiteral("See you at 8 + popcorn & tea?"));
    EXPECT_EQ(lastQueryTo("sendMessage").value("message_to").toString(), QString::number(kLayla));
    settle(); // the list scrolls to the message sent

    // The viewer's bubble is orange on the trailing side, the partner's on the leading one.
    ChatMessageCell *mine = lastBubble(chat);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->visualLayout().own);
    // In a left-to-right layout the viewer's bubble starts past the first third of the row, with
    // the avatar to its right.
    EXPECT_GT(mine->visualLayout().bubble.left(), mine->width() / 3);
    EXPECT_GT(mine->visualLayout().avatar.left(), mine->visualLayout().bubble.right());
    EXPECT_TRUE(waitUntil([&] { tester.advance(0.01); return !mine->avatarView->image().isNull(); }, 20000));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_chat_en")).isEmpty());

    // A keyboard lifts the bar and the list keeps its newest message in view above it.
    const int barBottom = bar->geometry().bottom();
    // A keyboard frame 300 high starting at y 500. The test expects the bar to rise by 320, with
    // the list still ending above the bar and the newest row still in view.
    HandleKeyboardHeight::shared().handleShowKeyboardWithNotification(
        {{QString::fromLatin1(kKeyboardFrameEndKey), QRect(0, 500, 390, 300)}});
    settle(0.1);
    EXPECT_EQ(bar->geometry().bottom(), barBottom - 320);
    EXPECT_LE(chat->messagesCollectionView()->geometry().bottom(), bar->geometry().top());
    EXPECT_TRUE(newestInView(chat));
    HandleKeyboardHeight::shared().handleHideKeyboardWithNotification();
    settle(0.1);
    EXPECT_EQ(bar->geometry().bottom(), barBottom);

    // A refused send keeps the text for another try and adds nothing.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"social/sendMessage"}}}).status, 200);
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("Will this arrive?")));
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    // After the failure alert, the typed text is still in the bar, no row was added, and sending
    // has ended.
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    EXPECT_EQ(bar->text(), QStringLiteral("Will this arrive?"));
    EXPECT_EQ(chat->messagesCollectionView()->numberOfSections(), held + 1);
    EXPECT_FALSE(chat->isSending());
    // Blank text is not sent.
    bar->clear();
    const qsizetype sends = requestsTo("sendMessage").size();
    // Text made only of spaces and a newline sends no request.
    chat->didPressSendButton(QStringLiteral("  \n "));
    settle();
    EXPECT_EQ(requestsTo("sendMessage").size(), sends);
}

TEST_F(MessagesScreenTest, SendIsHeldWhileAMessageIsOnItsWayAndComesBackAfterAFailure)
{
    signInViewer();
    UserMessageViewController *chat = openChat(kLayla, QStringLiteral("layla_h"));
    ASSERT_NE(chat, nullptr);
    const int held = chat->messagesCollectionView()->numberOfSections();
    ui::InputBar *bar = chat->messageInputBar();

    // The send fails after a 1000 ms delay, so the second tap of the double tap lands while the
    // first send is still pending.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"social/sendMessage"}}, {"slow", QJsonArray{"social/sendMessage"}},
                                {"slow_ms", 1000}}).status, 200);
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("Once, please")));
    test::doubleTap(bar->sendButton());
    // The button is disabled as soon as the first tap sends, so the second tap adds no request.
    EXPECT_FALSE(bar->sendButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    EXPECT_EQ(requestsTo("sendMessage").size(), 1);
    EXPECT_TRUE(bar->sendButton()->isEnabled());
    EXPECT_EQ(bar->text(), QStringLiteral("Once, please"));
    // Dismisses the alert with its first button before the next attempt.
    test::tapAlertButton(tester, test::presentedAlerts(window.get()).first(), 0);

    // The reset clears the failure; the delay is set again so a double tap still finds a send in
    // flight, and exactly one request and one row result.
    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"social/sendMessage"}}, {"slow_ms", 1000}}).status, 200);
    test::doubleTap(bar->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !chat->isSending(); }, 20000));
    settle();
    EXPECT_EQ(requestsTo("sendMessage").size(), 1);
    EXPECT_EQ(chat->messagesCollectionView()->numberOfSections(), held + 1);
}

TEST_F(MessagesScreenTest, OlderPagesComeOnTopAndAFailedPageIsAskedForAgain)
{
    signInViewer();
    // Nour starts with no messages with the viewer. Twenty-five sends fill page 1 with Message 5
    // to Message 24 and page 2 with Message 0 to Message 4.
    sendThroughService(kNour, 25); // a page of 20 and one of 5
    UserMessageViewController *chat = openChat(kNour, QStringLiteral("nour_s"));
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->messagesCollectionView()->numberOfSections(), 20);
    EXPECT_EQ(texts(chat).last(), QStringLiteral("Message 24"));
    EXPECT_TRUE(newestInView(chat));
    EXPECT_TRUE(chat->viewModel.hasMorePages());

    // A failing older page leaves the 20 rows, keeps the next page at 2 and shows no alert;
    // isFetching is true while it runs.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"social/getSingleMessage"}}}).status, 200);
    chat->fetchOlderMessages();
    ASSERT_TRUE(chat->isFetching());
    ASSERT_TRUE(waitUntil([&] { return !chat->isFetching(); }, 20000));
    settle();
    EXPECT_EQ(chat->messagesCollectionView()->numberOfSections(), 20);
    EXPECT_EQ(chat->viewModel.nextPage(), 2);
    EXPECT_TRUE(test::presentedAlerts(window.get()).isEmpty()) << "an older page fails quietly";

    // The messages in view stay where they are while the older ones go on top.
    ui::TableView *table = chat->messagesCollectionView();
    // Row 3 of page 1 is Message 8. Its distance from the top of the visible area is recorded;
    // after five older rows go on top it is row 8 and must sit at the same distance.
    table->scrollToRow({3, 0}, ui::ScrollPosition::Top, false);
    settle(0.1);
    const int shownAt = table->rectForRow({3, 0}).top() - table->contentOffset().y();
    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    chat->fetchOlderMessages();
    ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == 25; }, 20000));
    settle(0.1);
    EXPECT_EQ(texts(chat).at(8), QStringLiteral("Message 8"));
    EXPECT_EQ(table->rectForRow({8, 0}).top() - table->contentOffset().y(), shownAt);
    // The retry asked for page 2, the one that had failed; afterwards Message 0 is first, Message
    // 24 last, and no pages remain.
    EXPECT_EQ(lastQueryTo("getSingleMessage").value("page").toString(), QStringLiteral("2"));
    EXPECT_EQ(texts(chat).first(), QStringLiteral("Message 0"));
    EXPECT_EQ(texts(chat).last(), QStringLiteral("Message 24"));
    EXPECT_FALSE(chat->viewModel.hasMorePages());
}

TEST_F(MessagesScreenTest, AMessageSentBeforeTheFirstPageArrivesKeepsTheHistory)
{
    signInViewer();
    // The first page is held back 1500 ms, so the send below happens before any history arrives.
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"social/getSingleMessage"}}, {"slow_ms", 1500}}).status, 200);
    UserMessageViewController *chat = openChat(kKarwan, QStringLiteral("karwan"), false);
    ASSERT_NE(chat, nullptr);
    ASSERT_FALSE(chat->viewModel.firstPageArrived());
    // The text is set directly rather than typed, and sent while the chat is still empty.
    chat->messageInputBar()->setText(QStringLiteral("Before the history"));
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    ASSERT_TRUE(waitUntil([&] { return chat->viewModel.firstPageArrived(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !chat->isSending(); }, 20000));
    settle();
    const QStringList shown = texts(chat);
    // Karwan's seeded Arabic history is shown, and the message sent early appears exactly once, as
    // the newest.
    EXPECT_TRUE(shown.contains(QStringLiteral("مرحبا، هل شاهدت الفيلم الجديد؟"))) << shown.join('|').toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("Before the history")), 1);
    EXPECT_EQ(shown.last(), QStringLiteral("Before the history"));
}

TEST_F(MessagesScreenTest, TryAgainReloadsTheScreenThatShowsIt)
{
    signInViewer();
    // Both the rooms list and the chat's page fail, so each screen shows its own try-again.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"social/getMyMessages", "social/getSingleMessage"}}}).status, 200);
    SocialMessageViewController *rooms = openRooms();
    ASSERT_NE(rooms, nullptr);
    // The failure alert is dismissed first; after that the illustration's Try Again button is left
    // showing on the rooms screen.
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000));
    test::tapAlertButton(tester, test::presentedAlerts(window.get()).first(), 0);
    settle();
    ASSERT_TRUE(IllustrationManager::shared().button() && IllustrationManager::shared().button()->isVisible());

    UserMessageViewController *chat = openChat(kLayla, QStringLiteral("layla_h"), false);
    ASSERT_NE(chat, nullptr);
    // The chat waits until the shared button is visible within its own view, not only on the rooms
    // screen below.
    ASSERT_TRUE(waitUntil([&] { return IllustrationManager::shared().button()
                                       && IllustrationManager::shared().button()->isVisibleTo(chat->view()); }, 20000));
    // The reset lets the retry succeed; tapping Try Again reloads the chat.
    ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    // The page reaches the view model first and the list on the main queue's next turn.
    EXPECT_TRUE(waitUntil([&] { return chat->messagesCollectionView()->numberOfSections() >= 3; }, 20000));

    // Back on the rooms screen, its Try Again reloads the list, and afterwards the shared button
    // is no longer visible.
    nav->popViewController(false);
    settle();
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    settle();
    ASSERT_TRUE(waitUntil([&] { return rooms->tableView()->numberOfSections() >= 2; }, 20000));
    EXPECT_FALSE(IllustrationManager::shared().button() && IllustrationManager::shared().button()->isVisible());
}

TEST_F(MessagesScreenTest, ArabicRoomsAndChatAreMirrored)
{
    // Arabic is set before signing in and opening the screens, so they are built mirrored from the
    // start.
    useArabic();
    signInViewer();
    SocialMessageViewController *rooms = openRooms();
    ASSERT_NE(rooms, nullptr);
    ASSERT_GE(rooms->tableView()->numberOfSections(), 2);
    auto *row = qobject_cast<SocialMessageCell *>(rooms->tableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    // Mirrored row: the picture is in the right half, the date aligns left and the name aligns
    // right.
    EXPECT_GT(row->profileImageView->geometry().left(), row->width() / 2);
    EXPECT_TRUE(row->createAtLabel->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(row->nickNameLabel->alignment() & Qt::AlignRight);
    EXPECT_TRUE(waitUntil([&] { tester.advance(0.01); return !row->profileImageView->image().isNull(); }, 20000));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_rooms_ar")).isEmpty());

    UserMessageViewController *chat = openChat(kKarwan, QStringLiteral("karwan"));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->view()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(chat->messageInputBar()->sendButton()->text(), Localization::shared().text("Send"));
    const auto &shown = chat->dataSource().shown();
    // Each row is scrolled to the middle so it has a cell. In right-to-left layout the viewer's
    // bubbles sit left of centre and the partner's right of centre.
    for (int i = 0; i < int(shown.size()); ++i) {
        chat->messagesCollectionView()->scrollToRow({i, 0}, ui::ScrollPosition::Middle, false);
        settle(0.05);
        auto *bubble = qobject_cast<ChatMessageCell *>(chat->messagesCollectionView()->cellForRow({i, 0}));
        ASSERT_NE(bubble, nullptr) << i;
        const ChatBubbleLayout l = bubble->visualLayout();
        // The viewer's own on the left, the partner's on the right.
        if (l.own)
            EXPECT_LT(l.bubble.center().x(), bubble->width() / 2) << i;
        else
            EXPECT_GT(l.bubble.center().x(), bubble->width() / 2) << i;
    }
    // The screenshot waits until the newest bubble's avatar has loaded.
    ChatMessageCell *newest = lastBubble(chat);
    ASSERT_NE(newest, nullptr);
    EXPECT_TRUE(waitUntil([&] { tester.advance(0.01); return !newest->avatarView->image().isNull(); }, 20000));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_chat_ar")).isEmpty());
}

} // namespace
} // namespace lumo

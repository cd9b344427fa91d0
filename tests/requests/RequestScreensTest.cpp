// The requests pager, the add-request form and a reply thread, driven by a viewer against the
// local content service.
#include "requests/AddRequestView.h"
#include "requests/MainRequestViewController.h"
#include "requests/RequestReplayTableViewCell.h"
#include "requests/RequestReplayViewController.h"
#include "requests/RequestTableViewCell.h"
#include "requests/RequestViewController.h"
#include "social/profile/ProfileViewController.h"

#include "core/digest/Digest.h"
#include "core/user/UserManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/support/SandboxScreenFixture.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/SentText.h"
#include "support/Wait.h"
#include "support/ui/Alerts.h"
#include "support/ui/DoubleTap.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace lumo {
namespace {

using test::doubleTap;
using test::waitUntil;

// Holds the login answer. `signIn` treats an `auth` that comes back empty as a failed login, so it
// never stores an empty token.
struct LoginReply {
    std::optional<QString> auth;
    static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
};

// The screen fixture for the request screens. Its helpers build on the base fixture's `nav`,
// `tester`, `window` and `sandbox`, so each test drives real controllers against the local content
// service.
class RequestScreensTest : public test::SandboxScreenFixture {
protected:
    // Puts back the process-wide state that tests change (an open popup, Arabic language, tablet
    // idiom) before the base fixture tears down. The next test then starts in English on a phone
    // layout.
    void TearDown() override
    {
        // The add-request form lives in the shared popup presenter, not in the test's window, so
        // it would outlive the window if it were not dismissed here.
        ui::PopupPresenter::shared().dismiss();
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        DeviceInfo::current().setUserInterfaceIdiom(InterfaceIdiom::phone);
        SandboxScreenFixture::TearDown();
    }

    // Logs the fixed sandbox account in and stores the returned token under "auth" in the standard
    // defaults. Tests that skip this run as a guest: no own-requests load, and login prompts
    // instead of forms.
    void signIn()
    {
        // Empty until the callback fires, so `waitUntil` can poll `has_value()` to learn that the
        // answer arrived.
        std::optional<Result<LoginReply>> reply;
        NetworkEngine::request<LoginReply>(
            LumoDoruduEndpoint::login{QStringLiteral("07700000001"), passwordDigest(QStringLiteral("password1"))},
            [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        // An assertion here ends only this helper. A login that never answers or fails is
        // reported, and the calling test goes on without a token.
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        DefaultsStore::standard().setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    // Pushes a new requests pager without animation, so one `settle()` is enough for it to be laid
    // out and start its first load.
    MainRequestViewController *openPager()
    {
        auto *pager = new MainRequestViewController;
        nav->pushViewController(pager, false);
        settle();
        return pager;
    }

    /// Waits for a page's first answer through the load gate.
    bool pageFilled(RequestViewController *page)
    {
        // The one-second settle lets the load gate pass the first request before polling starts.
        // Each request fills one section, so any section at all means the first page has arrived.
        settle(1.0);
        return waitUntil([page] { return page->requestTableView()->numberOfSections() > 0; }, 20000);
    }

    /// Opens the reply thread of the first request on `page`.
    void openFirstThread(RequestViewController *page, RequestReplayViewController *&thread)
    {
        // Builds the thread screen straight from the page's first request instead of tapping a
        // row. The page must already be filled, since `front()` on an empty list has no element to
        // give.
        nav->pushViewController(new RequestReplayViewController(RequestViewModel(page->requestListViewModel().data.front())), false);
        settle();
        // Read back from the navigation stack, so a push that did not take leaves `thread` null
        // and the assertion below fails.
        thread = qobject_cast<RequestReplayViewController *>(nav->topViewController());
        ASSERT_NE(thread, nullptr);
    }

    // Collects every logged service call whose path ends with `path`. The suffix match lets
    // "myRequests" or "api/v1/reply" match whatever prefix the client adds. Each entry carries
    // "path" and "query", and callers read the form fields from "query".
    QList<QJsonObject> requestsTo(const QString &path)
    {
        QList<QJsonObject> out;
        // The double-tap tests expect a count of exactly one after a `reset`, so they rely on a
        // reset clearing this log.
        for (const QJsonValue &entry : sandbox.process().requestLog()) {
            const QJsonObject request = entry.toObject();
            if (request.value(QStringLiteral("path")).toString().endsWith(path))
                out << request;
        }
        return out;
    }

    // Sends one control object to the sandbox service. Keys used here are "refuse",
    // "refuse_message", "fail", "slow", "slow_ms" and "reset". Any answer other than 200 is a
    // fatal failure of this helper.
    void control(const QJsonObject &items) { ASSERT_EQ(sandbox.process().control(items).status, 200); }

    /// Opens the add-request form on the public page and fills it in.
    AddRequestView *openFilledForm(RequestViewController *publicPage)
    {
        // Returns null at the first step that fails instead of asserting, so callers can check the
        // result with one `ASSERT_NE`. The tap is not tried when the page never filled.
        if (!pageFilled(publicPage) || !tester.tap(QStringLiteral("floatingAddButton")))
            return nullptr;
        settle(0.3);
        // The form is shown as popup content, not pushed on `nav`, so it is found through the
        // presenter.
        auto *form = qobject_cast<AddRequestView *>(ui::PopupPresenter::shared().currentContent());
        if (!form || !tester.type(QStringLiteral("imdbTextField"), QStringLiteral("tt0133093"))
            || !tester.type(QStringLiteral("detailsTextView"), QStringLiteral("The Matrix, please")))
            return nullptr;
        return form;
    }
};

// A guest sees both tabs and the public list, never triggers an own-requests call, and gets a
// login alert instead of the add form.
TEST_F(RequestScreensTest, GuestSeesPublicRequestsAndIsAskedToLogInForTheRest)
{
    MainRequestViewController *pager = openPager();
    // Index 0 is the public page and index 1 is the user's own page. Other tests rely on the same
    // order.
    ASSERT_EQ(pager->viewControllers().size(), 2);
    EXPECT_EQ(pager->button(0)->text(), "Public requests");
    EXPECT_EQ(pager->button(1)->text(), "My requests");
    EXPECT_EQ(pager->currentIndex(), 0);
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    auto *row = qobject_cast<RequestTableViewCell *>(publicPage->requestTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->usernameLabel()->text().isEmpty());
    EXPECT_FALSE(row->bodyLabel()->text().isEmpty());
    // The own page is built alongside the public one, so an own-requests call could go out without
    // any tab switch.
    EXPECT_TRUE(requestsTo("myRequests").isEmpty()) << "the own page never asks without a login";
    tester.screenshot(QStringLiteral("requests_pager_en"));

    // As a guest the add button raises one alert with a single OK button. The form popup must not
    // open.
    ASSERT_TRUE(tester.tap(QStringLiteral("floatingAddButton")));
    settle(0.5);
    const QList<ui::Alert *> alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->title(), "Login");
    EXPECT_EQ(alerts[0]->message(), "You need login to use this feature");
    EXPECT_EQ(test::alertButtonTitles(alerts[0]), QStringList({"OK"}));
    EXPECT_FALSE(ui::PopupPresenter::shared().isDisplaying());
}

TEST_F(RequestScreensTest, AddedRequestAppearsAfterTheSuccessAndARefusalKeepsTheForm)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));

    ASSERT_TRUE(tester.tap(QStringLiteral("floatingAddButton")));
    settle(0.3);
    auto *form = qobject_cast<AddRequestView *>(ui::PopupPresenter::shared().currentContent());
    ASSERT_NE(form, nullptr);
    // The Request button stays disabled until both the IMDb field and the details are filled, as
    // the next two checks show.
    EXPECT_FALSE(form->requestButton()->isEnabled());
    // The form gives focus to the details view, not the IMDb field, when it opens.
    EXPECT_EQ(form->window()->focusWidget(), form->detailsTextView()) << "the keyboard comes up for the details";
    ASSERT_TRUE(tester.type(QStringLiteral("imdbTextField"), QStringLiteral("tt0133093")));
    EXPECT_FALSE(form->requestButton()->isEnabled()) << "details still empty";
    ASSERT_TRUE(tester.type(QStringLiteral("detailsTextView"), QStringLiteral("The Matrix, please")));
    EXPECT_TRUE(form->requestButton()->isEnabled());
    settle(0.5);
    tester.screenshot(QStringLiteral("requests_form_en"));

    // Refused by the service: the error overlay, the form and its text stay.
    control({{"refuse", QJsonArray{"request"}}});
    // The first tap is refused by the service. The error text shown is the service's own refusal
    // message, and the form with its typed text stays on screen.
    ASSERT_TRUE(tester.tap(QStringLiteral("requestButton")));
    ASSERT_TRUE(waitUntil([&] { return publicPage->hud && publicPage->hud->indicator() == ui::ProgressOverlay::Indicator::Error; }));
    EXPECT_EQ(publicPage->hud->detailText(), "The service refused this action.") << "the service's own words";
    EXPECT_EQ(ui::PopupPresenter::shared().currentContent(), form);
    EXPECT_EQ(form->detailsTextView()->toPlainText(), "The Matrix, please");
    // Lets the error overlay run out before the next tap, so the wait below sees the success
    // overlay rather than the old error.
    settle(2.5);

    // Clears the refusal so the same filled form can be sent again.
    control({{"reset", true}});
    ASSERT_TRUE(tester.tap(QStringLiteral("requestButton")));
    ASSERT_TRUE(waitUntil([&] { return publicPage->hud && publicPage->hud->indicator() == ui::ProgressOverlay::Indicator::Success; }));
    EXPECT_EQ(publicPage->hud->detailText(), "Request was added successfully");
    settle(0.5);
    EXPECT_FALSE(ui::PopupPresenter::shared().isDisplaying());
    settle(2.5); // the overlay ends, the list empties and reloads page 1 through the gate
    ASSERT_TRUE(pageFilled(publicPage));
    const auto *first = qobject_cast<RequestTableViewCell *>(publicPage->requestTableView()->cellForRow({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bodyLabel()->text(), "The Matrix, please");
    // The last call to api/v1/request carries the form fields as query parameters: "imdb" from the
    // text field and "describe" from the details view.
    const QJsonObject sent = requestsTo("api/v1/request").last().value("query").toObject();
    EXPECT_EQ(sent.value("imdb").toString(), "tt0133093");
    EXPECT_EQ(sent.value("describe").toString(), "The Matrix, please");
}

TEST_F(RequestScreensTest, ADoubleTapOnRequestSendsOnceAndAFailureGivesTheButtonBack)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    AddRequestView *form = openFilledForm(publicPage);
    ASSERT_NE(form, nullptr);

    // Refused after a while: one request went, and Request comes back with the text.
    control({{"refuse", QJsonArray{"request"}}, {"slow", QJsonArray{"request"}}, {"slow_ms", 1000}});
    doubleTap(form->requestButton());
    // Checked right after the double tap: the button is already off, so the second tap cannot send
    // again.
    EXPECT_FALSE(form->requestButton()->isEnabled()) << "no second request while the first is on its way";
    ASSERT_TRUE(waitUntil([&] { return publicPage->hud && publicPage->hud->indicator() == ui::ProgressOverlay::Indicator::Error; }));
    // Exactly one call despite two taps. After the refusal the button comes back and the text is
    // kept for a retry.
    EXPECT_EQ(requestsTo("api/v1/request").size(), 1);
    EXPECT_TRUE(form->requestButton()->isEnabled());
    EXPECT_EQ(form->detailsTextView()->toPlainText(), "The Matrix, please");
    settle(2.5);

    // Accepted after a while: one more request and one "Success".
    control({{"reset", true}});
    control({{"slow", QJsonArray{"request"}}, {"slow_ms", 1000}});
    doubleTap(form->requestButton());
    ASSERT_TRUE(waitUntil([&] { return publicPage->hud && publicPage->hud->indicator() == ui::ProgressOverlay::Indicator::Success; }));
    settle(0.5);
    EXPECT_EQ(requestsTo("api/v1/request").size(), 1);
    EXPECT_FALSE(ui::PopupPresenter::shared().isDisplaying());
    settle(2.5); // the one success reloads the list once
    ASSERT_TRUE(pageFilled(publicPage));
    const auto &requests = publicPage->requestListViewModel().data;
    // The refused round added nothing, so exactly one request with this description means the
    // accepted double tap added one entry.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const Request::RequestData &r) { return r.descr == QStringLiteral("The Matrix, please"); }),
              1);
}

TEST_F(RequestScreensTest, ThreadShowsTheRequestFirstAndSendsARepliesThatReachTheList)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    const Request::RequestData request = publicPage->requestListViewModel().data.front();
    // A request with no reply list counts as zero replies.
    const size_t repliesBefore = request.reply.value_or(std::vector<Request::RequestData::RequestReply>{}).size();

    auto *row = publicPage->requestTableView()->cellForRow({0, 0});
    ASSERT_NE(row, nullptr);
    // Clicks 20 pixels in from the right edge and 10 up from the bottom of the first row. The
    // checks below expect that spot to open the thread.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(row->width() - 20, row->height() - 10));
    settle();
    auto *thread = qobject_cast<RequestReplayViewController *>(nav->topViewController());
    ASSERT_NE(thread, nullptr);
    // Entry 0 is the request itself, followed by one entry per reply. For example, 3 replies give
    // 4 sections.
    EXPECT_EQ(thread->requestReplayTableView()->numberOfSections(), int(repliesBefore + 1));
    auto *firstEntry = qobject_cast<RequestReplayTableViewCell *>(thread->requestReplayTableView()->cellForRow({0, 0}));
    ASSERT_NE(firstEntry, nullptr);
    EXPECT_EQ(firstEntry->messageLabel()->text(), request.descr.value_or(QString()));
    // Signed in, the thread's accessory view is the input bar. For a guest it is a notice instead,
    // as the guest test checks.
    EXPECT_EQ(thread->inputAccessoryView(), thread->inputBar());

    // A refused reply keeps the typed text and adds nothing.
    control({{"refuse", QJsonArray{"reply"}}});
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("Any news?")));
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    // Waits until the reply call has actually reached the service before waiting for Send to come
    // back.
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("api/v1/reply").isEmpty(); }));
    // Send comes back once the refusal has been answered.
    ASSERT_TRUE(waitUntil([&] { return thread->inputBar()->sendButton()->isEnabled(); }));
    // A short settle so the refusal handling finishes before the text and entry count are checked.
    settle(0.2);
    EXPECT_EQ(thread->inputBar()->text(), "Any news?");
    EXPECT_EQ(thread->requestReplayTableView()->numberOfSections(), int(repliesBefore + 1));

    control({{"reset", true}});
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    // Success adds one entry after the request and its old replies, so the count becomes
    // `repliesBefore + 2`, and the input is cleared.
    ASSERT_TRUE(waitUntil([&] { return thread->requestReplayTableView()->numberOfSections() == int(repliesBefore + 2); }));
    EXPECT_EQ(thread->inputBar()->text(), "");
    // Zero-based index of the new reply. With 3 earlier replies, sections 0 to 3 are the request
    // and those replies, and 4 is the new one.
    const int last = int(repliesBefore + 1);
    auto *added = qobject_cast<RequestReplayTableViewCell *>(thread->requestReplayTableView()->cellForRow({last, 0}));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->messageLabel()->text(), "Any news?");
    tester.screenshot(QStringLiteral("requests_thread_en"));

    // Two seconds later the list's own copy of the request has the reply too.
    settle(2.1);
    // A reference into the list's data, read after the 2.1-second settle, so it sees any update
    // the list has made by then.
    const auto &replies = publicPage->requestListViewModel().data.front().reply;
    ASSERT_TRUE(replies);
    EXPECT_EQ(replies->size(), repliesBefore + 1);
    EXPECT_EQ(replies->back().reply_body, "Any news?");
}

TEST_F(RequestScreensTest, ADoubleTapOnTheReplySendSendsOnce)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    RequestReplayViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstThread(publicPage, thread));
    const int entries = thread->requestReplayTableView()->numberOfSections();

    // A failed reply answered after one second. Send must stay off for that whole second.
    control({{"fail", QJsonArray{"reply"}}, {"slow", QJsonArray{"reply"}}, {"slow_ms", 1000}});
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("Any news?")));
    doubleTap(thread->inputBar()->sendButton());
    EXPECT_FALSE(thread->inputBar()->sendButton()->isEnabled());
    // Typing on while it is sent does not give Send back.
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("!")));
    EXPECT_FALSE(thread->inputBar()->sendButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return thread->inputBar()->sendButton()->isEnabled(); }));
    EXPECT_EQ(requestsTo("api/v1/reply").size(), 1);
    // The failed reply leaves the text as typed, including the "!" added during the send.
    EXPECT_EQ(thread->inputBar()->text(), "Any news?!");

    control({{"reset", true}});
    control({{"slow", QJsonArray{"reply"}}, {"slow_ms", 1000}});
    doubleTap(thread->inputBar()->sendButton());
    // Waits for exactly one new entry, then settles half a second more so a second, late reply
    // would still show in the counts below.
    ASSERT_TRUE(waitUntil([&] { return thread->requestReplayTableView()->numberOfSections() == entries + 1; }));
    settle(0.5);
    EXPECT_EQ(requestsTo("api/v1/reply").size(), 1);
    EXPECT_EQ(thread->requestReplayTableView()->numberOfSections(), entries + 1);
}

TEST_F(RequestScreensTest, ATappedPictureOpensThatUsersProfile)
{
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    // The requester's id, or -1 when the data has none, compared with the id of the profile screen
    // that opens.
    const qint64 requester = publicPage->requestListViewModel().data.front().userid.value_or(-1);
    auto *row = qobject_cast<RequestTableViewCell *>(publicPage->requestTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    // Clicks the picture widget itself rather than the row, so the profile opens instead of the
    // thread.
    QTest::mouseClick(row->profileImageView(), Qt::LeftButton);
    settle();
    auto *profile = qobject_cast<ProfileViewController *>(nav->topViewController());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->socialProfileViewModel().userId(), requester);
}

TEST_F(RequestScreensTest, GuestThreadShowsTheNoticeInsteadOfTheBar)
{
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    RequestReplayViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstThread(publicPage, thread));
    // For a guest the accessory view is something other than the input bar. The notice is visible
    // and the bar is hidden.
    EXPECT_NE(thread->inputAccessoryView(), thread->inputBar());
    EXPECT_TRUE(thread->inputAccessoryView()->isVisible());
    EXPECT_FALSE(thread->inputBar()->isVisible());
}

TEST_F(RequestScreensTest, FailedFurtherPageIsAskedForAgain)
{
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    // Page 1 is already loaded. Every further listRequests call now fails.
    control({{"fail", QJsonArray{"listRequests"}}});
    publicPage->loadNextPage();
    ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }));
    EXPECT_EQ(test::presentedAlerts(window.get())[0]->title(), "Error");
    // After the failed call the page number is still 1, so the next attempt asks for page 2 again
    // instead of skipping to page 3.
    EXPECT_EQ(publicPage->requestListViewModel().pageNumber, 1) << "the failed page is not skipped";
    control({{"reset", true}});
    publicPage->loadNextPage();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("listRequests").size() >= 1; }));
    // Query values are logged as strings, so page 2 is compared as "2".
    EXPECT_EQ(requestsTo("listRequests").last().value("query").toObject().value("page").toString(), "2");
}

TEST_F(RequestScreensTest, PagerStripAndFormTakeThePhoneOrTabletSizes)
{
    signIn();
    // Expected sizes per idiom. For each idiom, `side` is the strip's margin on both sides,
    // `barHeight` the height of the strip and its buttons, and `addButton` the floating button's
    // width. The form's width is `formWidthShare` of the screen width.
    const struct {
        InterfaceIdiom idiom;
        int side;
        int barHeight;
        int addButton;
        double formWidthShare;
        int fieldHeight;
        int detailsHeight;
        const char *shot;
    } cases[] = {
        {InterfaceIdiom::phone, 12, 70, 40, 1 / 1.1, 40, 100, "requests_sizes_phone"},
        {InterfaceIdiom::pad, 36, 80, 60, 1 / 1.4, 60, 140, "requests_sizes_pad"},
    };
    for (const auto &c : cases) {
        // Labels every failure inside the loop with the case's screenshot name.
        SCOPED_TRACE(c.shot);
        DeviceInfo::current().setUserInterfaceIdiom(c.idiom);
        // The window is rebuilt after the idiom changes, so the new pager is laid out with the new
        // sizes.
        rebuildWindow();
        MainRequestViewController *pager = openPager();
        ASSERT_TRUE(pageFilled(pager->viewControllers()[0]));
        // The shared strip of the pagers, in "PrimaryColorLighter" beside the two buttons.
        auto *strip = tester.find<HeaderPagerButtons>(QStringLiteral("headerTabmanButtons"));
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(strip->isVisible());
        // The strip's rectangle in the pager's view coordinates, so its margins can be compared
        // with the view's edges.
        const QRect bar(strip->mapTo(pager->view(), QPoint()), strip->size());
        EXPECT_EQ(bar.left(), c.side);
        // QRect::right() is left + width - 1, so the right margin is width - 1 - right. For
        // example, a view 400 wide with right() at 387 leaves 12, the phone margin.
        EXPECT_EQ(pager->view()->width() - 1 - bar.right(), c.side);
        EXPECT_EQ(bar.height(), c.barHeight);
        EXPECT_EQ(pager->button(0)->height(), c.barHeight);
        const QImage drawn = strip->grab().toImage();
        // Samples 8 pixels in from the strip's right edge at half its height, beside the buttons,
        // where the strip's own colour shows.
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 8, drawn.height() / 2), appColor(AppColor::primaryLighter));
        EXPECT_EQ(pager->floatingAddButton()->width(), c.addButton);
        // The row's name and date get the room their fonts need.
        auto *row = qobject_cast<RequestTableViewCell *>(pager->viewControllers()[0]->requestTableView()->cellForRow({0, 0}));
        ASSERT_NE(row, nullptr);
        EXPECT_GE(row->usernameLabel()->height(), row->usernameLabel()->sizeHint().height());
        EXPECT_GE(row->dateLabel()->height(), row->dateLabel()->sizeHint().height());

        ASSERT_TRUE(tester.tap(QStringLiteral("floatingAddButton")));
        settle(0.5);
        auto *form = qobject_cast<AddRequestView *>(ui::PopupPresenter::shared().currentContent());
        ASSERT_NE(form, nullptr);
        // The width is truncated. For a screen 400 wide, 400 / 1.1 = 363.6 gives 363 on a phone,
        // and 400 / 1.4 = 285.7 gives 285 on a tablet.
        EXPECT_EQ(form->width(), int(screenWidth() * c.formWidthShare));
        const QRect shown(form->mapTo(window.get(), QPoint()), form->size());
        // Allows 2 pixels of rounding between the form's centre and the window's centre.
        EXPECT_NEAR(shown.center().x(), window->width() / 2, 2) << "the form is centred";
        EXPECT_EQ(form->imdbTextField()->height(), c.fieldHeight);
        EXPECT_EQ(form->detailsTextView()->height(), c.detailsHeight);
        // The Request button must end inside the form's height, not be cut off below it.
        EXPECT_LE(form->requestButton()->geometry().bottom(), form->height());
        tester.screenshot(QString::fromLatin1(c.shot));
        // The form is dismissed and the pager popped, so the next case starts from an empty stack
        // in a fresh window.
        ui::PopupPresenter::shared().dismiss();
        settle(0.5);
        nav->popViewController(false);
        settle();
    }
}

TEST_F(RequestScreensTest, ArabicScreensAreMirrored)
{
    signIn();
    // Both the localization and the widget layout direction are switched. TearDown sets both back
    // to English.
    Localization::shared().setLanguageCode(QStringLiteral("ar"));
    ui::applyInterfaceLanguage(QStringLiteral("ar"));
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    EXPECT_EQ(pager->button(0)->text(), QString::fromUtf8("الطلبات العامة"));
    // The first page's button and the add button sit on the mirrored sides.
    EXPECT_GT(pager->button(0)->mapTo(pager->view(), QPoint()).x(), pager->button(1)->mapTo(pager->view(), QPoint()).x());
    // The floating add button moves to the left half of the view.
    EXPECT_LT(pager->floatingAddButton()->x(), pager->view()->width() / 2);
    auto *row = qobject_cast<RequestTableViewCell *>(publicPage->requestTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->profileImageView()->x(), row->width() / 2) << "the picture leads on the right";
    tester.screenshot(QStringLiteral("requests_pager_ar"));

    ASSERT_TRUE(tester.tap(QStringLiteral("floatingAddButton")));
    settle(0.5);
    ASSERT_NE(qobject_cast<AddRequestView *>(ui::PopupPresenter::shared().currentContent()), nullptr);
    tester.screenshot(QStringLiteral("requests_form_ar"));
    ui::PopupPresenter::shared().dismiss();
    settle(0.5);

    RequestReplayViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstThread(publicPage, thread));
    auto *entry = qobject_cast<RequestReplayTableViewCell *>(thread->requestReplayTableView()->cellForRow({0, 0}));
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->userProfileImageView()->x(), entry->width() / 2);
    tester.screenshot(QStringLiteral("requests_thread_ar"));
}

TEST_F(RequestScreensTest, AnAddedRequestAlsoRefreshesMyRequests)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    RequestViewController *ownPage = pager->viewControllers()[1];
    // Visits the own page first so it loads, and records its count before anything is added.
    pager->moveToPage(1);
    settle();
    ASSERT_TRUE(pageFilled(ownPage));
    const size_t ownBefore = ownPage->requestListViewModel().myRequestsData.size();
    pager->moveToPage(0);
    settle();

    AddRequestView *form = openFilledForm(publicPage);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("requestButton")));
    ASSERT_TRUE(waitUntil([&] { return publicPage->hud && publicPage->hud->indicator() == ui::ProgressOverlay::Indicator::Success; }));
    // Each poll first calls `tester.advance(0.05)`, then checks whether the own list has grown by
    // exactly one within the 20000 wait.
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.05);
        return ownPage->requestListViewModel().myRequestsData.size() == ownBefore + 1;
    }, 20000));
    // The added request must come first in the own list.
    EXPECT_EQ(ownPage->requestListViewModel().myRequestsData.front().descr, "The Matrix, please") << "newest first";
    // Collecting ids into a set collapses duplicates, so a set one larger than before shows no
    // request came twice. A missing id counts as 0.
    QSet<qint64> ids;
    for (const auto &request : ownPage->requestListViewModel().myRequestsData)
        ids.insert(request.id.value_or(0));
    EXPECT_EQ(size_t(ids.size()), ownBefore + 1) << "each request once";
    pager->moveToPage(1);
    settle();
    // The own page's table shows one section per request, matching the grown list.
    EXPECT_EQ(ownPage->requestTableView()->numberOfSections(), int(ownBefore + 1));
}

TEST_F(RequestScreensTest, MyRequestsKeepsItsLoginPromptAcrossTabs)
{
    MainRequestViewController *pager = openPager();
    RequestViewController *ownPage = pager->viewControllers()[1];
    // The login button may not exist yet, so a null pointer counts as no prompt.
    auto promptShown = [&] { return ownPage->loginButton && ownPage->loginButton->isVisible(); };
    pager->moveToPage(1);
    settle();
    ASSERT_TRUE(promptShown());
    // Two rounds of tab switching check that the prompt hides on the public page and comes back
    // each time on the own page.
    for (int round = 0; round < 2; ++round) {
        pager->moveToPage(0);
        settle();
        EXPECT_FALSE(promptShown()) << "not over the public page, round " << round;
        pager->moveToPage(1);
        settle();
        EXPECT_TRUE(promptShown()) << "back on the own page, round " << round;
    }
    // The guest never asks for its own requests, however often the tab is shown.
    EXPECT_TRUE(requestsTo("myRequests").isEmpty());
}

TEST_F(RequestScreensTest, AFailedOrRefusedReplyIsToldAndKeepsTheText)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    RequestReplayViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstThread(publicPage, thread));
    const int entries = thread->requestReplayTableView()->numberOfSections();
    struct Case { QJsonObject control; QString message; };
    // A refusal shows the service's "refuse_message" text. A failure shows the app's fixed text,
    // spelled exactly as the app spells it.
    const Case cases[] = {
        {{{"refuse", QJsonArray{"reply"}}, {"refuse_message", "Replies are closed"}}, QStringLiteral("Replies are closed")},
        {{{"fail", QJsonArray{"reply"}}}, QStringLiteral("Something wen't wrong, try again please.")},
    };
    // Typed once. Each case then checks that the same text is still there after its error.
    ASSERT_TRUE(tester.type(QStringLiteral("inputBarTextView"), QStringLiteral("Any news?")));
    for (const Case &c : cases) {
        // Resets before each case, so the refusal of the first case does not carry into the
        // failure case.
        control({{"reset", true}});
        control(c.control);
        ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
        ASSERT_TRUE(waitUntil([&] { return !test::presentedAlerts(window.get()).isEmpty(); }, 20000)) << c.message.toStdString();
        const auto alerts = test::presentedAlerts(window.get());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), "Error");
        EXPECT_EQ(alerts.first()->message(), c.message);
        // Taps the alert's first button, the only alert then present, so the next case again
        // counts exactly one alert.
        test::tapAlertButton(tester, alerts.first(), 0);
        EXPECT_EQ(thread->inputBar()->text(), "Any news?");
        EXPECT_TRUE(thread->inputBar()->sendButton()->isEnabled());
        EXPECT_EQ(thread->requestReplayTableView()->numberOfSections(), entries);
    }
}

TEST_F(RequestScreensTest, AReplyTooLongForTheAddressIsKeptAndNotSent)
{
    signIn();
    MainRequestViewController *pager = openPager();
    RequestViewController *publicPage = pager->viewControllers()[0];
    ASSERT_TRUE(pageFilled(publicPage));
    RequestReplayViewController *thread = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstThread(publicPage, thread));
    // Arabic takes six address characters a letter: 2,000 of them were answered 414.
    const QString tooLong = QString(kMaxSentTextLength + 1, QChar(0x0639));
    // Set directly on the bar rather than typed character by character.
    thread->inputBar()->setText(tooLong);
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    settle(0.2);
    const auto alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->message(), "The text is too long: at most 800 characters");
    test::tapAlertButton(tester, alerts.first(), 0);
    EXPECT_EQ(thread->inputBar()->text(), tooLong);
    // The length check stops the send before any call reaches the service.
    EXPECT_TRUE(requestsTo("api/v1/reply").isEmpty());

    // At the limit it goes, and the service takes it.
    const QString longest = QString(kMaxSentTextLength, QChar(0x0639));
    thread->inputBar()->setText(longest);
    ASSERT_TRUE(tester.tap(QStringLiteral("inputBarSendButton")));
    // The input clears only when the reply goes through, so an empty bar means the service took
    // it.
    ASSERT_TRUE(waitUntil([&] { return thread->inputBar()->text().isEmpty(); }, 20000));
    ASSERT_EQ(requestsTo("api/v1/reply").size(), 1);
    // The service received the full-length text unchanged in the "reply_body" query field.
    EXPECT_EQ(requestsTo("api/v1/reply").front().value("query").toObject().value("reply_body").toString(), longest);
}

} // namespace
} // namespace lumo

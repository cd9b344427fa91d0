/*
 * Tests the provider information rows and cell, then opens the provider and notification screens
 * through ScreenRouter inside ScreenFixture's navigation stack. The notification tests start a
 * local content service and point LUMO_PROBE_URL at its probe before the screen opens, then wait
 * for the first page. Stopping the service, changing the host and restarting the service exercise
 * two failure paths: an alert for a failed further page, and the empty state whose retry reloads
 * page 1. A tap on a movie card then opens that title's details.
 */
#include "details/MovieDetailsViewController.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "shell/notifications/NotificationTableViewCell.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/notifications/NotificationViewController.h"
#include "shell/provider/CompanyInfo.h"
#include "shell/provider/CompanyInfoViewController.h"
#include "shell/router/ScreenRouter.h"
#include "shell/support/ScreenFixture.h"
#include "shell/support/ShellSandbox.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/Wait.h"

#include <QtCore/QVariant>
#include <QtGui/QImage>

namespace lumo {
namespace {

TEST(CompanyInfoTest, TenRowsWithEmptyValuesBeforeAnyServerCheckAndTextOnly)
{
    // ScopedDefaults gives the test its own defaults store.
    test::ScopedDefaults defaults;
    defaults.store().setValue("webFURL", 42);
    defaults.store().setValue("isp", QStringLiteral("Lumo Net"));
    CompanyInfoViewModel vm;
    vm.fillRows();
    ASSERT_EQ(vm.data().size(), 10u);
    // In each row, value holds the label and title holds the content. A number stored under
    // webFURL gives empty content, and the isp text lands in row 5.
    EXPECT_EQ(vm.data()[0].value, "URL");
    EXPECT_EQ(vm.data()[0].title, "") << "a number stored under webFURL reads as empty text";
    EXPECT_EQ(vm.data()[5].title, "Lumo Net");
    EXPECT_EQ(vm.data()[7].value, "Device Type");
    EXPECT_FALSE(vm.data()[7].title.isEmpty());
    EXPECT_EQ(vm.data()[9].value, "OS Version");
    // A known model identifier maps to a display name; an unknown one comes back unchanged.
    EXPECT_EQ(deviceModelName(QStringLiteral("iPhone14,2")), "iPhone 13 Pro");
    EXPECT_EQ(deviceModelName(QStringLiteral("Unknown9,9")), "Unknown9,9");
}

TEST(CompanyInfoCellTest, TheValuePillIsAlwaysThereWithItsRoundedCorners)
{
    // Both colours are looked up by theme name, so the pixel checks follow the theme.
    const QColor pillColour = themeColor(QStringLiteral("PrimaryColor"));
    const QColor rowColour = themeColor(QStringLiteral("PrimaryColorLighter"));
    // Runs once with an empty value and once with a value, so the pill has to show even with no
    // text.
    for (const QString &value : {QString(), QStringLiteral("Lumo Net")}) {
        SCOPED_TRACE(value.isEmpty() ? "empty value" : "a value");
        CompanyInfoTableViewCell cell;
        // A fixed 350x50 cell keeps the geometry checks fixed: the pill is at least 20 wide and 30
        // high, and its right edge is at least 12 in from the cell's edge.
        cell.resize(350, 50);
        cell.setCompanyInfoTupe(CompanyInfoRow{value, QStringLiteral("ISP")});
        LumoDoruduLabel *pill = cell.titleLabel();
        EXPECT_FALSE(pill->isHidden());
        const QRect area = pill->geometry();
        EXPECT_GE(area.width(), 20) << "the padding on both sides";
        EXPECT_GE(area.height(), 30);
        EXPECT_LE(area.right(), 350 - 12);
        // The cell is rendered to an image. The pill's centre has the pill colour, and one pixel
        // in from each corner of its rectangle lies outside the rounded corner.
        const QImage image = cell.grab().toImage();
        EXPECT_EQ(image.pixelColor(area.center()), pillColour);
        // Corners of 10 points: the square's corner is the row's colour, not the pill's.
        EXPECT_EQ(image.pixelColor(area.topLeft() + QPoint(1, 1)), rowColour);
        EXPECT_EQ(image.pixelColor(area.bottomRight() - QPoint(1, 1)), rowColour);
    }
}

class ShellScreensTest : public test::ScreenFixture {};

TEST_F(ShellScreensTest, ProviderScreenListsTenRowsEachTimeItOpens)
{
    // Country, city and ISP are set before the screen opens.
    DefaultsStore::standard().setValue("country", QStringLiteral("Iraq"));
    DefaultsStore::standard().setValue("city", QStringLiteral("Erbil"));
    DefaultsStore::standard().setValue("isp", QStringLiteral("Lumo Net"));
    // The screen opens twice, with a pop to the root between; each opening must show exactly 10
    // sections, not rows left over from the first.
    for (int open = 0; open < 2; ++open) {
        auto *screen = dynamic_cast<CompanyInfoViewController *>(ScreenRouter::navigate(opener, ControllerType::companyInfo{}));
        ASSERT_NE(screen, nullptr);
        settle();
        EXPECT_EQ(screen->companyInfoTableView()->numberOfSections(), 10);
        if (open == 0) {
            EXPECT_FALSE(tester.screenshot(QStringLiteral("provider_en")).isEmpty());
        }
        nav->popToRootViewController(false);
        settle();
    }
}

TEST_F(ShellScreensTest, NotificationListShowsCardsAndKeepsThemWhenAFurtherPageFails)
{
    test::ShellSandbox sandbox;
    ASSERT_TRUE(sandbox.start());
    // The probe address points at the sandbox for this test and is unset at its end.
    qputenv("LUMO_PROBE_URL", (sandbox.base() + "probe").toUtf8());
    auto *list = dynamic_cast<NotificationViewController *>(ScreenRouter::navigate(opener, ControllerType::notification{}));
    ASSERT_NE(list, nullptr);
    // The load gate: 0.7 s later the overlay and the probe, then the first page.
    settle();
    // Ten sections, one for each card of the first page.
    ASSERT_TRUE(test::waitUntil([&] { return list->notificationTableView()->numberOfSections() == 10; }, 20000));
    settle();
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the bar comes back once a page has arrived";
    auto *card = qobject_cast<NotificationTableViewCell *>(list->notificationTableView()->cellForRow({0, 0}));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->titleLabel()->text().isEmpty());
    EXPECT_FALSE(card->dateLabel()->text().isEmpty());
    EXPECT_FALSE(tester.screenshot(QStringLiteral("notifications_en")).isEmpty());

    // A further page that fails: the alert, the cards stay, the footer is ready to ask again.
    sandbox.stop();
    // The footer attached to the table shows whether a further page is loading.
    auto *footer = ui::LoadMoreFooter::of(list->notificationTableView());
    ASSERT_NE(footer, nullptr);
    // Scrolling to the end asks for page 2 from the stopped service; the wait ends when the footer
    // stops loading.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("notificationTableView")));
    ASSERT_TRUE(test::waitUntil([&] { return !footer->isLoading(); }, 20000));
    EXPECT_EQ(list->notificationTableView()->numberOfSections(), 10);
    // After the failure, the 10 cards and page number 1 are unchanged.
    EXPECT_EQ(list->notificationListViewModel()->pageNumber(), 1);
    bool alertShown = false;
    // The alert is found by its class name among the window's child widgets.
    for (auto *w : window->findChildren<QWidget *>())
        alertShown = alertShown || w->inherits("lumo::ui::Alert");
    EXPECT_TRUE(alertShown);

    ASSERT_TRUE(sandbox.restart());
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("notificationTableView")));
    // After the restart, another scroll to the end loads page 2: 20 sections.
    ASSERT_TRUE(test::waitUntil([&] { return list->notificationTableView()->numberOfSections() == 20; }, 20000));
    EXPECT_EQ(list->notificationListViewModel()->pageNumber(), 2);

    // A tap on a card about a title replaces the list with that title's details.
    list->notificationTableView()->scrollToRow({0, 0}, ui::ScrollPosition::Top, false);
    settle();
    auto *first = qobject_cast<NotificationTableViewCell *>(list->notificationTableView()->cellForRow({0, 0}));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->didReceivedNotificationViewModel());
    // The movie id is read from the card's view model before the tap, so it can be compared with
    // the opened screen.
    const qint64 movieId = first->didReceivedNotificationViewModel()->movieId();
    ASSERT_EQ(first->didReceivedNotificationViewModel()->type(), "movie");
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    settle();
    // Two controllers: the root opener and the details screen on top.
    ASSERT_EQ(nav->viewControllers().size(), 2);
    auto *details = dynamic_cast<MovieDetailsViewController *>(nav->topViewController());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->movieViewModel.movieIdParameter, movieId);
    qunsetenv("LUMO_PROBE_URL");
}

TEST_F(ShellScreensTest, AFailedFirstPageShowsTheEmptyStateWhoseRetryLoadsTheSamePage)
{
    test::ShellSandbox sandbox;
    ASSERT_TRUE(sandbox.start());
    qputenv("LUMO_PROBE_URL", (sandbox.base() + "probe").toUtf8());
    auto *list = dynamic_cast<NotificationViewController *>(ScreenRouter::navigate(opener, ControllerType::notification{}));
    ASSERT_NE(list, nullptr);
    settle();
    // The probe passed; the page itself fails (the API address no longer answers).
    DefaultsStore::standard().setValue("host", QStringLiteral("http://127.0.0.1:1/"));
    ASSERT_TRUE(test::waitUntil([&] {
        auto *label = IllustrationManager::shared().label();
        return label && label->isVisibleTo(list->view());
    }, 20000));
    // The empty-state text is the raw value of unknownError.
    EXPECT_EQ(IllustrationManager::shared().label()->text(), rawValue(NetworkError::unknownError));
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "Back stays within reach of the failure";
    EXPECT_EQ(list->notificationTableView()->numberOfSections(), 0);

    // Points the client back at the service; the retry then loads page 1 again, giving 10 sections
    // and page number 1.
    sandbox.pointClientAtService();
    list->didTapTryAgain();
    settle();
    ASSERT_TRUE(test::waitUntil([&] { return list->notificationTableView()->numberOfSections() == 10; }, 20000));
    EXPECT_EQ(list->notificationListViewModel()->pageNumber(), 1);
    qunsetenv("LUMO_PROBE_URL");
}

} // namespace
} // namespace lumo

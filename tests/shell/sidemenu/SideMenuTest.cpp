/*
 * Tests the side menu: the ten-row list model and its lookups, the login gate on three rows,
 * logout and language changes as seen in UserManager and DefaultsStore, and which rows close the
 * menu container. SideMenuTest sets English and left-to-right before each test, and after it
 * restores them along with the shared language type and any open popup. openMenu pushes a fresh
 * menu whose resetRoot only counts calls in rootResets. Rows are tapped through the tester by
 * object name, and alerts are found by searching the window for a presented ui::Alert. Some tests
 * point "host" at a scripted local service and inspect what arrives, and two use
 * ScopedFileDefaults to block writes and then read the stored values back as the next launch
 * would.
 */
#include "shell/sidemenu/SideMenuViewController.h"

#include "browse/history/MainWatchHistoryViewController.h"
#include "support/ScriptedService.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/store/DefaultsStore.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "playback/settings/PlayerSettingsViewController.h"
#include "requests/MainRequestViewController.h"
#include "shell/provider/CompanyInfoViewController.h"
#include "social/wall/SocialWallViewController.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/notifications/NotificationViewController.h"
#include "shell/sidemenu/SideMenuActions.h"
#include "shell/support/ScreenFixture.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/PrintCapture.h"
#include "support/ScopedFileDefaults.h"
#include "support/Wait.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QApplication>

namespace lumo {
namespace {

// Checks the row order, that each key converts to its case and back, that lookup is case-sensitive
// ("watch history" has no case), and how many cases need a login or close the menu.
TEST(SideMenuListTest, TenEntriesInMenuOrderWithTheirKeysAndIcons)
{
    const SideMenuListViewModel vm;
    ASSERT_EQ(vm.data().size(), 10u);
    const QStringList keys = {"Watch History", "Favorite", "Notification", "Social Wall", "Requests",
                              "Change Language", "Profile Settings", "Player Settings", "Company Information",
                              "Contact Us"};
    // Index i of the list must carry keys[i], so the order of the rows is part of what is checked.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rawValue(vm.data()[size_t(i)].title), keys[i]);
        EXPECT_EQ(sideMenuCaseFromRawValue(keys[i]), vm.data()[size_t(i)].title);
    }
    EXPECT_EQ(vm.data()[1].iconName, "star");
    EXPECT_FALSE(sideMenuCaseFromRawValue("watch history").has_value());
    // Three entries need a login; three close the menu.
    int gated = 0, closing = 0;
    for (SideMenuCase c : allSideMenuCases()) {
        gated += requiresLogin(c);
        closing += closesMenu(c);
    }
    EXPECT_EQ(gated, 3);
    EXPECT_EQ(closing, 3);
}

class SideMenuTest : public test::ScreenFixture {
protected:
    // Language and direction are set before the base SetUp so the fixture starts in English,
    // left-to-right.
    void SetUp() override
    {
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::ScreenFixture::SetUp();
    }

    // The popup is dismissed before the base teardown, then English, left-to-right and the shared
    // language type are set again, since tests switch these shared settings to Arabic or Kurdish.
    void TearDown() override
    {
        if (ui::PopupPresenter::shared().isDisplaying())
            ui::PopupPresenter::shared().dismiss();
        test::ScreenFixture::TearDown();
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        LanguageManager::shared().languageType = LanguageType::english;
    }

    // Each call builds a new menu, so it reads whatever is stored at that moment; tests open a
    // second menu after storing a login to see the logged-in header.
    SideMenuViewController *openMenu()
    {
        auto *menu = new SideMenuViewController(std::make_unique<SideMenuListViewModel>());
        // Replacing resetRoot with a counter lets logout tests count root resets without swapping
        // the window's root.
        menu->resetRoot = [this] { ++rootResets; };
        nav->pushViewController(menu, false);
        settle();
        return menu;
    }

    /// Taps the menu's row as a viewer does, scrolling the menu to it first.
    bool tapRow(SideMenuCase row)
    {
        return tester.tapInList(QStringLiteral("tableViewSlideMenu"), QStringLiteral("sideMenuCell_") + rawValue(row));
    }

    // Returns the first presented alert among the window's children, or nullptr when none is
    // presented.
    ui::Alert *alert() const
    {
        const auto alerts = window->findChildren<ui::Alert *>();
        for (ui::Alert *a : alerts)
            if (a->isPresented())
                return a;
        return nullptr;
    }

    DefaultsStore &store() { return DefaultsStore::standard(); }
    int rootResets = 0;
};

// Logged out, the menu shows ten sections, the default "Nickname" header and a Login button, and
// each gated row presents an alert while the menu stays on top. After a login is stored, a new
// menu shows the nickname and Logout, and Watch History opens with no alert.
TEST_F(SideMenuTest, GatedRowsAskForALoginUntilTheViewerHasOne)
{
    SideMenuViewController *menu = openMenu();
    EXPECT_EQ(menu->tableViewSlideMenu()->numberOfSections(), 10);
    EXPECT_EQ(menu->headerViewSlideMenu()->usernameLabel()->text(), "Welcome\n Nickname");
    EXPECT_EQ(menu->loginOrLogoutView()->actionButton()->text(), "Login");

    for (SideMenuCase gated : {SideMenuCase::history, SideMenuCase::favoriate, SideMenuCase::profileSettings}) {
        ASSERT_TRUE(tapRow(gated));
        settle();
        EXPECT_EQ(nav->topViewController(), menu) << rawValue(gated).toStdString();
        ui::Alert *prompt = alert();
        ASSERT_NE(prompt, nullptr) << rawValue(gated).toStdString();
        prompt->dismiss(false);
        settle();
    }

    // Rows outside the gate open for everyone.
    ASSERT_TRUE(tapRow(SideMenuCase::notification));
    settle();
    EXPECT_NE(dynamic_cast<NotificationViewController *>(nav->topViewController()), nullptr);
    nav->popToViewController(menu, false);
    settle();

    // Values stored here reach only menus opened afterwards, hence the second openMenu.
    store().setValue("auth", QStringLiteral("token-1"));
    store().setValue("userNicName", QStringLiteral("sandbox_viewer"));
    SideMenuViewController *loggedIn = openMenu();
    EXPECT_EQ(loggedIn->headerViewSlideMenu()->usernameLabel()->text(), "Welcome\n sandbox_viewer");
    EXPECT_EQ(loggedIn->loginOrLogoutView()->actionButton()->text(), "Logout");
    // Watch History is the first row, so it is tapped by name without scrolling.
    ASSERT_TRUE(tester.tap(QStringLiteral("sideMenuCell_Watch History")));
    settle();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_NE(dynamic_cast<MainWatchHistoryViewController *>(nav->topViewController()), nullptr);
}

using test::PrintCapture;
using test::printedLines;

// For both an error reply and a cut-off transfer, confirming logout clears only the auth token at
// once and resets the root once. One POST to updatetoken carries the push token as oldToken and
// the login token as newToken and as the AuthKey header.
TEST_F(SideMenuTest, LogoutSendsBothTokensAndClearsOnlyTheLoginTokenEvenWhenTheRequestFails)
{
    PrintCapture capture;
    const struct {
        const char *name;
        test::Reply reply;
    } failures[] = {
        {"error status", {.status = 500, .body = R"({"code": "error", "message": "down"})"}},
        {"transfer cut off", {.cutOff = true}},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        test::ScriptedService server;
        server.respond(failure.reply);
        store().setValue("host", server.baseUrl());
        store().setValue("auth", QStringLiteral("token-1"));
        store().setValue("fcmToken", QStringLiteral("push-1"));
        store().setValue("userNicName", QStringLiteral("sandbox_viewer"));
        rootResets = 0;
        SideMenuViewController *menu = openMenu();

        // Cancel changes nothing and sends nothing.
        ASSERT_TRUE(tester.tap(QStringLiteral("loginOrLogoutButton")));
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->title(), "Logout");
        ASSERT_TRUE(tester.tap(QStringLiteral("alertAction1")));
        settle();
        EXPECT_EQ(UserManager::shared().auth(), "token-1");
        EXPECT_EQ(rootResets, 0);

        ASSERT_TRUE(tester.tap(QStringLiteral("loginOrLogoutButton")));
        // alertAction0 confirms the logout.
        ASSERT_TRUE(tester.tap(QStringLiteral("alertAction0")));
        settle();
        EXPECT_EQ(UserManager::shared().auth(), "") << "cleared at once, without waiting for the reply";
        EXPECT_EQ(rootResets, 1);

        // On the wire: the stored push token is replaced by the login token, sent as the viewer
        // who is logging out.
        ASSERT_TRUE(test::waitUntil([&] { return server.requestCount() > 0; }));
        ASSERT_EQ(server.requestCount(), 1u);
        const test::RecordedRequest sent = server.last();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.rawPath, "/new_system/api/v1/updatetoken");
        const QUrlQuery query(QString::fromUtf8(sent.target.mid(sent.target.indexOf('?') + 1)));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("oldToken")), "push-1");
        EXPECT_EQ(query.queryItemValue(QStringLiteral("newToken")), "token-1");
        EXPECT_EQ(sent.header("AuthKey"), QByteArray("token-1"));

        // The failed request completes later (its error is printed) and changes nothing more.
        ASSERT_TRUE(test::waitUntil([] {
            return printedLines().contains(rawValue(NetworkError::faieldDecode))
                || printedLines().contains(rawValue(NetworkError::unknownError));
        }));
        EXPECT_EQ(UserManager::shared().auth(), "");
        EXPECT_EQ(rootResets, 1);
        // The push token and nickname stay stored after the logout; only auth is cleared.
        EXPECT_EQ(UserManager::shared().fcmToken(), "push-1");
        EXPECT_EQ(UserManager::shared().userNicName(), "sandbox_viewer");
        (void)menu;
        nav->popToRootViewController(false);
        settle();
    }
}

// With Kurdish current, the chooser opens with no row chosen and saving does nothing. Choosing the
// Arabic row stores "ar" and the Arabic type and shows a one-button restart alert, whatever the
// row's label says.
TEST_F(SideMenuTest, TheChosenRowsLanguageIsStoredWhateverItsLabelSays)
{
    // Kurdish has no row, so the chooser opens with none selected.
    LanguageManager::shared().languageType = LanguageType::kurdish;
    openMenu();
    ASSERT_TRUE(tapRow(SideMenuCase::changeLanguage));
    settle();
    // The chooser is looked up as the popup's current content.
    auto *chooser = qobject_cast<ChangeLanguageView *>(ui::PopupPresenter::shared().currentContent());
    ASSERT_NE(chooser, nullptr);
    // Saving with no row chosen does nothing.
    ASSERT_TRUE(tester.tap(QStringLiteral("saveLanguageButton")));
    // The same chooser is still shown, so saving with nothing chosen did not close it.
    EXPECT_EQ(ui::PopupPresenter::shared().currentContent(), chooser);

    // The Arabic row as an Arabic interface labels it: the row's language decides, not the text.
    chooser->arabicCell()->languageLabel()->setText(QStringLiteral("العربية"));
    ASSERT_TRUE(tester.tap(QStringLiteral("arabicLanguageCell")));
    ASSERT_TRUE(tester.tap(QStringLiteral("saveLanguageButton")));
    settle();
    // Both the localization code and the shared language type change together.
    EXPECT_EQ(Localization::shared().currentLanguageCode(), "ar");
    EXPECT_EQ(LanguageManager::shared().languageType, LanguageType::arabic);
    ui::Alert *restart = alert();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->title(), "Change language");
    EXPECT_EQ(restart->message(), "You need to restart the app to effect for changing language");
    ASSERT_EQ(restart->actions().size(), 1);
    EXPECT_EQ(restart->actions().front().title, "OK");

    // Rows that carry no language fall back to their English label, English for anything else.
    EXPECT_EQ(SideMenuActions::languageForLabel(QStringLiteral("Kurdish")), LanguageType::kurdish);
    EXPECT_EQ(SideMenuActions::languageForLabel(QStringLiteral("Deutsch")), LanguageType::english);
}

// On a device whose data folder cannot be written, a logout or a language shown as done would be
// undone by the next launch (on a shared computer, the next person would be logged in).
TEST_F(SideMenuTest, ALogoutThatCannotBeStoredKeepsTheViewerLoggedInAndSaysSo)
{
    test::ScopedFileDefaults files;
    test::ScriptedService server;
    server.respond({.body = R"({"code": "success"})"});
    store().setValue("host", server.baseUrl());
    store().setValue("auth", QStringLiteral("token-1"));
    store().setValue("userNicName", QStringLiteral("sandbox_viewer"));
    SideMenuViewController *menu = openMenu();
    // Writes are blocked only after the menu is open, so only the logout's write fails.
    ASSERT_TRUE(files.block());

    ASSERT_TRUE(tester.tap(QStringLiteral("loginOrLogoutButton")));
    ASSERT_TRUE(tester.tap(QStringLiteral("alertAction0")));
    settle();
    ui::Alert *told = alert();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->title(), "Logout");
    EXPECT_EQ(told->message(), QString::fromUtf8(SideMenuActions::kLogoutNotSavedText));
    ASSERT_EQ(told->actions().size(), 1);
    // When the write fails the logout is undone: no root reset, auth still stored, and the button
    // still reads Logout.
    EXPECT_EQ(rootResets, 0);
    EXPECT_EQ(UserManager::shared().auth(), "token-1") << "as the next launch finds it";
    EXPECT_EQ(menu->loginOrLogoutView()->actionButton()->text(), "Logout");
    ASSERT_TRUE(tester.tap(QStringLiteral("alertAction0")));
    settle();
    // restart() reads the stored values as the next launch would, and they still hold token-1.
    EXPECT_EQ(files.restart().string("auth"), "token-1");

    // With the folder back, the same logout is done and stays done.
    ASSERT_TRUE(tester.tap(QStringLiteral("loginOrLogoutButton")));
    ASSERT_TRUE(tester.tap(QStringLiteral("alertAction0")));
    settle();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(rootResets, 1);
    // After the successful logout, a fresh read of the store finds auth empty.
    EXPECT_EQ(files.restart().string("auth"), "");
}

// When the new language cannot be stored, an alert with kLanguageNotSavedText is shown, the code
// and type stay English, and the stored preferred language is still "en".
TEST_F(SideMenuTest, ALanguageThatCannotBeStoredIsNotChangedAndTheViewerIsTold)
{
    test::ScopedFileDefaults files;
    // The language is set and stored as "en" before writes are blocked, so the stored value is
    // known.
    ASSERT_TRUE(Localization::shared().setLanguageCode(QStringLiteral("en")));
    LanguageManager::shared().languageType = LanguageType::english;
    openMenu();
    ASSERT_TRUE(files.block());
    ASSERT_TRUE(tapRow(SideMenuCase::changeLanguage));
    settle();
    ASSERT_NE(qobject_cast<ChangeLanguageView *>(ui::PopupPresenter::shared().currentContent()), nullptr);
    ASSERT_TRUE(tester.tap(QStringLiteral("arabicLanguageCell")));
    ASSERT_TRUE(tester.tap(QStringLiteral("saveLanguageButton")));
    settle();
    ui::Alert *told = alert();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->title(), "Change language");
    EXPECT_EQ(told->message(), QString::fromUtf8(SideMenuActions::kLanguageNotSavedText));
    EXPECT_EQ(Localization::shared().currentLanguageCode(), "en");
    EXPECT_EQ(LanguageManager::shared().languageType, LanguageType::english);
    EXPECT_EQ(files.restart().string(QString::fromLatin1(kPreferredLanguageKey)), "en");
}

// The menu sits in a container next to a plain ParentViewController; it is revealed before each
// tap. Player settings and company information leave it open, while social wall, requests and
// notification close it, which matches the count of three closing rows.
TEST_F(SideMenuTest, SomeRowsCloseTheMenuAfterOpeningTheirScreenOthersLeaveItOpen)
{
    auto *menu = new SideMenuViewController(std::make_unique<SideMenuListViewModel>());
    auto *container = new ui::SideMenuContainer(new ParentViewController, menu);
    nav->pushViewController(container, false);
    settle();
    const struct {
        SideMenuCase row;
        bool closes;
        std::function<bool(ui::ViewController *)> opened;
    } cases[] = {
        {SideMenuCase::playerSettings, false, [](ui::ViewController *s) { return dynamic_cast<PlayerSettingsViewController *>(s); }},
        {SideMenuCase::companyInformation, false, [](ui::ViewController *s) { return dynamic_cast<CompanyInfoViewController *>(s); }},
        {SideMenuCase::socialWall, true, [](ui::ViewController *s) { return dynamic_cast<SocialWallViewController *>(s); }},
        {SideMenuCase::requests, true, [](ui::ViewController *s) { return dynamic_cast<MainRequestViewController *>(s); }},
        {SideMenuCase::notification, true, [](ui::ViewController *s) { return dynamic_cast<NotificationViewController *>(s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(rawValue(c.row).toStdString());
        container->revealMenu(false);
        settle();
        ASSERT_TRUE(tapRow(c.row));
        settle();
        EXPECT_TRUE(c.opened(nav->topViewController()));
        EXPECT_EQ(container->isMenuRevealed(), !c.closes);
        // Popping back to the container, not to the root, keeps the menu container for the next
        // row.
        nav->popToViewController(container, false);
        settle();
    }
}

// The English menu is opened logged in; the Arabic one is opened after the switch and must lay out
// right-to-left. TearDown sets English again.
TEST_F(SideMenuTest, ScreenshotsInEnglishAndArabic)
{
    store().setValue("auth", QStringLiteral("token-1"));
    store().setValue("userNicName", QStringLiteral("sandbox_viewer"));
    openMenu();
    EXPECT_FALSE(tester.screenshot(QStringLiteral("sidemenu_en")).isEmpty());

    Localization::shared().setLanguageCode(QStringLiteral("ar"));
    ui::applyLanguageDirection(QStringLiteral("ar"));
    // A new menu is needed because the direction is read when a menu is built; the English one is
    // left below it.
    SideMenuViewController *arabic = openMenu();
    EXPECT_EQ(arabic->view()->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("sidemenu_ar")).isEmpty());
}

} // namespace
} // namespace lumo

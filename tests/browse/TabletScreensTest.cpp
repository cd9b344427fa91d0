// Every screen in the tablet idiom, in a real window, against the local content service, in
// English and in Arabic: no label cuts its own text, and the root tab bar shows only its own
// colour beside its images. Screenshots of each screen are left for review.
#include "browse/support/HomeScreenFixture.h"
#include "support/sandbox/SuiteSandbox.h"

#include "account/login/LoginViewController.h"
#include "account/register/RegisterViewController.h"
#include "core/digest/Digest.h"
#include "core/network/NetworkEngine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBar.h"
#include "playback/player/PlayerListViewModel.h"
#include "requests/RequestViewModel.h"
#include "shell/helpers/LottieManager.h"
#include "shell/navigation/ControllerType.h"
#include "shell/sidemenu/SideMenuViewController.h"
#include "social/wall/SocialWallViewModel.h"
#include "support/ClosedPort.h"
#include "support/ui/LayoutChecks.h"
#include "support/ui/TabBarChecks.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::test;

namespace {

struct LoginReply {
    std::optional<QString> auth;
    static LoginReply decode(json::Reader &r) { return {r.optional<QString>("auth")}; }
};

struct Stop {
    const char *name;
    std::function<ControllerType()> destination;
};

std::vector<Stop> stops()
{
    Request::RequestData request;
    request.id = 1;
    request.descr = QStringLiteral("Please add the second season");
    SocialWall::SocialWallData post;
    post.s_id = 1;
    return {
        {"series_details", [] { return ControllerType::MovieDetails{61}; }},
        {"film_details", [] { return ControllerType::MovieDetails{23}; }},
        {"comments", [] { return ControllerType::comment{61}; }},
        {"live_tv", [] { return ControllerType::tv{}; }},
        {"favourites", [] { return ControllerType::favoriate{}; }},
        {"history", [] { return ControllerType::history{}; }},
        {"search", [] { return ControllerType::Search{}; }},
        {"notifications", [] { return ControllerType::notification{}; }},
        {"company_info", [] { return ControllerType::companyInfo{}; }},
        {"login", [] { return ControllerType::login{}; }},
        {"profile_settings", [] { return ControllerType::profileSettings{}; }},
        {"player_settings", [] { return ControllerType::playerSettings{}; }},
        {"wall", [] { return ControllerType::socialWall{}; }},
        {"post_comments", [post] { return ControllerType::socialComment{SocialWallViewModel::make(post)}; }},
        {"profile", [] { return ControllerType::socialProfile{2}; }},
        {"chats", [] { return ControllerType::socialMessage{}; }},
        {"chat", [] { return ControllerType::userMessageViewController{2, QStringLiteral("layla_h")}; }},
        {"requests", [] { return ControllerType::request{}; }},
        {"reply_thread", [request] { return ControllerType::requestReplay{RequestViewModel(request)}; }},
    };
}

class TabletScreensUnderX : public SuiteSandbox<HomeScreenFixture>, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        SuiteSandbox::SetUp();
        DeviceInfo::current().reset();
        DeviceInfo::current().setUserInterfaceIdiom(InterfaceIdiom::pad);
        Localization::shared().setLanguageCode(QString::fromLatin1(GetParam()));
        useService(sandbox->base());
        qputenv("LUMO_PUSH_URL", closedLocalUrl().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("LUMO_PUSH_URL");
        HomeScreenFixture::TearDown();
    }

    void signIn()
    {
        std::optional<Result<LoginReply>> reply;
        NetworkEngine::request<LoginReply>(LumoDoruduEndpoint::login{"07700000001", lumo::passwordDigest(QStringLiteral("password1"))},
                                           [&](Result<LoginReply> r) { reply.emplace(std::move(r)); });
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isSuccess() && reply->value().auth);
        store.setValue(QStringLiteral("auth"), *reply->value().auth);
    }

    static bool loading()
    {
        const ui::AnimationView *animation = LottieManager::shared().animationView();
        return animation && animation->isVisible();
    }

    /// The load gate, the screen's first load and its animations, on the test clock.
    void settleScreen()
    {
        tester.advance(ParentViewController::kLoadGateDelay);
        double advanced = 0;
        waitUntil([&] {
            if (advanced < 5.0) {
                tester.advance(0.1);
                advanced += 0.1;
            }
            return !loading();
        }, 20000);
        tester.advance(1.0);
        QCoreApplication::processEvents();
    }

    static int foreignPixelsInTabBar() { return foreignPixelsBesideTabImages(mainTabBarController()->tabBar()); }

    void look(const QString &name)
    {
        settleScreen();
        tester.screenshot(QStringLiteral("tablet_%1_%2").arg(QString::fromLatin1(GetParam()), name));
        const QStringList clipped = clippedLabels(window);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ": " << clipped.join(QStringLiteral("; ")).toStdString();
    }

    ui::NavigationController *rootNavigation() const { return home->navigationController(); }

    /// Back to the tab bar: presented screens dismissed, pushed ones popped.
    void backToTabs()
    {
        ui::NavigationController *nav = rootNavigation();
        while (nav->presentedViewController()) {
            nav->dismiss(false);
            tester.advance(1.0);
        }
        nav->popToRootViewController(false);
        tester.advance(1.0);
    }
};

TEST_P(TabletScreensUnderX, EveryScreenShowsItsTextWholeAndTheTabBarOnlyItsOwnColours)
{
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    ASSERT_EQ(window->idiom(), ui::Idiom::Tablet);
    ASSERT_EQ(window->size(), QSize(820, 1180));
    signIn();

    MainTabbarController *tabs = mainTabBarController();
    const QStringList tabNames{"films", "series", "home", "downloads", "profile"};
    for (int i = 0; i < tabs->viewControllers().size(); ++i) {
        tabs->setSelectedIndex(i);
        look(QStringLiteral("tab_%1").arg(tabNames.value(i)));
        EXPECT_EQ(foreignPixelsInTabBar(), 0) << "tab " << i << " selected";
        if (tabNames.value(i) == QLatin1String("downloads")) {
            // Its other two pages.
            for (int page : {1, 2}) {
                ASSERT_TRUE(tester.tap(QStringLiteral("pagerButton%1").arg(page))) << page;
                look(QStringLiteral("tab_downloads_page%1").arg(page));
            }
        }
    }
    tabs->setSelectedIndex(MainTabbarController::kHomeIndex);
    settleScreen();
    ASSERT_TRUE(tester.tap(QStringLiteral("humburgerButton")));
    look(QStringLiteral("side_menu"));
    // The language chooser, from the menu's sixth row.
    auto *sideMenu = window->findChild<SideMenuViewController *>();
    ASSERT_NE(sideMenu, nullptr);
    QWidget *languageRow = sideMenu->tableViewSlideMenu()->cellForRow({5, 0});
    ASSERT_NE(languageRow, nullptr);
    QTest::mouseClick(languageRow, Qt::LeftButton, Qt::NoModifier, languageRow->rect().center());
    ASSERT_TRUE(ui::PopupPresenter::shared().isDisplaying());
    look(QStringLiteral("language"));
    ui::PopupPresenter::shared().dismiss();
    tester.advance(1.0);
    auto *menu = tabs->findChild<ui::SideMenuContainer *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isMenuRevealed());
    menu->hideMenu(false);

    for (const Stop &stop : stops()) {
        SCOPED_TRACE(stop.name);
        backToTabs();
        home->navigate(stop.destination());
        look(QString::fromLatin1(stop.name));
    }
    backToTabs();
    rootNavigation()->pushViewController(new RegisterViewController, false);
    look(QStringLiteral("registration"));
    backToTabs();

    // The player, turned to landscape, over a title of the service.
    std::optional<Result<Movie>> title;
    NetworkEngine::request<Movie>(LumoDoruduEndpoint::fetchMovie{23}, [&](Result<Movie> r) { title = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return title.has_value(); }));
    ASSERT_TRUE(title->isSuccess());
    MovieViewModel film;
    film.movie = title->value();
    film.movieIdParameter = 23;
    home->navigate(ControllerType::player{PlayerListViewModel::film(film), std::nullopt});
    look(QStringLiteral("player"));
    EXPECT_GT(window->width(), window->height()) << "the player turns the window";
    backToTabs();
}

INSTANTIATE_TEST_SUITE_P(Languages, TabletScreensUnderX, ::testing::Values("en", "ar"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace

#include "shell/homebar/HomeNavigationView.h"

#include "platform/device/DeviceInfo.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumo {
namespace {

class RecordingHome : public QObject, public HomeNavigationViewProtocol {
public:
    void revealSideMenu() override { calls << QStringLiteral("menu"); }
    void navigate(const ControllerType &destination) override
    {
        if (destination.as<ControllerType::Search>())
            calls << QStringLiteral("search");
        else if (destination.as<ControllerType::notification>())
            calls << QStringLiteral("notification");
        else
            calls << QStringLiteral("other");
    }
    QStringList calls;
};

TEST(HomeNavigationViewTest, EachButtonReachesItsDestinationOnlyWhileTheHomeScreenExists)
{
    HomeNavigationView bar(QRect(0, 0, 390, 50));
    test::ScreenTester tester(&bar);
    auto home = std::make_unique<RecordingHome>();
    bar.delegate = WeakDelegate<HomeNavigationViewProtocol>::of(home.get());

    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(tester.tap(QStringLiteral("humburgerButton"))) << "hidden until the first load";

    bar.show();
    for (const char *name : {"humburgerButton", "searchButton", "notificationButton"})
        EXPECT_TRUE(tester.tap(QString::fromLatin1(name)));
    EXPECT_EQ(home->calls, (QStringList{"menu", "search", "notification"}));

    home.reset();
    EXPECT_TRUE(tester.tap(QStringLiteral("searchButton")));
    EXPECT_FALSE(bar.delegate);
}

TEST(HomeNavigationViewTest, ButtonsAreSquaresThatTouchOnAPhoneAndStandApartOnATablet)
{
    for (InterfaceIdiom idiom : {InterfaceIdiom::phone, InterfaceIdiom::pad}) {
        DeviceInfo::current().setUserInterfaceIdiom(idiom);
        HomeNavigationView bar(QRect(0, 0, 390, 60));
        bar.show();
        const int side = idiom == InterfaceIdiom::pad ? 40 : 30;
        const int gap = idiom == InterfaceIdiom::pad ? 15 : 0;
        EXPECT_EQ(bar.humburgerButton()->geometry(), QRect(0, (60 - side) / 2, side, side));
        EXPECT_EQ(bar.searchButton()->geometry().right(), 389);
        EXPECT_EQ(bar.searchButton()->size(), QSize(side, side));
        EXPECT_EQ(bar.searchButton()->x() - (bar.notificationButton()->geometry().right() + 1), gap);
    }
    DeviceInfo::current().setUserInterfaceIdiom(InterfaceIdiom::phone);
}

TEST(HomeNavigationViewTest, RightToLeftPutsTheMenuOnTheRight)
{
    HomeNavigationView bar(QRect(0, 0, 390, 50));
    bar.show();
    bar.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(bar.humburgerButton()->geometry().right(), 389);
    EXPECT_EQ(bar.searchButton()->x(), 0);
}

} // namespace
} // namespace lumo

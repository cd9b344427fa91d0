// The "See All" grid and the similar titles hold the screen that opened them strongly: while they
// live their opener stays, even when it leaves the navigation stack before them, and it goes with
// them afterwards.
#include "browse/tagcategory/Tag_Category_ViewController.h"
#include "details/SimilarMovieViewController.h"
#include "shell/router/ScreenRouter.h"
#include "shell/support/ScreenFixture.h"

#include <QtCore/QPointer>

#include <functional>

using namespace lumo;
using namespace lumo::test;

namespace {

class OpenerHoldTest : public ScreenFixture {};

TEST_F(OpenerHoldTest, AnOpenerThatLeavesTheStackFirstStaysUntilTheScreenItOpenedIsGone)
{
    qputenv("LUMO_PROBE_URL", "http://127.0.0.1:1/probe");
    const struct {
        const char *name;
        std::function<ui::ViewController *(ParentViewController *)> open;
    } cases[] = {
        {"tag grid",
         [](ParentViewController *from) {
             return ScreenRouter::navigate(from, ControllerType::Tag_Category_ViewController{
                                                     std::nullopt, QStringLiteral("top"), TypeOfSeeAll::tag, QStringLiteral("Top")});
         }},
        {"similar titles",
         [](ParentViewController *from) {
             return ScreenRouter::didReceiveEvent(from, 5, std::nullopt, MovieDetailsEventType::similarMovie);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ParentViewController> middle = new ParentViewController;
        nav->pushViewController(middle, false);
        settle();
        QPointer<ui::ViewController> opened = c.open(middle);
        ASSERT_TRUE(opened);
        settle(0.8);
        ASSERT_EQ(nav->topViewController(), opened.data());

        // The opener leaves the stack under the screen it opened: it is kept.
        nav->setViewControllers({opener, opened.data()}, false);
        settle();
        ASSERT_TRUE(middle) << "the opener was destroyed while the screen it opened still holds it";
        if (auto *grid = qobject_cast<Tag_Category_ViewController *>(opened.data())) {
            EXPECT_TRUE(grid->delegate);
        }

        // Gone together, nothing stays behind.
        nav->popViewController(false);
        settle();
        settle();
        EXPECT_FALSE(opened);
        EXPECT_FALSE(middle) << "the opener outlived the screen that held it";
        EXPECT_EQ(nav->viewControllers(), QList<ui::ViewController *>{opener});
    }
    qunsetenv("LUMO_PROBE_URL");
}

TEST_F(OpenerHoldTest, AnOpenerStillOnTheStackIsNotHeldBeyondThePop)
{
    // The usual case: the grid is popped first; its opener stays on the stack and lives on, the
    // grid goes, and popping the opener afterwards releases it at once.
    QPointer<ParentViewController> middle = new ParentViewController;
    nav->pushViewController(middle, false);
    settle();
    QPointer<ui::ViewController> grid = ScreenRouter::navigate(
        middle, ControllerType::Tag_Category_ViewController{12, std::nullopt, TypeOfSeeAll::category, QStringLiteral("Kids")});
    ASSERT_TRUE(grid);
    settle();
    nav->popViewController(false);
    settle();
    EXPECT_FALSE(grid);
    ASSERT_TRUE(middle);
    nav->popViewController(false);
    settle();
    EXPECT_FALSE(middle);
}

} // namespace

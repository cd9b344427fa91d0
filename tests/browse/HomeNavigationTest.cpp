// Where the home screen's titles lead: a poster of a strip, the slider's play button and a poster
// of a "See All" grid each open the title's details on the home's stack, and Back returns home.
#include "browse/support/HomeScreenFixture.h"

#include "browse/tagcategory/Tag_Category_ViewController.h"
#include "details/MovieDetailsViewController.h"
#include "platform/ui/components/CarouselView.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/widgets/LumoDoruduButton.h"

#include <QtCore/QPointer>

#include <functional>

using namespace lumo;
using namespace lumo::test;

namespace {

class HomeNavigationTest : public HomeScreenFixture {
protected:
    /// The title id of the details screen on top of the home's stack; nothing when the top is
    /// another screen.
    std::optional<qint64> detailsOnTop() const
    {
        // The cast fails when the top is the home itself, a grid or any other screen, and
        // std::nullopt then makes the EXPECT_EQ against a title id fail with a readable value
        // instead of dereferencing a null pointer.
        auto *details = dynamic_cast<MovieDetailsViewController *>(home->navigationController()->topViewController());
        if (!details)
            return std::nullopt;
        return details->movieViewModel.movieIdParameter;
    }
    /// A tap on the lower half of a poster, away from its star.
    static void tapPoster(QWidget *poster)
    {
        // The click lands at half the width and three quarters of the height, using integer
        // division: on a 120×180 poster it lands at (60, 135).
        QTest::mouseClick(poster, Qt::LeftButton, Qt::NoModifier, QPoint(poster->width() / 2, poster->height() * 3 / 4));
    }
};

// The second slider entry and the second title of the one section carry no id, so these cases
// check that opening still happens and passes 0 as the title id.
TEST_F(HomeNavigationTest, PostersAndTheSlidersPlayButtonOpenTheTitlesDetailsWithItsIdOrZero)
{
    api.on("/new_system/api/v1/slider", ScriptedService::Reply{200, jsonText(
        "[{'id':7,'poster':'http://127.0.0.1:1/p7.jpg'},{'poster':'http://127.0.0.1:1/p.jpg'}]")});
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, jsonText(
        "[{'title':'A','tag':'a','data':{'data':[{'id':5},{'poster':'http://127.0.0.1:1/q.jpg'}]}}]")});
    ASSERT_TRUE(launchHome());
    ui::NavigationController *nav = home->navigationController();
    ASSERT_TRUE(nav);
    // The home's own screen is kept so that each case can prove that Back brings the stack back to
    // it, and not to some other root.
    ui::ViewController *root = nav->topViewController();

    // A missing pager cell, or a cell that is not a HomeSliderCell, yields nullptr, so the
    // ASSERT_TRUE on the target reports it instead of crashing.
    const auto playButton = [&](int item) -> QWidget * {
        auto *page = qobject_cast<HomeSliderCell *>(home->homeTableViewHeader()->homePagerView()->cellForItem(item));
        return page ? page->playButton() : nullptr;
    };
    const struct {
        const char *name;
        std::function<QWidget *()> target;
        qint64 movieId;
    } cases[] = {
        {"poster", [&] { return posterCell(0, 0); }, 5},
        {"poster without id", [&] { return posterCell(0, 1); }, 0},
        {"slider play", [&] { return playButton(0); }, 7},
        {"slider play without id", [&] { return playButton(1); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *target = c.target();
        ASSERT_TRUE(target);
        // The slider's play button is a LumoDoruduButtonWithIcon and takes a plain click at its
        // centre; posters go through tapPoster so the tap avoids the star.
        if (qobject_cast<LumoDoruduButtonWithIcon *>(target))
            QTest::mouseClick(target, Qt::LeftButton);
        else
            tapPoster(target);
        // Advancing the test clock lets the timed push run before the stack is read.
        tester.advance(1.0);
        EXPECT_EQ(detailsOnTop(), c.movieId);
        // Exactly two screens are expected, the home and the details; a tap that pushed twice
        // would leave three.
        EXPECT_EQ(nav->viewControllers().size(), 2);
        nav->popViewController(true);
        tester.advance(1.0);
        // ASSERT rather than EXPECT, so a pop that did not return home ends the loop before the
        // next case reads a stack that is already wrong.
        ASSERT_EQ(nav->topViewController(), root);
    }
}

TEST_F(HomeNavigationTest, AGridPosterLeavesTheGridForTheDetailsAndBackReturnsHome)
{
    // Every homeView path answers with titles 41 and 42, so the grid holds two items whichever
    // section's See All is tapped.
    api.on("/new_system/api/v1/homeView/*", ScriptedService::Reply{200, jsonText("{'data':[{'id':41},{'id':42}]}")});
    ASSERT_TRUE(launchHome());
    ui::NavigationController *nav = home->navigationController();
    ui::ViewController *root = nav->topViewController();
    ASSERT_TRUE(tester.tap(QStringLiteral("seeAll0")));
    tester.advance(1.0);
    // A QPointer is used so the later check can see it turn null once the grid object is
    // destroyed.
    QPointer<Tag_Category_ViewController> grid = qobject_cast<Tag_Category_ViewController *>(nav->topViewController());
    ASSERT_TRUE(grid);
    // The grid's fetch waits for the load gate's delay, so the clock must pass it before any
    // titles can arrive.
    tester.advance(ParentViewController::kLoadGateDelay);
    ASSERT_TRUE(waitUntil([&] { return grid->tag_Category_CollectionView()->numberOfItems(0) == 2; }));
    // Processing events lets the collection view lay out its cells, so that cellForItem returns a
    // widget for a row that is already counted.
    QCoreApplication::processEvents();
    // Item {0, 1} is the second title, 42, which the details screen must then show.
    QWidget *poster = grid->tag_Category_CollectionView()->cellForItem({0, 1});
    ASSERT_TRUE(poster);

    tapPoster(poster);
    tester.advance(1.0);
    EXPECT_EQ(detailsOnTop(), 42);
    // The list is exactly the home and the details, so the grid was replaced on the stack rather
    // than left beneath the details.
    EXPECT_EQ(nav->viewControllers(), (QList<ui::ViewController *>{root, nav->topViewController()}));
    EXPECT_FALSE(grid) << "the grid is released once it has left the stack";
    nav->popViewController(true);
    tester.advance(1.0);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(home->homeTableView()->isVisible());
}

} // namespace

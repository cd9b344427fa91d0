#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/core/Window.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QStringList>

using namespace lumo::ui;

namespace {

/// Writes every life-cycle call into a shared log as "<name>.<call>".
class Recorder : public ViewController {
public:
    Recorder(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}

protected:
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }

private:
    void note(const char *call) { m_log->append(m_name + QLatin1Char('.') + QLatin1String(call)); }
    QString m_name;
    QStringList *m_log;
};

class LifeCycleTest : public ::testing::Test {
protected:
    Recorder *make(const QString &name) { return new Recorder(name, &log); }

    /// Shows `root` in the window and starts the log afresh.
    void showRoot(ViewController *root)
    {
        window.setRootViewController(root);
        window.show();
        log.clear();
    }

    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }

    lumo::test::ScreenTester tester;
    Window window;
    QStringList log;
};

class AnimatedLifeCycleTest : public LifeCycleTest, public ::testing::WithParamInterface<bool> {};

TEST_F(LifeCycleTest, WindowShowsRootOnceWithLoadBeforeAppearance)
{
    auto *a = make("A");
    window.setRootViewController(a);
    EXPECT_EQ(take(), QStringList{"A.viewDidLoad"}) << "nothing appears before the window is shown";
    window.show();
    EXPECT_EQ(take(), (QStringList{"A.viewWillAppear", "A.viewDidAppear"}));
    EXPECT_TRUE(a->isVisible());
}

TEST_P(AnimatedLifeCycleTest, PushThenPopFollowsThePhoneOrder)
{
    const bool animated = GetParam();
    auto *a = make("A");
    auto *nav = new NavigationController(a);
    showRoot(nav);

    QPointer<ViewController> b = make("B");
    nav->pushViewController(b, animated);
    const QStringList started{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"};
    if (animated) {
        EXPECT_EQ(log, started) << "did-calls wait for the animation";
        tester.advance(0.2);
        EXPECT_EQ(log, started);
        tester.advance(0.15); // exactly the transition's duration in all
    }
    EXPECT_EQ(take(), started + QStringList({"A.viewDidDisappear", "B.viewDidAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(nav->navigationBar()->title(), QString());

    EXPECT_EQ(nav->popViewController(animated), b.data());
    tester.advance(animated ? 0.4 : 0.0);
    EXPECT_EQ(take(), (QStringList{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear",
                                   "A.viewDidAppear"}));
    tester.flushDeletes();
    EXPECT_TRUE(b.isNull()) << "a popped screen is gone";
    EXPECT_EQ(nav->viewControllers(), QList<ViewController *>{a});
}

TEST_P(AnimatedLifeCycleTest, FullScreenPresentationHidesPresenterAndDismissRestoresIt)
{
    const bool animated = GetParam();
    auto *a = make("A");
    showRoot(a);
    QPointer<ViewController> b = make("B");
    b->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    int presentedCalls = 0;
    a->present(b, animated, [&] { ++presentedCalls; });
    EXPECT_EQ(presentedCalls, animated ? 0 : 1);
    tester.advance(animated ? 0.4 : 0.0);
    EXPECT_EQ(presentedCalls, 1);
    EXPECT_EQ(take(), (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                                   "A.viewDidDisappear", "B.viewDidAppear"}));
    EXPECT_EQ(b->presentingViewController(), a);
    EXPECT_EQ(a->presentedViewController(), b.data());
    EXPECT_EQ(window.topmostViewController(), b.data());

    int dismissedCalls = 0;
    b->dismiss(animated, [&] { ++dismissedCalls; });
    tester.advance(animated ? 0.4 : 0.0);
    EXPECT_EQ(dismissedCalls, 1);
    EXPECT_EQ(take(), (QStringList{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear",
                                   "A.viewDidAppear"}));
    tester.flushDeletes();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Transitions, AnimatedLifeCycleTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Animated" : "Immediate"; });

TEST_F(LifeCycleTest, DefaultSheetLeavesPresenterOnScreen)
{
    auto *a = make("A");
    showRoot(a);
    auto *b = make("B");
    a->present(b, false);
    EXPECT_EQ(take(), (QStringList{"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}));
    EXPECT_TRUE(a->isVisible());
    a->dismiss(false);
    EXPECT_EQ(take(), (QStringList{"B.viewWillDisappear", "B.viewDidDisappear"}));
}

TEST_F(LifeCycleTest, DismissingALowerPresentationTakesEverythingAboveIt)
{
    auto *a = make("A");
    showRoot(a);
    QPointer<ViewController> b = make("B");
    QPointer<ViewController> c = make("C");
    b->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    c->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    a->present(b, false);
    a->present(c, false); // goes to the topmost, B
    EXPECT_EQ(c->presentingViewController(), b.data());
    take();
    bool done = false;
    a->dismiss(true, [&] { done = true; });
    tester.advance(0.4);
    EXPECT_TRUE(done);
    // B was already covered by C, so it gets no further calls.
    EXPECT_EQ(take(), (QStringList{"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
                                   "A.viewDidAppear"}));
    tester.flushDeletes();
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
}

TEST_F(LifeCycleTest, TabSwitchReachesTheTopOfANavigationStack)
{
    auto *tabs = new TabBarController;
    auto *home = make("Home");
    auto *series = make("Series");
    auto *nav = new NavigationController(series);
    tabs->setViewControllers({home, nav});
    showRoot(tabs);
    EXPECT_TRUE(home->isVisible());

    tabs->setSelectedIndex(1);
    EXPECT_EQ(take(), (QStringList{"Series.viewDidLoad", "Home.viewWillDisappear", "Series.viewWillAppear",
                                   "Home.viewDidDisappear", "Series.viewDidAppear"}));
    EXPECT_EQ(series->tabBarController(), tabs);

    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(7);
    EXPECT_TRUE(take().isEmpty()) << "reselecting or an invalid index changes nothing";

    tabs->setSelectedIndex(0);
    EXPECT_EQ(take(), (QStringList{"Series.viewWillDisappear", "Home.viewWillAppear", "Series.viewDidDisappear",
                                   "Home.viewDidAppear"}));
}

TEST_F(LifeCycleTest, PopToRootSkipsTheScreensInBetween)
{
    auto *a = make("A");
    auto *nav = new NavigationController(a);
    showRoot(nav);
    QPointer<ViewController> b = make("B");
    QPointer<ViewController> c = make("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    take();
    const QList<ViewController *> popped = nav->popToRootViewController(false);
    EXPECT_EQ(popped, (QList<ViewController *>{b, c}));
    EXPECT_EQ(take(), (QStringList{"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
                                   "A.viewDidAppear"}));
    tester.flushDeletes();
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
}

TEST_F(LifeCycleTest, PushDuringAnAnimatedPushFinishesTheFirstOne)
{
    auto *a = make("A");
    auto *nav = new NavigationController(a);
    showRoot(nav);
    auto *b = make("B");
    auto *c = make("C");
    nav->pushViewController(b, true);
    nav->pushViewController(c, true);
    tester.advance(0.4);
    EXPECT_EQ(take(), (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                                   "A.viewDidDisappear", "B.viewDidAppear", "C.viewDidLoad",
                                   "B.viewWillDisappear", "C.viewWillAppear", "B.viewDidDisappear",
                                   "C.viewDidAppear"}));
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(LifeCycleTest, BackButtonPopsAndFollowsTheTopScreen)
{
    auto *a = make("A");
    a->setTitle("Home");
    auto *nav = new NavigationController(a);
    showRoot(nav);
    tester.setRoot(&window);
    EXPECT_FALSE(tester.tap("navigationBackButton")) << "no back button on the root";

    auto *b = make("B");
    b->setTitle("Details");
    int shareTaps = 0;
    b->setRightBarButtonItems({{"Share", {}, "shareButton", [&] { ++shareTaps; }}});
    nav->pushViewController(b, false);
    EXPECT_EQ(nav->navigationBar()->title(), "Details");
    EXPECT_TRUE(tester.tap("shareButton"));
    EXPECT_EQ(shareTaps, 1);
    EXPECT_TRUE(tester.tap("navigationBackButton"));
    tester.advance(0.4);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(nav->navigationBar()->title(), "Home");
}

} // namespace

namespace {

// Screens often pop themselves (animated) and then have the screen below push another one.
TEST_F(LifeCycleTest, PushRightAfterAnAnimatedPopReplacesThePoppedScreen)
{
    auto *a = make("A");
    auto *nav = new NavigationController(a);
    showRoot(nav);
    QPointer<ViewController> b = make("B");
    nav->pushViewController(b, false);
    take();
    nav->popViewController(true);
    auto *c = make("C");
    nav->pushViewController(c, true);
    tester.advance(0.35);
    EXPECT_EQ(take(), (QStringList{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear",
                                   "A.viewDidAppear", "C.viewDidLoad", "A.viewWillDisappear", "C.viewWillAppear",
                                   "A.viewDidDisappear", "C.viewDidAppear"}));
    EXPECT_EQ(nav->viewControllers(), (QList<ViewController *>{a, c}));
    EXPECT_TRUE(b.isNull());
}

} // namespace

namespace {

TEST_F(LifeCycleTest, PresentingWhileADismissalRunsKeepsTheNewScreen)
{
    auto *a = make("A");
    showRoot(a);
    QPointer<ViewController> sheet = make("Sheet");
    a->present(sheet, false);
    int dismissals = 0;
    sheet->dismiss(true, [&] { ++dismissals; });
    sheet->dismiss(true, [&] { ++dismissals; }); // a second tap on close while it slides away
    QPointer<ViewController> next = make("Next");
    a->present(next, true);
    EXPECT_EQ(next->presentingViewController(), a);
    tester.advance(0.35);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(dismissals, 2);
    ASSERT_FALSE(next.isNull());
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(window.topmostViewController(), next.data());
}

} // namespace

namespace {

TEST_F(LifeCycleTest, ScreensPresentedBeforeTheWindowShowsAppearWithIt)
{
    auto *a = make("A");
    window.setRootViewController(a);
    auto *cover = make("Cover");
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    a->present(cover, false);
    auto *sheet = make("Sheet");
    a->present(sheet, false);
    take();
    window.show();
    EXPECT_EQ(take(), (QStringList{"Cover.viewWillAppear", "Sheet.viewWillAppear", "Cover.viewDidAppear",
                                   "Sheet.viewDidAppear"}))
        << "A stays covered by the full-screen one";
    sheet->dismiss(false);
    cover->dismiss(false);
    EXPECT_EQ(take(), (QStringList{"Sheet.viewWillDisappear", "Sheet.viewDidDisappear", "Cover.viewWillDisappear",
                                   "A.viewWillAppear", "Cover.viewDidDisappear", "A.viewDidAppear"}));
    window.hide();
    EXPECT_EQ(take(), (QStringList{"A.viewWillDisappear", "A.viewDidDisappear"}));
}

} // namespace

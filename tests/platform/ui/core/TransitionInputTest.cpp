// A screen that is being covered or left takes no input until its transition ends, so that the
// second click of a double click cannot open the next screen twice; once the transition is over
// (ended, cut short or replaced) the screen takes input again.
#include "platform/ui/core/Animation.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <functional>

using namespace lumo::ui;

namespace {

/// A screen whose one button opens whatever `open` opens.
class Opener : public ViewController {
public:
    std::function<void()> open;
    int taps = 0;
    QPushButton *button = nullptr;

protected:
    QWidget *loadView() override
    {
        auto *root = new QWidget;
        button = new QPushButton("Open", root);
        button->setGeometry(20, 300, 200, 60);
        QObject::connect(button, &QPushButton::clicked, [this] {
            ++taps;
            if (open)
                open();
        });
        return root;
    }
};

class TransitionInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tester.setRoot(&window);
        opener = new Opener;
        nav = new NavigationController(opener);
        window.setRootViewController(nav);
        window.show();
        settle();
    }

    void settle() { tester.advance(1.0); }
    void click() { QTest::mouseClick(opener->button, Qt::LeftButton); }

    lumo::test::ScreenTester tester;
    Window window;
    Opener *opener = nullptr;
    NavigationController *nav = nullptr;
};

TEST_F(TransitionInputTest, ASecondClickWhileTheOpenedScreenSlidesInOpensNothing)
{
    const struct {
        const char *name;
        std::function<void()> open;
        std::function<int()> opened;
        std::function<void()> back;
    } cases[] = {
        {"push", [&] { nav->pushViewController(new ViewController, true); },
         [&] { return int(nav->viewControllers().size()) - 1; }, [&] { nav->popViewController(true); }},
        {"present", [&] { nav->present(new ViewController, true); },
         [&] {
             int count = 0;
             for (ViewController *p = nav->presentedViewController(); p; p = p->presentedViewController())
                 ++count;
             return count;
         },
         [&] { nav->dismiss(true); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        opener->taps = 0;
        opener->open = [&] { c.open(); };
        click();
        tester.advance(0.07); // part of the way: the opener is still under the pointer
        click();
        settle();
        EXPECT_EQ(opener->taps, 1) << "the second click is not taken";
        EXPECT_EQ(c.opened(), 1);

        // Back again, the opener takes its clicks as before: a second open works.
        c.back();
        settle();
        ASSERT_EQ(c.opened(), 0);
        click();
        settle();
        EXPECT_EQ(opener->taps, 2);
        EXPECT_EQ(c.opened(), 1);
        c.back();
        settle();
    }
}

TEST_F(TransitionInputTest, ADoubleClickedOpenCutShortLeavesNoScreenLocked)
{
    // The opened screen is taken back before it has finished sliding in.
    opener->open = [&] { nav->pushViewController(new ViewController, true); };
    click();
    tester.advance(0.07);
    click();
    nav->popViewController(true);
    settle();
    EXPECT_EQ(nav->viewControllers(), QList<ViewController *>{opener});
    EXPECT_TRUE(isUserInteractionEnabled(opener->view()));
    opener->open = {};
    click();
    EXPECT_EQ(opener->taps, 2) << "the opener takes clicks again";
}

} // namespace

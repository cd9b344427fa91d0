#pragma once

// A phone window whose root is a navigation controller around one plain screen, on the test
// clock, for driving the shell's screens by object name.

#include "core/support/ScopedDefaults.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "shell/base/ParentViewController.h"
#include "shell/launch/Application.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumo::test {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without scenes the application's lookups (the load gate's overlay host among them) take
        // the first window it made: this one.
        Application::shared().setSupportsScenes(false);
        rebuildWindow();
    }

    /// A new window, opener and navigation controller; widgets made from here on follow the
    /// language and direction set before the call.
    void rebuildWindow()
    {
        window.reset(Application::shared().makeWindow());
        opener = new ParentViewController;
        opener->setObjectName(QStringLiteral("opener"));
        nav = new ui::NavigationController(opener);
        window->setRootViewController(nav);
        window->show();
        tester.setRoot(window.get());
        settle();
    }

    void TearDown() override
    {
        window.reset();
        ScreenTester::flushDeletes();
        Application::shared().setSupportsScenes(true);
    }

    /// Lets pushes, pops and presentations finish on the test clock.
    void settle(double seconds = 1.0)
    {
        tester.advance(seconds);
        QCoreApplication::processEvents();
        tester.advance(0.01);
    }

    ScopedDefaults defaults;
    ScreenTester tester;
    std::unique_ptr<ui::Window> window;
    ParentViewController *opener = nullptr;
    ui::NavigationController *nav = nullptr;
};

} // namespace lumo::test

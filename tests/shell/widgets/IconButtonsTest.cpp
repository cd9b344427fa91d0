// Icon buttons of the bars in a real window: under the pointer or held down they keep their icon
// in sight, with nothing of the style's own panels behind it.
#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/NavigationBar.h"
#include "shell/launch/BarAppearance.h"
#include "shell/support/ScreenFixture.h"
#include "shell/theme/DeviceScope.h"
#include "support/Prerequisite.h"
#include "support/Wait.h"
#include "support/ui/LayoutChecks.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

namespace lumo {
namespace {

class IconButtonsUnderX : public test::ScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        m_scope = std::make_unique<test::DeviceScope>(QStringLiteral("en"), GetParam());
        // The launch's dark bars, where a light style panel hides a white icon.
        m_previousLook = BarAppearance::shared();
        m_previousBarLook = ui::NavigationBar::appearance();
        BarAppearance::set(BarAppearance::fromAssets());
        test::ScreenFixture::SetUp();
    }
    void TearDown() override
    {
        test::ScreenFixture::TearDown();
        BarAppearance::shared() = m_previousLook;
        ui::NavigationBar::appearance() = m_previousBarLook;
        m_scope.reset();
    }

    /// The back button as drawn on its bar: the bar's colour round an icon.
    QImage backButtonImage() const
    {
        QToolButton *back = nav->navigationBar()->backButton();
        back->repaint();
        return back->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QColor barColour() const { return nav->navigationBar()->palette().color(QPalette::Window); }

    /// Pixels of the button's one-pixel rim that are not the bar's colour: a style panel fills the
    /// whole button, rim included, while the icon stays in the middle.
    int rimPixelsOff(const QImage &image) const
    {
        const QRect r = image.rect();
        return test::pixelsOtherThan(image, QRect(r.left(), r.top(), r.width(), 1), barColour())
             + test::pixelsOtherThan(image, QRect(r.left(), r.bottom(), r.width(), 1), barColour())
             + test::pixelsOtherThan(image, QRect(r.left(), r.top(), 1, r.height()), barColour())
             + test::pixelsOtherThan(image, QRect(r.right(), r.top(), 1, r.height()), barColour());
    }

private:
    std::unique_ptr<test::DeviceScope> m_scope;
    BarAppearance m_previousLook;
    ui::NavigationBar::Appearance m_previousBarLook;
};

TEST_P(IconButtonsUnderX, BackButtonLeftUnderThePointerAfterGoingBackKeepsItsIcon)
{
    // A list, a title opened from it, and back: the list's own back button is where the pointer
    // was, hovered from the moment it shows.
    auto *list = new ui::ViewController;
    list->setTitle(QStringLiteral("Favourites"));
    nav->pushViewController(list, false);
    settle();
    QToolButton *back = nav->navigationBar()->backButton();
    ASSERT_TRUE(back->isVisible());
    const QImage resting = backButtonImage();
    ASSERT_EQ(rimPixelsOff(resting), 0);
    ASSERT_GT(test::drawnPixels(resting, barColour()), 0) << "the back icon is drawn";

    nav->pushViewController(new ui::ViewController, false);
    settle();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    test::hover(back);
    LUMO_REQUIRE_PREREQUISITE(test::waitUntil([&] { return back->underMouse(); }),
                              "a window system that moves the pointer (xvfb-run)");
    QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
    settle();
    ASSERT_EQ(nav->topViewController(), list);
    ASSERT_TRUE(back->isVisible());
    ASSERT_TRUE(back->underMouse());
    tester.screenshot(QStringLiteral("shell_back_button_hovered_%1").arg(GetParam() ? "tablet" : "phone"));
    const QImage hovered = backButtonImage();
    EXPECT_EQ(rimPixelsOff(hovered), 0) << "no panel behind a hovered icon";
    EXPECT_TRUE(hovered == resting) << "a hovered icon button looks as it does at rest";

    QTest::mousePress(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
    ASSERT_TRUE(back->isDown());
    const QImage pressed = backButtonImage();
    EXPECT_EQ(rimPixelsOff(pressed), 0) << "no panel behind a pressed icon";
    EXPECT_GT(test::drawnPixels(pressed, barColour()), 0) << "the pressed icon stays in sight";
    QTest::mouseRelease(back, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50)); // let go outside: no tap
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_P(IconButtonsUnderX, BarItemsWithImagesKeepTheirIconUnderThePointer)
{
    auto *screen = new ui::ViewController;
    ui::BarButtonItem more;
    more.objectName = QStringLiteral("moreItem");
    more.image = ui::namedIcon(QStringLiteral("more"));
    screen->setRightBarButtonItems({more});
    nav->pushViewController(screen, false);
    settle();
    auto *item = tester.find<QToolButton>(QStringLiteral("moreItem"));
    ASSERT_NE(item, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QImage resting = item->grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::hover(item);
    LUMO_REQUIRE_PREREQUISITE(test::waitUntil([&] { return item->underMouse(); }),
                              "a window system that moves the pointer (xvfb-run)");
    item->repaint();
    EXPECT_TRUE(item->grab().toImage().convertToFormat(QImage::Format_RGB32) == resting) << "looks as it does at rest";
}

INSTANTIATE_TEST_SUITE_P(Idioms, IconButtonsUnderX, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Tablet" : "Phone"; });

} // namespace
} // namespace lumo

/*
 * Tests the layout and UI helpers that screens share: poster sizes and spacing, trailing
 * separators that follow the reading direction, the rhombus mask, the navigation-bar title, screen
 * size, popup attributes, list factories, keyboard dismissal, the download banner and the bottom
 * gradient. Each runs inside a fixture that puts the shared language setting back to English
 * afterwards, because one test changes it on the shared manager. Keyboard focus needs a real
 * window system, so that single test runs outside the fixture and first checks focus was actually
 * given before asserting.
 */
#include "shell/theme/DeviceScope.h"

#include "core/user/LanguageManager.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/lists/ReusableCell.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/Fonts.h"
#include "support/ui/ScreenTester.h"
#include "support/Prerequisite.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ScreenHelpers : public ::testing::Test {
protected:
    // The separator test sets Kurdish on the shared manager; without this reset later tests would
    // lay out right to left.
    void TearDown() override { lumo::LanguageManager::shared().languageType = lumo::LanguageType::english; }
    lumo::test::DeviceScope scope;
};

TEST_F(ScreenHelpers, PosterSizeIsAThirdOfThePhoneAndFixedOnTablet)
{
    const QSizeF phone = lumo::posterItemSize(390, 2);
    // Three posters per row with the spacing counted six times: (390 - 6 x 2) / 3 = 126, and the
    // height is 1.6 times the width, 201.6.
    EXPECT_DOUBLE_EQ(phone.width(), 126);
    EXPECT_DOUBLE_EQ(phone.height(), 201.6);
    const QSizeF row = lumo::posterItemSize(390, 8);
    // Same rule with spacing 8: (390 - 48) / 3 = 114 and 114 x 1.6 = 182.4.
    EXPECT_DOUBLE_EQ(row.width(), 114);
    EXPECT_DOUBLE_EQ(row.height(), 182.4);

    lumo::DeviceInfo::current().setUserInterfaceIdiom(lumo::InterfaceIdiom::pad);
    // On pad the size ignores the width, even a width of 0.
    for (double width : {390.0, 820.0, 0.0})
        EXPECT_EQ(lumo::posterItemSize(width, 2), QSizeF(150, 240));
}

TEST_F(ScreenHelpers, PosterSpacingSetsBothSpacings)
{
    lumo::ui::FlowLayout layout;
    lumo::setPosterSpacing(layout, 8);
    EXPECT_EQ(layout.minimumLineSpacing, 8);
    EXPECT_EQ(layout.minimumInteritemSpacing, 8);
}

TEST_F(ScreenHelpers, SeparatorFrameSitsOnTheTrailingEdge)
{
    const QRectF bounds(0, 0, 120, 40);
    const QRectF english = lumo::trailingSeparatorFrame(bounds, lumo::LanguageType::english);
    // A 0.2-wide line flush with the right edge, 120 - 0.2 = 119.8, for left-to-right text.
    EXPECT_DOUBLE_EQ(english.x(), 119.8);
    EXPECT_DOUBLE_EQ(english.width(), 0.2);
    EXPECT_DOUBLE_EQ(english.height(), 40);
    for (auto language : {lumo::LanguageType::arabic, lumo::LanguageType::kurdish})
        EXPECT_DOUBLE_EQ(lumo::trailingSeparatorFrame(bounds, language).x(), -0.2);
}

TEST_F(ScreenHelpers, SeparatorLineFollowsTheLanguageManagerNotTheCode)
{
    QWidget button;
    button.resize(120, 40);
    // The first call runs under the English reset by the fixture; the second after switching the
    // shared manager to Kurdish.
    lumo::addTrailingSeparator(&button);
    lumo::LanguageManager::shared().languageType = lumo::LanguageType::kurdish;
    lumo::addTrailingSeparator(&button);
    const auto lines = button.findChildren<QWidget *>(QStringLiteral("trailingSeparator"));
    ASSERT_EQ(lines.size(), 2);
    // With integer widget geometry the lines come out 1 px wide at x 119 and x 0.
    EXPECT_EQ(lines[0]->geometry(), QRect(119, 0, 1, 40));
    EXPECT_EQ(lines[1]->geometry(), QRect(0, 0, 1, 40));
    // Fixed once added, as the pagers expect.
    button.resize(200, 40);
    // The line keeps its first frame after the button grows, so it does not track resizes.
    EXPECT_EQ(lines[0]->geometry(), QRect(119, 0, 1, 40));
}

TEST_F(ScreenHelpers, RhombusShowsTheDiamondOnly)
{
    const QRectF bounds(0, 0, 60, 60);
    const QPainterPath path = lumo::rhombusPath(bounds, 8);
    EXPECT_TRUE(path.contains(QPointF(30, 30)));
    for (QPointF corner : {QPointF(2, 2), QPointF(58, 2), QPointF(2, 58), QPointF(58, 58)})
        EXPECT_FALSE(path.contains(corner));
    // Rounded tips: the very mid-point of an edge is cut off, a point just inside is not.
    EXPECT_FALSE(path.contains(QPointF(30, 0.5)));
    // At y 8 the point lies below the rounding, so it is inside.
    EXPECT_TRUE(path.contains(QPointF(30, 8)));
    const QPointF start = path.elementAt(0);
    // The path starts on the top-right edge, the corner radius 8 along that 45-degree edge from
    // the top tip (30, 0): both offsets are 8 / sqrt(2).
    EXPECT_NEAR(start.x(), 30 + 8 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(start.y(), 8 / std::sqrt(2.0), 1e-9);

    QWidget view;
    view.resize(60, 60);
    // The same shape applied as the widget mask hides the square's corners.
    lumo::applyRhombusMask(&view, 8);
    EXPECT_TRUE(view.mask().contains(QPoint(30, 30)));
    EXPECT_FALSE(view.mask().contains(QPoint(2, 2)));
}

TEST_F(ScreenHelpers, NavigationTitleTwiceLeavesOneLabelAtTheTrailingEnd)
{
    lumo::ui::Window window;
    auto *navigation = new lumo::ui::NavigationController(new lumo::ui::ViewController);
    window.setRootViewController(navigation);
    window.show();
    navigation->setNavigationBarHidden(true);

    lumo::setNavigationTitle(navigation, QStringLiteral("Notifications"));
    // Setting the title twice must replace the label, not add a second one.
    lumo::setNavigationTitle(navigation, QStringLiteral("Provider"));
    lumo::test::ScreenTester::flushDeletes();

    auto *bar = navigation->navigationBar();
    // Setting a title also shows a bar that had been hidden.
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    const auto titles = bar->findChildren<QLabel *>(QStringLiteral("navigationTitleLabel"));
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.first()->text(), QStringLiteral("Provider"));
    EXPECT_EQ(lumo::navigationTitleLabel(navigation), titles.first());
    const QRect frame = titles.first()->geometry();
    // 10 from the bar's right edge; right() is inclusive, hence the extra - 1.
    EXPECT_EQ(frame.right(), bar->width() - 1 - 10);
    EXPECT_EQ(frame.height(), 30);
    // The font is the size-18 app font converted by qtPointSize.
    EXPECT_DOUBLE_EQ(titles.first()->font().pointSizeF(), lumo::qtPointSize(18));
}

TEST_F(ScreenHelpers, ScreenSizeIsTheFirstWindowsRootOrZero)
{
    // With no window open both sizes read 0.
    EXPECT_EQ(lumo::screenWidth(), 0);
    EXPECT_EQ(lumo::screenHeight(), 0);
    {
        lumo::ui::Window window;
        window.setRootViewController(new lumo::ui::ViewController);
        window.show();
        EXPECT_EQ(lumo::screenWidth(), 390);
        EXPECT_EQ(lumo::screenHeight(), 844);
    }
    // Once the window is destroyed the size drops back to 0.
    EXPECT_EQ(lumo::screenWidth(), 0);
}

TEST_F(ScreenHelpers, PopupsStayUntilATapOutside)
{
    const auto attributes = lumo::makePopupAttributes(lumo::ui::PopupAttributes::Position::Bottom);
    EXPECT_EQ(attributes.position, lumo::ui::PopupAttributes::Position::Bottom);
    // A non-positive duration means the popup does not time out; only a tap outside dismisses it.
    EXPECT_LE(attributes.displayDuration, 0);
    EXPECT_TRUE(attributes.dismissOnTapOutside);
    EXPECT_EQ(attributes.displayMode, lumo::ui::PopupAttributes::DisplayMode::Dark);
    EXPECT_TRUE(attributes.shadow.enabled);
    EXPECT_EQ(attributes.shadow.offset, QPointF());
}

TEST_F(ScreenHelpers, ListFactoriesRegisterTheirCells)
{
    std::unique_ptr<lumo::ui::TableView> table(lumo::makeTableView<lumo::ui::TableViewCell>(
        QString::fromLatin1(lumo::cellid::NOTIFICATION_TABLE_VIEW_CELL_ID), lumo::AppColor::clear));
    EXPECT_TRUE(table->isRegistered(QStringLiteral("NOTIFICATION_TABLE_VIEW_CELL_ID")));
    // A clear colour turns off the viewport's background fill.
    EXPECT_FALSE(table->viewport()->autoFillBackground()) << "a clear table shows the screen behind it";

    std::unique_ptr<lumo::ui::CollectionView> grid(lumo::makeCollectionView<lumo::ui::CollectionViewCell>(
        QString::fromLatin1(lumo::cellid::SOCIAL_PROFILE_CELL_ID), lumo::AppColor::clear,
        lumo::ui::ScrollDirection::Horizontal, true));
    EXPECT_TRUE(grid->isRegistered(QStringLiteral("SOCIAL_PROFILE_CELL_ID")));
    EXPECT_EQ(grid->flowLayout().scrollDirection, lumo::ui::ScrollDirection::Horizontal);
    // The test expects the grid to start hidden.
    EXPECT_TRUE(grid->isHidden());
}

// Keyboard focus needs a real window system: this runs under xvfb-run (see tests/CMakeLists.txt).
TEST(ScreenHelpersUnderX, DismissKeyboardEndsEditingInsideTheViewOnly)
{
    QWidget screen;
    auto *inside = new QLineEdit(&screen);
    QLineEdit outside;
    screen.show();
    outside.show();
    QApplication::setActiveWindow(&screen);
    inside->setFocus();
    // Without real focus the assertions below would pass or fail for the wrong reason.
    LUMO_REQUIRE_PREREQUISITE(inside->hasFocus(), "a window system that gives keyboard focus (xvfb-run)");
    lumo::dismissKeyboard(&outside);
    // The line edit is not inside the outside widget, so its focus stays.
    EXPECT_TRUE(inside->hasFocus());
    lumo::dismissKeyboard(&screen);
    EXPECT_FALSE(inside->hasFocus());
}

TEST_F(ScreenHelpers, DownloadBannerGoesInFrontOfTheQueueAtTheBottom)
{
    lumo::ui::Window window;
    lumo::test::ScreenTester tester(&window);
    auto *screen = new lumo::ui::ViewController;
    window.setRootViewController(screen);
    window.show();
    auto &queue = lumo::ui::BannerQueue::defaultQueue();
    queue.removeAll();
    auto *first = new lumo::ui::NotificationBanner(QStringLiteral("one"), QString());
    auto *second = new lumo::ui::NotificationBanner(QStringLiteral("two"), QString());
    // The first banner becomes current and the second waits.
    first->show(screen->view());
    second->show(screen->view());
    lumo::showBanner(QStringLiteral("Download started"), QStringLiteral("Episode 1"),
                     lumo::ui::NotificationBanner::Style::Success, screen);
    // The download banner joins the queue, making two waiting.
    EXPECT_EQ(queue.waitingCount(), 2);
    first->dismiss();
    tester.advance(1.0);
    ASSERT_NE(queue.current(), nullptr);
    // After the first is dismissed and one second passes, the download banner is shown ahead of
    // "two", so it went to the front.
    EXPECT_EQ(queue.current()->title(), QStringLiteral("Download started"));
    // Shown at the bottom as 120 tall with a top margin of 200.
    EXPECT_EQ(queue.current()->bannerHeight(), 120);
    EXPECT_EQ(queue.current()->layoutMargins(), QMargins(0, 200, 0, 0));
    queue.removeAll();
}

TEST_F(ScreenHelpers, GradientCoversTheViewsOwnBounds)
{
    QWidget parent;
    auto *poster = new QWidget(&parent);
    poster->setGeometry(0, 40, 300, 400);
    parent.show();
    lumo::addBottomGradient(poster);
    auto *shade = poster->findChild<QWidget *>(QStringLiteral("bottomGradient"));
    ASSERT_NE(shade, nullptr);
    // The shade covers the poster's own bounds at (0, 0), not its frame in the parent at y 40.
    EXPECT_EQ(shade->geometry(), QRect(0, 0, 300, 400));
    const QImage image = poster->grab().toImage();
    // Over the window's light background: untouched at the top, black at the bottom.
    const int background = qGray(parent.palette().color(QPalette::Window).rgb());
    ASSERT_GT(background, 150);
    EXPECT_NEAR(qGray(image.pixel(150, 0)), background, 3);
    EXPECT_LT(qGray(image.pixel(150, 399)), 5);
    // Halfway down the gray is about 0.4 of the background, e.g. 96 for a background of 240,
    // within 8.
    EXPECT_NEAR(qGray(image.pixel(150, 200)), 0.4 * background, 8);
}

} // namespace

// The side menu as a viewer reveals it: the home's menu button in the launched application. Run
// under a real X server too (the "screens_under_x" test), where the scroll area lays out its
// scroll bars in ways the offscreen platform does not.
#include "browse/support/HomeScreenFixture.h"

#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/lists/TableView.h"
#include "shell/sidemenu/SideMenuViewController.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtGui/QImage>
#include <QtTest/QTest>

#include <set>

using namespace lumo;
using namespace lumo::test;

namespace {

class HomeSideMenuTest : public HomeScreenFixture, public ::testing::WithParamInterface<const char *> {};

/// How many colours the widget's area shows in `image` (the grab of `root`).
int coloursIn(const QImage &image, const QWidget *root, const QWidget *widget)
{
    const QRect area = QRect(widget->mapTo(root, QPoint()), widget->size()).intersected(image.rect());
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST_P(HomeSideMenuTest, EveryRowOfTheMenuRevealedFromTheHomeIsDrawnWhole)
{
    const QString language = QString::fromLatin1(GetParam());
    Localization::shared().setLanguageCode(language);
    ui::applyInterfaceLanguage(language);
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(tester.tap(QStringLiteral("humburgerButton")));
    tester.advance(1.0);
    QTest::qWait(50); // queued layout work of a real window system
    auto *menu = window->findChild<SideMenuViewController *>();
    ASSERT_TRUE(menu);
    ui::TableView *table = menu->tableViewSlideMenu();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfSections(), 10);

    const QImage shot = menu->view()->grab().toImage();
    const QRect menuArea = menu->view()->rect();
    for (int section = 0; section < table->numberOfSections(); ++section) {
        QWidget *cell = table->cellForRow({section, 0});
        ASSERT_TRUE(cell) << "row " << section;
        SCOPED_TRACE(cell->objectName().toStdString());
        EXPECT_TRUE(cell->isVisible());
        EXPECT_TRUE(cell->updatesEnabled());
        EXPECT_TRUE(menuArea.contains(QRect(cell->mapTo(menu->view(), QPoint()), cell->size())));
        // Its icon tile and title are painted: more than the bare background.
        EXPECT_GT(coloursIn(shot, menu->view(), cell), 4);
        // The title shows all its lines (a long one wraps in the narrow menu) inside its row.
        auto *row = qobject_cast<SideMenuTableViewCell *>(cell);
        ASSERT_TRUE(row);
        QLabel *title = row->titleCellLabel();
        EXPECT_GE(title->height(), title->heightForWidth(title->width())) << title->text().toStdString();
        EXPECT_TRUE(row->rect().contains(title->geometry())) << title->text().toStdString();
    }
    tester.screenshot(QStringLiteral("home_sidemenu_revealed-%1").arg(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeSideMenuTest, ::testing::Values("en", "ar"),
                         [](const auto &info) { return std::string(info.param); });

class HomeMenuReturnTest : public HomeScreenFixture {};

TEST_F(HomeMenuReturnTest, ComingBackToTheOpenMenuKeepsTheTabBarOffIt)
{
    ASSERT_TRUE(launchHome());
    auto *tabs = window->findChild<ui::TabBarController *>();
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(tester.tap(QStringLiteral("humburgerButton")));
    tester.advance(1.0);
    auto *container = window->findChild<ui::SideMenuContainer *>();
    ASSERT_TRUE(container && container->isMenuRevealed());
    EXPECT_TRUE(tabs->isTabBarHidden());

    // What the rows that stay open do: a screen pushed over the home, then Back.
    ui::NavigationController *nav = home->navigationController();
    ASSERT_TRUE(nav);
    nav->pushViewController(new ui::ViewController, false);
    tester.advance(1.0);
    EXPECT_FALSE(tabs->isTabBarHidden());
    nav->popViewController(false);
    tester.advance(1.0);

    EXPECT_TRUE(container->isMenuRevealed());
    EXPECT_TRUE(tabs->isTabBarHidden()) << "the tab bar would cover the menu's logout row";
}

} // namespace

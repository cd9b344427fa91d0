#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/rtl/LayoutDirection.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

using namespace lumo::ui;

namespace {

/// Records its appearance calls.
class Screen : public ViewController {
public:
    explicit Screen(QStringList *log, QString name) : m_log(log), m_name(std::move(name)) {}

protected:
    void viewWillAppear(bool) override { m_log->append(m_name + ":willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + ":didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + ":willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + ":didDisappear"); }

private:
    QStringList *m_log;
    QString m_name;
};

struct DirectionCase {
    const char *language;
    SideMenuContainer::Side side;
};

class SideMenuDirectionTest : public ::testing::TestWithParam<DirectionCase> {
protected:
    void TearDown() override { applyLanguageDirection(QStringLiteral("en")); }
};

} // namespace

TEST_P(SideMenuDirectionTest, OpensFromTheSideOfTheLanguage)
{
    lumo::ManualScheduler clock;
    applyLanguageDirection(QString::fromLatin1(GetParam().language));
    QStringList log;
    auto *content = new Screen(&log, QStringLiteral("home"));
    auto *menu = new Screen(&log, QStringLiteral("menu"));
    auto *container = new SideMenuContainer(content, menu);
    Window window;
    window.setRootViewController(container);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    container->setMenuWidth(static_cast<int>(window.width() * 0.8));
    container->setRespectsLanguageDirection(true);
    container->revealMenu(true);
    clock.advance(SideMenuContainer::kAnimationDuration / 2);
    EXPECT_NE(content->view()->x(), 0); // on its way
    clock.advance(SideMenuContainer::kAnimationDuration);

    const int width = window.width();
    const int menuWidth = container->menuWidth();
    const QRect menuFrame = menu->view()->geometry();
    EXPECT_EQ(menuFrame.width(), menuWidth);
    if (GetParam().side == SideMenuContainer::Side::Left) {
        EXPECT_EQ(menuFrame.left(), 0);
        EXPECT_EQ(content->view()->x(), menuWidth);
    } else {
        EXPECT_EQ(menuFrame.right(), width - 1);
        EXPECT_EQ(content->view()->x(), -menuWidth);
    }
    EXPECT_TRUE(menu->view()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, SideMenuDirectionTest,
    ::testing::Values(DirectionCase{"en", SideMenuContainer::Side::Left},
        DirectionCase{"ar", SideMenuContainer::Side::Right}, DirectionCase{"ku", SideMenuContainer::Side::Right}),
    [](const auto &info) { return std::string(info.param.language); });

TEST(SideMenuContainer, WithoutFollowingTheLanguageItKeepsItsOwnSide)
{
    lumo::ManualScheduler clock;
    applyLanguageDirection(QStringLiteral("ar"));
    QStringList log;
    SideMenuContainer container(new Screen(&log, QStringLiteral("home")), new Screen(&log, QStringLiteral("menu")));
    EXPECT_EQ(container.effectiveSide(), SideMenuContainer::Side::Left);
    container.setRespectsLanguageDirection(true);
    EXPECT_EQ(container.effectiveSide(), SideMenuContainer::Side::Right);
    applyLanguageDirection(QStringLiteral("en"));
}

TEST(SideMenuContainer, CallsBackBeforeOpeningAndClosingAndForwardsAppearance)
{
    lumo::ManualScheduler clock;
    QStringList log;
    auto *content = new Screen(&log, QStringLiteral("home"));
    auto *menu = new Screen(&log, QStringLiteral("menu"));
    auto *container = new SideMenuContainer(content, menu);
    QObject::connect(container, &SideMenuContainer::willRevealMenu, [&] { log.append(QStringLiteral("willReveal")); });
    QObject::connect(container, &SideMenuContainer::willHideMenu, [&] { log.append(QStringLiteral("willHide")); });
    Window window;
    window.setRootViewController(container);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    log.clear();

    bool revealed = false;
    container->revealMenu(true, [&] { revealed = true; });
    EXPECT_FALSE(revealed);
    clock.advance(1);
    EXPECT_TRUE(revealed);
    EXPECT_TRUE(container->isMenuRevealed());
    container->revealMenu(true); // already out: no second callback
    clock.advance(1);
    EXPECT_EQ(log, (QStringList{QStringLiteral("willReveal"), QStringLiteral("menu:willAppear"), QStringLiteral("menu:didAppear")}));
    log.clear();

    // A tap on the pushed-aside content closes the menu instead of reaching the content.
    int contentTaps = 0;
    auto *button = new QPushButton(content->view());
    button->setGeometry(0, 0, content->view()->width(), content->view()->height());
    button->show();
    QObject::connect(button, &QPushButton::clicked, [&] { ++contentTaps; });
    // The strip of content still in view beside the menu.
    const QPoint besideMenu(content->view()->x() + 20, window.height() / 2);
    ASSERT_LT(besideMenu.x(), window.width());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, besideMenu);
    clock.advance(1);
    EXPECT_EQ(contentTaps, 0);
    EXPECT_FALSE(container->isMenuRevealed());
    EXPECT_EQ(content->view()->x(), 0);
    EXPECT_FALSE(menu->view()->isVisible());
    EXPECT_EQ(log, (QStringList{QStringLiteral("willHide"), QStringLiteral("menu:willDisappear"), QStringLiteral("menu:didDisappear")}));

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, besideMenu);
    EXPECT_EQ(contentTaps, 1);
}

TEST(SideMenuContainer, IsFoundFromScreensInsideIt)
{
    QStringList log;
    auto *content = new Screen(&log, QStringLiteral("home"));
    SideMenuContainer container(content, new Screen(&log, QStringLiteral("menu")));
    EXPECT_EQ(SideMenuContainer::of(content), &container);
    Screen outside(&log, QStringLiteral("other"));
    EXPECT_EQ(SideMenuContainer::of(&outside), nullptr);
}

#include "Taps.h"

#include "platform/ui/components/Switch.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

using lumo::test::components::tapThroughWindow;

TEST(SwitchTest, ATapFlipsItAndReportsTheViewersChangeOnly)
{
    QWidget window;
    auto *toggle = new lumo::ui::Switch(&window);
    toggle->setGeometry(10, 10, 51, 31);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(toggle, &QAbstractButton::clicked);

    toggle->setChecked(true);
    EXPECT_EQ(clicked.count(), 0);
    tapThroughWindow(toggle);
    EXPECT_FALSE(toggle->isChecked());
    tapThroughWindow(toggle);
    EXPECT_TRUE(toggle->isChecked());
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_FALSE(clicked.at(0).at(0).toBool());
    EXPECT_TRUE(clicked.at(1).at(0).toBool());
}

TEST(SwitchTest, TheThumbSitsAtTheTrailingEndWhenOn)
{
    lumo::ui::Switch toggle;
    toggle.setOnTintColor(Qt::black);
    toggle.setThumbTintColor(Qt::white);
    toggle.resize(toggle.sizeHint());
    const auto thumbOnRight = [&] {
        const QImage image = toggle.grab().toImage();
        const int y = image.height() / 2;
        return image.pixelColor(image.width() - 10, y).lightness() > image.pixelColor(10, y).lightness();
    };
    toggle.setChecked(true);
    EXPECT_TRUE(thumbOnRight());
    toggle.setChecked(false);
    EXPECT_FALSE(thumbOnRight());
    toggle.setLayoutDirection(Qt::RightToLeft);
    EXPECT_TRUE(thumbOnRight());
}

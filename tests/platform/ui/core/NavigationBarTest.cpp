#include "platform/ui/core/NavigationBar.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QToolButton>

using namespace lumo::ui;

namespace {

// Red on the left half only, so a mirrored copy is told apart from the original.
QIcon leftHalfIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 16, 32, Qt::red);
    return QIcon(pixmap);
}

bool redOnLeft(const QToolButton *button)
{
    const QImage shown = button->icon().pixmap(button->iconSize()).toImage();
    return qRed(shown.pixel(1, shown.height() / 2)) > 200 && qAlpha(shown.pixel(shown.width() - 2, shown.height() / 2)) == 0;
}

TEST(NavigationBarTest, BackIndicatorFromTheAppearanceMirrorsRightToLeft)
{
    NavigationBar::Appearance saved = NavigationBar::appearance();
    NavigationBar::appearance().backIndicatorImage = leftHalfIcon();

    NavigationBar bar;
    EXPECT_TRUE(redOnLeft(bar.backButton()));

    bar.setLayoutDirection(Qt::RightToLeft);
    EXPECT_FALSE(redOnLeft(bar.backButton())) << "the back arrow points right in right-to-left screens";

    bar.setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(redOnLeft(bar.backButton()));

    // Bars made while the application runs right to left, and bars it turns.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    NavigationBar made;
    EXPECT_FALSE(redOnLeft(made.backButton()));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(redOnLeft(made.backButton()));
    NavigationBar::appearance() = saved;
}

TEST(NavigationBarTest, WithoutAnIndicatorTheBackButtonStillShowsAnArrow)
{
    NavigationBar bar;
    EXPECT_FALSE(bar.backButton()->icon().isNull());
}

} // namespace

#include "Taps.h"

#include "platform/ui/components/ColorSlider.h"
#include "platform/ui/components/Stepper.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

using lumo::test::components::tapThroughWindow;
using lumo::ui::ColorSlider;
using lumo::ui::Stepper;

TEST(StepperTest, StepsStopAtTheBoundsAndOnlyViewerStepsAreReported)
{
    QWidget window;
    auto *stepper = new Stepper(&window);
    stepper->setRange(12, 32);
    stepper->setGeometry(10, 10, 94, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(stepper, &Stepper::valueChanged);

    stepper->setValue(40);
    EXPECT_EQ(stepper->value(), 32) << "a value from code is brought within the bounds";
    EXPECT_FALSE(stepper->incrementButton()->isEnabled());
    EXPECT_EQ(changed.count(), 0);
    tapThroughWindow(stepper->incrementButton());
    EXPECT_EQ(changed.count(), 0) << "a disabled half does nothing";

    stepper->setValue(13);
    tapThroughWindow(stepper->decrementButton());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 12);
    EXPECT_FALSE(stepper->decrementButton()->isEnabled());
    tapThroughWindow(stepper->incrementButton());
    EXPECT_EQ(stepper->value(), 13);
    EXPECT_TRUE(stepper->decrementButton()->isEnabled());

    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_LT(stepper->decrementButton()->x(), stepper->incrementButton()->x()) << "minus stays on the left";
}

TEST(ColorSliderTest, RunsFromWhiteThroughTheHuesToBlackAndFindsAColourAgain)
{
    EXPECT_EQ(ColorSlider::colorAt(0), QColor(Qt::white));
    EXPECT_EQ(ColorSlider::colorAt(ColorSlider::kSteps), QColor(Qt::black));
    for (int value : {40, 200, 333, 500, 700, 759}) {
        const QColor colour = ColorSlider::colorAt(value);
        EXPECT_EQ(colour.alpha(), 255);
        EXPECT_GT(colour.hsvSaturation(), 250) << value;
        EXPECT_EQ(ColorSlider::valueFor(colour), value) << value;
    }
    EXPECT_EQ(ColorSlider::valueFor(QColor(0xee, 0xee, 0xee)), 0) << "a light grey goes to the white end";
    EXPECT_EQ(ColorSlider::valueFor(QColor(0x22, 0x22, 0x22)), ColorSlider::kSteps);
    EXPECT_EQ(ColorSlider::valueFor(QColor()), ColorSlider::kSteps) << "no colour reads as black";
    for (Qt::GlobalColor primary : {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta})
        EXPECT_EQ(ColorSlider::colorAt(ColorSlider::valueFor(primary)), QColor(primary)) << "reachable exactly";
}

TEST(ColorSliderTest, ATapPicksTheColourUnderItMirroredRightToLeft)
{
    QWidget window;
    auto *slider = new ColorSlider(&window);
    slider->setGeometry(0, 0, 300, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy picked(slider, &ColorSlider::colorChanged);

    slider->setColor(Qt::blue);
    EXPECT_EQ(picked.count(), 0) << "setting from code reports nothing";
    EXPECT_EQ(slider->color(), QColor(Qt::blue));

    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, 12));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<QColor>(), QColor(Qt::white)) << "the leading end is white";

    slider->setLayoutDirection(Qt::RightToLeft);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, 12));
    EXPECT_EQ(slider->color(), QColor(Qt::black)) << "in right-to-left the left end is the trailing one";

    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(slider->color(), QColor(Qt::black)) << "left is toward the trailing end, right to left";
    for (int k = 0; k < 10; ++k)
        QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_NE(slider->color(), QColor(Qt::black));
}

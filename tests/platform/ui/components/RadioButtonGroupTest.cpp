/*
 * Tests a radio button group's selection rules, both from taps and from code, and how it lays out
 * its buttons when titles, orientation or button height change. A lone RadioButton is also checked
 * by reading back its rendered pixels: selected colours, and the ring moving to the other side in
 * right-to-left. Selection changes made by taps emit valueChanged once each; changes made from
 * code emit nothing.
 */
#include "Taps.h"

#include "platform/ui/components/RadioButtonGroup.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QLayout>
#include <QtTest/QSignalSpy>

#include <algorithm>

using namespace lumo::ui;
using lumo::test::components::tapThroughWindow;

namespace {

class RadioButtonGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 240);
        // Three titles with nothing selected at first; the group is a child of the window.
        group = new RadioButtonGroup({QStringLiteral("240p"), QStringLiteral("360p"), QStringLiteral("480p")}, &window);
        group->setGeometry(0, 0, 320, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    RadioButtonGroup *group = nullptr;
};

} // namespace

TEST_F(RadioButtonGroupTest, ATapSelectsOnlyTheTappedItemAndReportsItOnce)
{
    QSignalSpy changed(group, &RadioButtonGroup::valueChanged);
    // -1 stands for no selection.
    EXPECT_EQ(group->selectedIndex(), -1);

    tapThroughWindow(group->button(1));
    EXPECT_EQ(group->selectedIndex(), 1);
    tapThroughWindow(group->button(2));
    EXPECT_EQ(group->selectedIndex(), 2);
    EXPECT_FALSE(group->button(1)->isSelected());
    // Selecting index 2 clears index 1, so only one button is selected at a time.
    EXPECT_FALSE(group->button(0)->isSelected());

    // One signal per tap, each carrying the new index as its first argument.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 2);
}

TEST_F(RadioButtonGroupTest, TappingTheSelectedItemKeepsItUnlessDeselectionIsAllowed)
{
    QSignalSpy changed(group, &RadioButtonGroup::valueChanged);
    // Setting the index from code emits nothing; the count of 0 below covers this call as well as
    // the tap.
    group->setSelectedIndex(0);
    // Tapping the selected item without deselection allowed leaves it selected and emits nothing.
    tapThroughWindow(group->button(0));
    EXPECT_EQ(group->selectedIndex(), 0);
    EXPECT_TRUE(group->button(0)->isSelected());
    EXPECT_EQ(changed.count(), 0);

    group->setAllowsDeselection(true);
    // With deselection allowed, the same tap clears the selection and reports -1.
    tapThroughWindow(group->button(0));
    EXPECT_EQ(group->selectedIndex(), -1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), -1);
}

TEST_F(RadioButtonGroupTest, SettingTheIndexFromCodeIsSilentAndOutOfRangeClearsIt)
{
    QSignalSpy changed(group, &RadioButtonGroup::valueChanged);
    group->setSelectedIndex(2);
    EXPECT_TRUE(group->button(2)->isSelected());
    // 3 is one past the last index of the three buttons; each out-of-range value clears every
    // button rather than keeping the old choice.
    for (int bad : {3, -1, 99}) {
        group->setSelectedIndex(bad);
        EXPECT_EQ(group->selectedIndex(), -1) << bad;
        for (int i = 0; i < group->count(); ++i)
            EXPECT_FALSE(group->button(i)->isSelected()) << bad;
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(RadioButtonGroupTest, NewTitlesReplaceTheItemsWithNothingSelected)
{
    group->setSelectedIndex(1);
    // New titles rebuild the buttons, and the earlier selection of index 1 is dropped.
    group->setTitles({QStringLiteral("Low"), QStringLiteral("High")});
    EXPECT_EQ(group->count(), 2);
    EXPECT_EQ(group->titles(), (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));
    EXPECT_EQ(group->selectedIndex(), -1);
    // Only two buttons now exist, so index 2 gives a null pointer.
    EXPECT_EQ(group->button(2), nullptr);

    // An empty title list leaves no buttons and no selection.
    group->setTitles({});
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(group->selectedIndex(), -1);
}

TEST_F(RadioButtonGroupTest, ArrangesItemsInAColumnOrARowAtTheButtonHeight)
{
    group->setButtonHeight(40);
    // processEvents handles the posted layout request; activate then applies the geometry at once.
    QCoreApplication::processEvents();
    group->layout()->activate();
    EXPECT_EQ(group->button(0)->height(), 40);
    EXPECT_LT(group->button(0)->y(), group->button(1)->y());
    EXPECT_EQ(group->button(0)->x(), group->button(1)->x());

    // Switching to a row puts the buttons side by side at one y and increasing x.
    group->setVertical(false);
    group->layout()->activate();
    EXPECT_EQ(group->button(0)->y(), group->button(1)->y());
    EXPECT_LT(group->button(0)->x(), group->button(1)->x());
    EXPECT_LT(group->button(1)->x(), group->button(2)->x());
}

TEST(RadioButtonTest, DrawsTheSelectedColoursAndMirrorsItsRingRightToLeft)
{
    RadioButton button(QStringLiteral("Male"));
    RadioButtonAppearance look;
    // Orange selected ring, white unselected ring, green selected title, on black.
    look.selectedIndicatorColor = QColor(255, 128, 0);
    look.unselectedIndicatorColor = Qt::white;
    look.selectedTitleColor = Qt::green;
    look.backgroundColor = Qt::black;
    button.setAppearance(look);
    button.resize(160, 40);

    // Counts pixels close to the orange (255, 128, 0) in each half; the ranges allow for
    // antialiasing while excluding the white, green and black that are also drawn.
    const auto ringSide = [&](const QImage &image) {
        // Which half holds the indicator's colour.
        int left = 0, right = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 100 && c.green() < 160 && c.blue() < 60)
                    (x < image.width() / 2 ? left : right)++;
            }
        }
        return std::make_pair(left, right);
    };

    auto [leftOff, rightOff] = ringSide(button.grab().toImage());
    // Unselected, the ring is white, so no orange pixels appear at all.
    EXPECT_EQ(leftOff + rightOff, 0) << "unselected shows no selected colour";

    button.setSelected(true);
    auto [left, right] = ringSide(button.grab().toImage());
    // In left-to-right, the selected ring is drawn wholly in the left half.
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);

    button.setLayoutDirection(Qt::RightToLeft);
    // Right-to-left mirrors the ring into the right half.
    auto [leftRtl, rightRtl] = ringSide(button.grab().toImage());
    EXPECT_EQ(leftRtl, 0);
    EXPECT_GT(rightRtl, 0);
    // The title sits beside its ring, not at the far edge.
    const QImage rtl = button.grab().toImage();
    // The full width means no title pixel has been found yet.
    int titleLeft = rtl.width();
    for (int x = 0; x < rtl.width(); ++x)
        for (int y = 0; y < rtl.height(); ++y)
            if (rtl.pixelColor(x, y).green() > 200 && rtl.pixelColor(x, y).red() < 100)
                titleLeft = std::min(titleLeft, x);
    // The leftmost title pixel must lie past x 40 (a quarter of 160), beside the right-hand ring,
    // not at the left edge.
    EXPECT_GT(titleLeft, rtl.width() / 4) << "title drawn at the far edge";
    EXPECT_LT(titleLeft, rtl.width()) << "title drawn";
}

TEST(RadioButtonTest, ALoneButtonIsSelectedByATapAndStaysSelected)
{
    QWidget window;
    // No title and title hidden, so the button is just its ring.
    auto *button = new RadioButton(QString(), &window);
    button->setTitleHidden(true);
    button->setGeometry(10, 10, 40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy tapped(button, &RadioButton::tapped);

    tapThroughWindow(button);
    EXPECT_TRUE(button->isSelected());
    // A second tap on a selected lone button keeps it selected, though tapped is still emitted
    // each time.
    tapThroughWindow(button);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(tapped.count(), 2);
}

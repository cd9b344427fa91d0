#include "LabelCarousel.h"
#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/CarouselView.h"
#include "platform/ui/components/PageIndicator.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

using namespace lumo::ui;

namespace {

class CarouselTest : public lumo::test::LabelCarousel {
protected:
    void SetUp() override
    {
        LabelCarousel::SetUp();
        indicator.setNumberOfPages(5);
        // The home screen's wiring: the dots follow drags only.
        QObject::connect(&carousel, &CarouselView::willEndDragging, &indicator,
            [this](int target) { indicator.setCurrentPage(target, true); });
    }

    /// Drags horizontally by `dx` pixels from the centre.
    void drag(int dx)
    {
        const QPoint start(195, 110);
        QTest::mousePress(&carousel, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx * step / 4, 0)),
                carousel.mapToGlobal(QPointF(start + QPoint(dx * step / 4, 0))), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&carousel, &move);
        }
        QTest::mouseRelease(&carousel, Qt::LeftButton, {}, start + QPoint(dx, 0));
    }

    QString centreText() const
    {
        auto *cell = qobject_cast<QLabel *>(carousel.cellForItem(carousel.currentIndex()));
        return cell ? cell->text() : QString();
    }

    PageIndicator indicator;
};

} // namespace

TEST_F(CarouselTest, ADragSettlesOnTheNextPageAndTheIndicatorFollows)
{
    carousel.setNumberOfItems(5);
    std::vector<int> targets;
    QObject::connect(&carousel, &CarouselView::willEndDragging, [&](int t) { targets.push_back(t); });

    drag(-120); // a leftward swipe shows the next item in a left-to-right layout
    EXPECT_EQ(targets, std::vector<int>{1});
    EXPECT_EQ(indicator.currentPage(), 1);
    EXPECT_LT(indicator.displayedPosition(), 1.0); // the dot glides
    clock.advance(1);
    EXPECT_DOUBLE_EQ(indicator.displayedPosition(), 1.0);
    EXPECT_EQ(carousel.currentIndex(), 1);
    EXPECT_EQ(centreText(), QStringLiteral("1"));

    drag(-120);
    clock.advance(1);
    drag(-120);
    clock.advance(1);
    EXPECT_EQ(indicator.currentPage(), 3);
    EXPECT_EQ(carousel.currentIndex(), 3);

    drag(30); // too short to change page: back to where it was
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 3);
    drag(-10);
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 3);
    EXPECT_EQ(indicator.currentPage(), 3);
}

TEST_F(CarouselTest, ScrollingThatIsNoDragLeavesTheIndicatorWhereItWas)
{
    carousel.setNumberOfItems(5);
    carousel.scrollToItem(4);
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 4);
    EXPECT_EQ(indicator.currentPage(), 0);
}

TEST_F(CarouselTest, TheEndsHoldUnlessEndless)
{
    carousel.setNumberOfItems(3);
    drag(120); // before the first item there is nothing
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 0);

    carousel.setInfinite(true);
    std::vector<int> targets;
    QObject::connect(&carousel, &CarouselView::willEndDragging, [&](int t) { targets.push_back(t); });
    drag(120);
    clock.advance(1);
    EXPECT_EQ(targets, std::vector<int>{2});
    EXPECT_EQ(carousel.currentIndex(), 2);
    EXPECT_EQ(centreText(), QStringLiteral("2"));
}

TEST_F(CarouselTest, RightToLeftSwipesTheOtherWay)
{
    carousel.setLayoutDirection(Qt::RightToLeft);
    carousel.setNumberOfItems(5);
    drag(120);
    clock.advance(1);
    EXPECT_EQ(carousel.currentIndex(), 1);
}

TEST_F(CarouselTest, OnlyCellsInViewExistAndAreReused)
{
    carousel.setNumberOfItems(200);
    for (int i = 0; i < 30; ++i) {
        drag(-120);
        clock.advance(1);
    }
    EXPECT_EQ(carousel.currentIndex(), 30);
    EXPECT_LE(carousel.cellCount(), 6);
    EXPECT_LE(made, 6);
}

TEST_F(CarouselTest, ATapSelectsTheItemUnderTheFinger)
{
    carousel.setNumberOfItems(3);
    std::vector<int> selected;
    QObject::connect(&carousel, &CarouselView::didSelectItem, [&](int i) { selected.push_back(i); });
    QTest::mouseClick(&carousel, Qt::LeftButton, {}, QPoint(195, 110));
    EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(CarouselTest, AutomaticSlidingAdvancesWithTheClock)
{
    carousel.setNumberOfItems(3);
    carousel.setAutomaticSlidingInterval(4);
    clock.advance(4.5);
    EXPECT_EQ(carousel.currentIndex(), 1);
    clock.advance(8);
    EXPECT_EQ(carousel.currentIndex(), 0); // wraps back to the first after the last
}

TEST(PageIndicator, ClampsPagesAndDrawsTheCurrentDotWhereItIs)
{
    lumo::ManualScheduler clock;
    PageIndicator indicator;
    indicator.resize(200, 20);
    indicator.setDotRadius(4);
    indicator.setSpacing(6);
    indicator.setNumberOfPages(3);
    indicator.setCurrentPage(7);
    EXPECT_EQ(indicator.currentPage(), 2);
    EXPECT_DOUBLE_EQ(indicator.displayedPosition(), 2.0);
    // Dots 14 px apart, centred in the widget.
    EXPECT_DOUBLE_EQ(indicator.dotCentre(1).x() - indicator.dotCentre(0).x(), 14.0);
    EXPECT_DOUBLE_EQ(indicator.dotCentre(1).x(), 100.0);

    indicator.setNumberOfPages(0); // an empty slider list
    indicator.setCurrentPage(1);
    EXPECT_EQ(indicator.currentPage(), 0);
}

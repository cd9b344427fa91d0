#include "platform/ui/components/ScrollRefresh.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>

using namespace lumo::ui;

namespace {

class ScrollRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(390, 400);
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int i = 0; i < 100; ++i)
            list.addItem(QStringLiteral("row %1").arg(i));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void pull(int dy)
    {
        QWidget *viewport = list.viewport();
        const QPoint start(100, 100);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), viewport->mapToGlobal(QPointF(start + QPoint(0, dy))),
            Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, dy));
    }

    QListWidget list;
};

} // namespace

TEST_F(ScrollRefreshTest, PullingDownAtTheTopRefreshesOnceUntilEnded)
{
    int refreshes = 0;
    RefreshHeader *header = RefreshHeader::attach(&list, [&] { ++refreshes; });
    EXPECT_EQ(RefreshHeader::of(&list), header);

    pull(RefreshHeader::kTriggerDistance - 10); // not far enough
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);

    pull(RefreshHeader::kTriggerDistance + 20);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    pull(RefreshHeader::kTriggerDistance + 20); // pulling again while refreshing does nothing
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 1);

    header->endRefreshing(false);
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_FALSE(header->lastRefreshDate().isValid()); // kept, as asked
    pull(RefreshHeader::kTriggerDistance + 20);
    EXPECT_EQ(refreshes, 2);
    header->endRefreshing();
    EXPECT_TRUE(header->lastRefreshDate().isValid());
}

TEST_F(ScrollRefreshTest, PullingDownAwayFromTheTopOnlyScrolls)
{
    int refreshes = 0;
    RefreshHeader::attach(&list, [&] { ++refreshes; });
    list.verticalScrollBar()->setValue(200);
    pull(RefreshHeader::kTriggerDistance + 40);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ScrollRefreshTest, ReachingTheEndLoadsMoreOnceUntilEnded)
{
    int loads = 0;
    LoadMoreFooter *footer = LoadMoreFooter::attach(&list, [&] { ++loads; });
    footer->pageArrived(); // the rows are the list's first page
    QScrollBar *bar = list.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    EXPECT_EQ(loads, 0);

    bar->setValue(bar->maximum());
    bar->setValue(bar->maximum() - 5);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isLoading());

    // The page arrives: more rows, the footer is told, and the next end asks again.
    for (int i = 100; i < 200; ++i)
        list.addItem(QStringLiteral("row %1").arg(i));
    footer->endLoading();
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 1);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 2);

    footer->endLoadingWithNoMoreData();
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 2);
    footer->resetNoMoreData();
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 3);
}

TEST_F(ScrollRefreshTest, AttachingAgainReplacesTheEarlierHandler)
{
    int first = 0;
    int second = 0;
    LoadMoreFooter::attach(&list, [&] { ++first; })->pageArrived();
    LoadMoreFooter::attach(&list, [&] { ++second; })->pageArrived();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ScrollRefreshTest, TheEndAsksNothingUntilTheFirstPageOfTheListHasArrived)
{
    int loads = 0;
    LoadMoreFooter *footer = LoadMoreFooter::attach(&list, [&] { ++loads; });
    QScrollBar *bar = list.verticalScrollBar();
    EXPECT_TRUE(footer->isAwaitingFirstPage());
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 0) << "a further page asked before the first";
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::Idle);

    footer->pageArrived();
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1);

    // The list starts again while a page is on its way: that page is no longer awaited, and the
    // end asks nothing until the new list's first page is there.
    footer->awaitFirstPage();
    EXPECT_FALSE(footer->isLoading());
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1);

    // A list that had said "no more data" pages again once its new first page arrives; later
    // pages leave that state alone.
    footer->pageArrived();
    footer->endLoadingWithNoMoreData();
    footer->awaitFirstPage();
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::NoMoreData);
    footer->pageArrived();
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::Idle);
    footer->endLoadingWithNoMoreData();
    footer->pageArrived();
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::NoMoreData);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(loads, 1);
}

TEST_F(ScrollRefreshTest, EndingARefreshResetsTheFooterOnlyWhenAsked)
{
    RefreshHeader *header = RefreshHeader::attach(&list, [] {});
    LoadMoreFooter *footer = LoadMoreFooter::attach(&list, [] {});
    footer->endLoadingWithNoMoreData();

    header->beginRefreshing();
    header->endRefreshing(false, false); // as the title comments end their pull
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::NoMoreData);

    header->beginRefreshing();
    header->endRefreshing();
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::Idle);
}

/*
 * Attaches a pull-to-refresh header and a load-more footer to a table of plain rows, then drives
 * them with synthetic finger drags and direct content offsets on the test clock. A pull past the
 * trigger distance at the top refreshes once. Reaching the end loads once per page, and the footer
 * must be told that loading has ended before it loads again.
 */
#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "platform/ui/lists/TableView.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

using namespace lumo::ui;

namespace {

/// A hundred plain rows.
class Rows : public TableViewDataSource {
public:
    // Mutable so the test can grow the table to a second page of 200 rows.
    int count = 100;
    int numberOfRows(TableView *, int) override { return count; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        // Cells come from the "ROW" identifier registered in SetUp.
        return table->dequeueReusableCell(QStringLiteral("ROW"), path);
    }
};

class ScrollRefreshTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before reloadData so cellForRow can dequeue rows.
        table.registerCell<TableViewCell>(QStringLiteral("ROW"));
        table.setDataSource(&rows);
        table.resize(390, 400);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        table.reloadData();
    }

    /// A finger drag on the list by `dy` pixels (positive pulls the content down).
    void drag(int dy)
    {
        QWidget *viewport = table.viewport();
        // Pulling down starts near the top at y 50 and pushing up starts at y 350, so the finger
        // stays inside the 400-high viewport; a -100 drag ends at y 250.
        const QPoint start(200, dy > 0 ? 50 : 350);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // Five evenly spaced moves with integer division; a 130-pixel drag passes 26, 52, 78, 104
        // and 130.
        for (int step = 1; step <= 5; ++step) {
            const QPointF at = start + QPoint(0, dy * step / 5);
            // Built by hand so each move carries the held left button in its button state.
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, dy));
        clock.advance(2); // any deceleration of the list
    }

    lumo::ManualScheduler clock;
    Rows rows;
    TableView table;
};

} // namespace

TEST_F(ScrollRefreshTableTest, ATableRefreshesWhenPulledAtTheTopAndLoadsMoreAtTheEnd)
{
    int refreshes = 0;
    int loads = 0;
    RefreshHeader *header = RefreshHeader::attach(&table, [&] { ++refreshes; });
    LoadMoreFooter *footer = LoadMoreFooter::attach(&table, [&] { ++loads; });
    // The footer counts the rows already loaded as the first page, so reaching the end asks for
    // the next one.
    footer->pageArrived(); // the rows are the table's first page

    // 30 pixels past the trigger distance, so the pull clearly crosses it.
    drag(RefreshHeader::kTriggerDistance + 30);
    EXPECT_EQ(refreshes, 1);
    // Ends the refresh so the header can return before the list is scrolled.
    header->endRefreshing();

    // The last scroll position: content height minus viewport height.
    table.setContentOffset(QPoint(0, table.contentSize().height() - table.viewport()->height()));
    // Reaching the end calls the load callback at once, without a clock advance.
    EXPECT_EQ(loads, 1);
    drag(-100); // still at the end, still loading: no second call
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(refreshes, 1);

    rows.count = 200;
    // A hundred more rows and a reload, then endLoading, arm the footer again so the new end
    // triggers a second load.
    table.reloadData();
    footer->endLoading();
    table.setContentOffset(QPoint(0, table.contentSize().height() - table.viewport()->height()));
    EXPECT_EQ(loads, 2);
}

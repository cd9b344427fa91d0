#include "platform/ui/lists/TableView.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <functional>

using namespace lumo::ui;

namespace {

/// A row that remembers which row it shows; prepareForReuse() forgets it, as real cells must.
class RowCell : public TableViewCell {
public:
    RowCell() { label = new QLabel(this); }
    void prepareForReuse() override
    {
        TableViewCell::prepareForReuse();
        ++reuses;
        shownRow = -1;
        label->clear();
    }
    QLabel *label;
    int shownRow = -1;
    int reuses = 0;
};

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    QList<int> counts{10};
    std::function<int(const IndexPath &)> height;
    int headerHeight = 0;
    int footerHeight = 0;
    int headerViewsMade = 0;
    QList<IndexPath> selected;
    QList<IndexPath> deselected;
    int staleDequeues = 0;

    int numberOfSections(TableView *) override { return int(counts.size()); }
    int numberOfRows(TableView *, int section) override { return counts[section]; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell = static_cast<RowCell *>(table->dequeueReusableCell("ROW", path));
        if (cell->shownRow != -1)
            ++staleDequeues; // handed out without prepareForReuse()
        cell->shownRow = path.row;
        cell->label->setText(QString::number(path.row));
        return cell;
    }
    int heightForRow(TableView *, const IndexPath &path) override { return height ? height(path) : -1; }
    int heightForHeader(TableView *, int) override { return headerHeight; }
    QWidget *viewForHeader(TableView *, int section) override
    {
        ++headerViewsMade;
        auto *label = new QLabel(QStringLiteral("Section %1").arg(section));
        label->setObjectName(QStringLiteral("header%1").arg(section));
        return label;
    }
    int heightForFooter(TableView *, int) override { return footerHeight; }
    QWidget *viewForFooter(TableView *, int section) override
    {
        auto *label = new QLabel(QStringLiteral("End of %1").arg(section));
        label->setObjectName(QStringLiteral("footer%1").arg(section));
        return label;
    }
    void didSelectRow(TableView *, const IndexPath &path) override { selected.append(path); }
    void didDeselectRow(TableView *, const IndexPath &path) override { deselected.append(path); }
    void didEndDisplayingCell(TableView *, TableViewCell *, const IndexPath &) override { ++endedDisplaying; }
    int endedDisplaying = 0;
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.resize(390, 844);
        table.registerCell<RowCell>("ROW");
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.show();
    }

    /// Every cell on screen shows the row it sits at.
    void expectCellsMatchRows()
    {
        for (const IndexPath &path : table.indexPathsForVisibleRows()) {
            auto *cell = static_cast<RowCell *>(table.cellForRow(path));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->shownRow, path.row);
            EXPECT_EQ(cell->label->text(), QString::number(path.row));
        }
    }

    void tapRow(const IndexPath &path)
    {
        ReusableCell *cell = table.cellForRow(path);
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    }

    lumo::test::ScreenTester tester;
    Rows rows;
    TableView table;
};

TEST_F(TableViewTest, ScrollingThousandsOfRowsKeepsTheCellCountBounded)
{
    rows.counts = {5000};
    table.reloadData();
    const int onScreen = 844 / TableView::kDefaultRowHeight + 2;
    EXPECT_LE(table.cellsCreated(), onScreen);

    const int bottom = table.contentSize().height() - table.viewport()->height();
    EXPECT_EQ(table.contentSize().height(), 5000 * TableView::kDefaultRowHeight);
    for (int y = 0; y <= bottom; y += 97) {
        table.setContentOffset({0, y});
        ASSERT_LE(table.cellsAlive(), onScreen + 2) << "at offset " << y;
    }
    table.setContentOffset({0, bottom});
    EXPECT_LE(table.cellsCreated(), onScreen + 2);
    EXPECT_EQ(rows.staleDequeues, 0);
    EXPECT_EQ(table.indexPathsForVisibleRows().last(), (IndexPath{0, 4999}));
    expectCellsMatchRows();
}

TEST_F(TableViewTest, SectionsHeadersFootersAndRowHeightsLayOutInOrder)
{
    rows.counts = {2, 3};
    rows.headerHeight = 30;
    rows.footerHeight = 20;
    rows.height = [](const IndexPath &p) { return p.section == 0 ? 400 : -1; };
    table.reloadData();
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRows(1), 3);
    EXPECT_EQ(table.rectForRow({0, 0}), QRect(0, 30, 390, 400));
    EXPECT_EQ(table.rectForRow({0, 1}), QRect(0, 430, 390, 400));
    EXPECT_EQ(table.rectForRow({1, 0}), QRect(0, 880, 390, TableView::kDefaultRowHeight))
        << "after the first footer and the second header";
    EXPECT_TRUE(table.rectForRow({2, 0}).isNull());
    auto *footer = table.viewport()->findChild<QLabel *>("footer0");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->geometry(), QRect(0, 830, 390, 20));
    EXPECT_EQ(table.viewport()->findChild<QLabel *>("header1"), nullptr) << "below the screen, not made yet";
    table.setContentOffset({0, 100});
    auto *header = table.viewport()->findChild<QLabel *>("header1");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->geometry(), QRect(0, 750, 390, 30));
    EXPECT_EQ(footer->geometry().top(), 730);
    EXPECT_EQ(rows.headerViewsMade, 2);
    table.setContentOffset({0, 110});
    EXPECT_EQ(rows.headerViewsMade, 2) << "header views are kept while on screen";
    EXPECT_EQ(header->geometry().top(), 740);
}

TEST_F(TableViewTest, TableHeaderViewPushesRowsDownAndSurvivesReload)
{
    auto *header = new QWidget;
    header->resize(390, 120);
    QPointer<QWidget> kept(header);
    table.setTableHeaderView(header);
    EXPECT_EQ(table.rectForRow({0, 0}).top(), 120);
    table.reloadData();
    lumo::test::ScreenTester::flushDeletes();
    EXPECT_FALSE(kept.isNull());
    EXPECT_TRUE(header->isVisible());
}

TEST_F(TableViewTest, TapSelectsOneRowAndReportsTheChange)
{
    tapRow({0, 2});
    EXPECT_EQ(rows.selected, (QList<IndexPath>{{0, 2}}));
    EXPECT_TRUE(table.cellForRow({0, 2})->isSelected());
    tapRow({0, 4});
    EXPECT_EQ(rows.deselected, (QList<IndexPath>{{0, 2}}));
    EXPECT_EQ(table.indexPathsForSelectedItems(), (QList<IndexPath>{{0, 4}}));
    EXPECT_FALSE(table.cellForRow({0, 2})->isSelected());

    table.setAllowsSelection(false);
    tapRow({0, 5});
    EXPECT_EQ(rows.selected.size(), 2);
}

TEST_F(TableViewTest, MultipleSelectionTogglesRows)
{
    table.setAllowsMultipleSelection(true);
    tapRow({0, 1});
    tapRow({0, 3});
    tapRow({0, 1});
    EXPECT_EQ(table.indexPathsForSelectedItems(), (QList<IndexPath>{{0, 3}}));
    EXPECT_EQ(rows.deselected, (QList<IndexPath>{{0, 1}}));
}

TEST_F(TableViewTest, DragScrollsInsteadOfSelecting)
{
    rows.counts = {100};
    table.reloadData();
    ReusableCell *cell = table.cellForRow({0, 5});
    const QPoint start = cell->mapTo(table.viewport(), cell->rect().center());
    QTest::mousePress(table.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(table.viewport(), start - QPoint(0, 150));
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 150));
    EXPECT_TRUE(rows.selected.isEmpty());
    EXPECT_EQ(table.contentOffset().y(), 150);
}

TEST_F(TableViewTest, SelectionFollowsInsertedAndDeletedRows)
{
    table.selectRow({0, 4}, false);
    rows.counts = {12};
    table.insertRows({{0, 0}, {0, 9}});
    EXPECT_EQ(table.indexPathsForSelectedItems(), (QList<IndexPath>{{0, 5}}));
    EXPECT_TRUE(table.cellForRow({0, 5})->isSelected());
    EXPECT_FALSE(table.cellForRow({0, 4})->isSelected());

    rows.counts = {10};
    table.deleteRows({{0, 1}, {0, 2}});
    EXPECT_EQ(table.indexPathsForSelectedItems(), (QList<IndexPath>{{0, 3}}));
    table.deleteRows({{0, 3}});
    EXPECT_TRUE(table.indexPathsForSelectedItems().isEmpty());
    expectCellsMatchRows();
}

TEST_F(TableViewTest, ReloadAfterTheListShrinksClampsTheOffsetAndDropsSelection)
{
    rows.counts = {500};
    table.reloadData();
    table.selectRow({0, 400}, false, ScrollPosition::Top);
    EXPECT_GT(table.contentOffset().y(), 0);
    rows.counts = {3};
    table.reloadData();
    EXPECT_EQ(table.contentOffset().y(), 0);
    EXPECT_TRUE(table.indexPathsForSelectedItems().isEmpty());
    EXPECT_EQ(table.visibleCells().size(), 3);
    EXPECT_LE(table.cellsAlive(), table.cellsCreated());
}

TEST_F(TableViewTest, UnregisteredIdentifierGivesAnEmptyRowInsteadOfACrash)
{
    struct Bad : TableViewDataSource {
        int numberOfRows(TableView *, int) override { return 2; }
        TableViewCell *cellForRow(TableView *t, const IndexPath &p) override { return t->dequeueReusableCell("NOPE", p); }
    } bad;
    table.setDataSource(&bad);
    EXPECT_EQ(table.visibleCells().size(), 2);
    table.setDataSource(&rows);
    lumo::test::ScreenTester::flushDeletes();
    EXPECT_EQ(table.cellsAlive(), 10) << "unreusable rows are deleted once off screen";
}

TEST_F(TableViewTest, ScrollToRowPositions)
{
    rows.counts = {200};
    table.reloadData();
    struct Case {
        const char *name;
        ScrollPosition position;
        int expected;
    };
    const int row = 100 * TableView::kDefaultRowHeight;
    const int view = table.viewport()->height();
    for (const Case &c : {Case{"top", ScrollPosition::Top, row},
                          Case{"middle", ScrollPosition::Middle, row + 22 - view / 2},
                          Case{"bottom", ScrollPosition::Bottom, row + 44 - view}}) {
        table.setContentOffset({0, 0});
        table.scrollToRow({0, 100}, c.position, false);
        EXPECT_EQ(table.contentOffset().y(), c.expected) << c.name;
    }
    table.setContentOffset({0, 0});
    table.scrollToRow({0, 100}, ScrollPosition::None, true);
    EXPECT_EQ(table.contentOffset().y(), 0) << "animated scrolling goes by the clock";
    tester.advance(0.4);
    EXPECT_EQ(table.contentOffset().y(), row + 44 - view);
}

// An owner going away may already have destroyed the object behind one of the two pointers:
// detaching reaches neither, and the table is left empty.
TEST_F(TableViewTest, DetachLetsGoOfBothWithoutCallingEither)
{
    ASSERT_FALSE(table.indexPathsForVisibleRows().isEmpty());
    rows.endedDisplaying = 0;
    const int headersBefore = rows.headerViewsMade;
    table.detach();
    EXPECT_EQ(rows.endedDisplaying, 0);
    EXPECT_EQ(rows.headerViewsMade, headersBefore);
    EXPECT_EQ(table.dataSource(), nullptr);
    EXPECT_EQ(table.delegate(), nullptr);
    EXPECT_TRUE(table.indexPathsForVisibleRows().isEmpty());

    // Clearing one at a time reloads through the other.
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    rows.endedDisplaying = 0;
    table.setDataSource(nullptr);
    EXPECT_GT(rows.endedDisplaying, 0);
}

} // namespace

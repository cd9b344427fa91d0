// Sideways strips of items as the home screen shows them: every item that reaches into the
// visible area must have a shown cell, drawn where it belongs (mirrored right to left), whether
// the strip stands alone or sits in a table row that is reused for another section.

#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"

#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <string>

using namespace lumo::ui;

namespace {

constexpr int kSpacing = 8;

QColor colourOf(int id) { return QColor::fromHsv((id * 47) % 360, 220, 230); }

/// Paints itself in a colour of its own, so the test can see on screen which item it shows.
class SwatchCell : public CollectionViewCell {
public:
    int id = -1;
    void prepareForReuse() override
    {
        CollectionViewCell::prepareForReuse();
        id = -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), id < 0 ? QColor(Qt::black) : colourOf(id));
    }
};

/// Items a third of the strip's width less two spacings wide, as posters are; sized from the
/// viewport's width at layout time, the way the home strip asks for them.
class Strip : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    QList<int> ids;
    int numberOfItems(CollectionView *, int) override { return int(ids.size()); }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override
    {
        auto *cell = static_cast<SwatchCell *>(view->dequeueReusableCell("SWATCH", path));
        cell->id = ids.value(path.row, -1);
        cell->update();
        return cell;
    }
    QSize sizeForItem(CollectionView *view, const FlowLayout &, const IndexPath &) override
    {
        const int width = std::max(1, view->viewport()->width() / 3 - 2 * kSpacing);
        return {width, width * 8 / 5};
    }
};

FlowLayout stripLayout()
{
    FlowLayout l;
    l.scrollDirection = ScrollDirection::Horizontal;
    l.minimumLineSpacing = kSpacing;
    l.minimumInteritemSpacing = kSpacing;
    return l;
}

/// Checks `view` on screen against its layout: each item whose frame meets the visible span has a
/// shown cell for that item at the (mirrored) place, painted in its colour; no other item has one.
void expectEveryVisibleItemShown(CollectionView *view, const QList<int> &ids, const std::string &where)
{
    const QSize vp = view->viewport()->size();
    const int offset = view->contentOffset().x();
    const bool rtl = view->layoutDirection() == Qt::RightToLeft;
    const QImage picture = view->viewport()->grab().toImage();
    ASSERT_EQ(view->numberOfItems(0), ids.size()) << where;
    for (int i = 0; i < int(ids.size()); ++i) {
        const QRect frame = view->rectForItem({0, i});
        ASSERT_FALSE(frame.isEmpty()) << where << ", item " << i;
        QRect expected = frame.translated(-offset, 0);
        if (rtl)
            expected.moveLeft(vp.width() - expected.left() - expected.width());
        const QRect onScreen = expected & QRect(QPoint(0, 0), vp);
        auto *cell = static_cast<SwatchCell *>(view->cellForItem({0, i}));
        if (onScreen.isEmpty()) {
            EXPECT_EQ(cell, nullptr) << where << ", item " << i << " is off screen";
            continue;
        }
        ASSERT_NE(cell, nullptr) << where << ", item " << i << " reaches into view but has no cell";
        EXPECT_TRUE(cell->isVisibleTo(view)) << where << ", item " << i;
        EXPECT_EQ(cell->geometry(), expected) << where << ", item " << i;
        EXPECT_EQ(cell->id, ids[i]) << where << ", item " << i << " shows another item's data";
        const QPoint middle = onScreen.center();
        EXPECT_EQ(picture.pixelColor(middle * picture.devicePixelRatio()).rgb(), colourOf(ids[i]).rgb())
            << where << ", item " << i << " is not drawn at " << middle.x() << "," << middle.y();
    }
}

struct StripCase {
    const char *name;
    Qt::LayoutDirection direction;
};

void PrintTo(const StripCase &c, std::ostream *os) { *os << c.name; }

class HorizontalStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(HorizontalStripTest, EveryItemReachingIntoViewHasACellAtItsPlaceWhileScrolling)
{
    Strip strip;
    for (int i = 0; i < 12; ++i)
        strip.ids << 100 + i;
    CollectionView view(stripLayout());
    view.setLayoutDirection(GetParam().direction);
    view.resize(350, 180);
    view.registerCell<SwatchCell>("SWATCH");
    view.setDataSource(&strip);
    view.setDelegate(&strip);
    view.show();
    const int itemWidth = view.rectForItem({0, 0}).width();
    const int maxOffset = view.contentSize().width() - view.viewport()->width();
    ASSERT_GT(maxOffset, 0) << "the strip is wider than the view";
    // At the start, mid-item, exactly one item along, near the end and at the very end.
    for (int offset : {0, itemWidth / 2, itemWidth + kSpacing, maxOffset - 7, maxOffset}) {
        view.setContentOffset({offset, 0});
        ASSERT_EQ(view.contentOffset().x(), offset);
        expectEveryVisibleItemShown(&view, strip.ids, "offset " + std::to_string(offset));
    }
}

/// A table row holding a strip, configured for its section by the table's data source.
class StripRow : public TableViewCell {
public:
    StripRow()
    {
        collection = new CollectionView(stripLayout(), this);
        collection->registerCell<SwatchCell>("SWATCH");
        collection->setDataSource(&strip);
        collection->setDelegate(&strip);
    }
    ~StripRow() override
    {
        collection->setDataSource(nullptr);
        collection->setDelegate(nullptr);
    }
    void configure(const QList<int> &ids)
    {
        strip.ids = ids;
        collection->reloadData();
    }

protected:
    void resizeEvent(QResizeEvent *) override { collection->setGeometry(rect()); }

public:
    Strip strip;
    CollectionView *collection;
};

/// Sections of different lengths, so a reused row gets fewer or more items than it had.
class Shelves : public TableViewDataSource, public TableViewDelegate {
public:
    static QList<int> idsOf(int section)
    {
        static const int lengths[] = {12, 2, 7, 0, 1, 12, 4};
        QList<int> ids;
        for (int i = 0; i < lengths[section % 7]; ++i)
            ids << section * 100 + i;
        return ids;
    }
    int numberOfSections(TableView *) override { return 40; }
    int numberOfRows(TableView *, int) override { return 1; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *row = static_cast<StripRow *>(table->dequeueReusableCell("STRIP", path));
        row->configure(idsOf(path.section));
        return row;
    }
    int heightForRow(TableView *, const IndexPath &) override { return 180; }
};

TEST_P(HorizontalStripTest, AStripRowReusedForAnotherSectionShowsAllItsVisibleItems)
{
    Shelves shelves;
    TableView table;
    table.setLayoutDirection(GetParam().direction);
    table.resize(350, 700);
    table.registerCell<StripRow>("STRIP");
    table.setDataSource(&shelves);
    table.setDelegate(&shelves);
    table.show();

    // Scroll the first strip along, so the row goes back to the pool with an offset of its own.
    auto *first = static_cast<StripRow *>(table.cellForRow({0, 0}));
    ASSERT_NE(first, nullptr);
    first->collection->setContentOffset({150, 0});
    expectEveryVisibleItemShown(first->collection, Shelves::idsOf(0), "first strip scrolled");

    const int rowsMade = table.cellsCreated();
    for (int y = 0; y < table.contentSize().height(); y += 230) {
        table.setContentOffset({0, y});
        const QList<IndexPath> rows = table.indexPathsForVisibleItems();
        ASSERT_FALSE(rows.isEmpty());
        for (const IndexPath &path : rows) {
            auto *row = static_cast<StripRow *>(table.cellForRow(path));
            ASSERT_NE(row, nullptr);
            expectEveryVisibleItemShown(row->collection, Shelves::idsOf(path.section),
                                        "table at " + std::to_string(y) + ", section " + std::to_string(path.section));
        }
    }
    EXPECT_EQ(table.cellsCreated(), rowsMade) << "rows are reused, not made anew";
}

INSTANTIATE_TEST_SUITE_P(Directions, HorizontalStripTest,
                         ::testing::Values(StripCase{"LeftToRight", Qt::LeftToRight},
                                           StripCase{"RightToLeft", Qt::RightToLeft}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

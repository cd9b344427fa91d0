/*
 * Checks how CollectionView lays out, shows and scrolls items, alone and inside a TableView.
 * Items, and DecoratedItems built on it, answer counts from a list and sizes from an optional
 * function. FlowLayoutTest runs each FlowCase through rectForItem and contentSize. The other tests
 * check header and footer widgets, centring of mixed heights, right-to-left mirroring, cell reuse
 * on a long strip, and which list takes a drag when a sideways row sits in a table cell. Each test
 * sizes the view, registers its cell class and attaches a data source before it reads any
 * geometry.
 */
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using namespace lumo::ui;

namespace {

// Serves as both data source and delegate, so one object feeds the view's counts, cells and sizes.
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // One count per section; the default is a single section of seven items.
    QList<int> counts{7};
    std::function<QSize(const IndexPath &)> size;

    int numberOfSections(CollectionView *) override { return int(counts.size()); }
    int numberOfItems(CollectionView *, int section) override { return counts[section]; }
    CollectionViewCell *cellForItem(CollectionView *view, const IndexPath &path) override
    {
        return view->dequeueReusableCell("ITEM", path);
    }
    // With no size function set, this returns an empty QSize; the PlacesItems cases leave it unset
    // and give their size through FlowLayout::itemSize.
    QSize sizeForItem(CollectionView *, const FlowLayout &, const IndexPath &path) override
    {
        return size ? size(path) : QSize();
    }
};

struct FlowCase {
    const char *name;
    FlowLayout layout;
    QSize viewport;
    QList<int> counts;
    // Each pair is an item's path (section, row) and its expected frame in content coordinates,
    // before any scrolling.
    QList<QPair<IndexPath, QRect>> expected;
    QSize contentSize;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FlowCase &c, std::ostream *os) { *os << c.name; }

// Arguments follow FlowLayout's fields in order: direction, item size, line spacing, spacing
// between items, section inset and header size.
FlowLayout flow(ScrollDirection direction, QSize item, int line, int inter, QMargins inset = {},
                QSize header = {})
{
    FlowLayout l;
    l.scrollDirection = direction;
    l.itemSize = item;
    l.minimumLineSpacing = line;
    l.minimumInteritemSpacing = inter;
    l.sectionInset = inset;
    l.headerReferenceSize = header;
    return l;
}

class FlowLayoutTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowLayoutTest, PlacesItems)
{
    const FlowCase &c = GetParam();
    Items items;
    items.counts = c.counts;
    CollectionView view(c.layout);
    view.resize(c.viewport);
    view.registerCell<CollectionViewCell>("ITEM");
    view.setDataSource(&items);
    view.setDelegate(&items);
    // Only the listed paths are checked, so a case can pin a few telling items rather than all of
    // them.
    for (const auto &[path, rect] : c.expected)
        EXPECT_EQ(view.rectForItem(path), rect) << "item " << path.section << "/" << path.row;
    EXPECT_EQ(view.contentSize(), c.contentSize);
}

// A phone poster grid: width 390, three 120-wide items per line, justified to both edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayoutTest,
    ::testing::Values(
        FlowCase{"VerticalGridJustifiesFullLines",
                 flow(ScrollDirection::Vertical, {120, 192}, 2, 2), {390, 844}, {7},
                 {{{0, 0}, {0, 0, 120, 192}}, {{0, 1}, {135, 0, 120, 192}}, {{0, 2}, {270, 0, 120, 192}},
                  {{0, 3}, {0, 194, 120, 192}}},
                 {390, 3 * 192 + 2 * 2}},
        FlowCase{"ShortLastLineKeepsTheGridColumns",
                 flow(ScrollDirection::Vertical, {120, 192}, 2, 2), {390, 844}, {5},
                 {{{0, 3}, {0, 194, 120, 192}}, {{0, 4}, {135, 194, 120, 192}}},
                 {390, 2 * 192 + 2}},
        FlowCase{"SectionInsetsAndHeaders",
                 flow(ScrollDirection::Vertical, {100, 100}, 10, 10, {12, 5, 12, 7}, {0, 40}), {390, 844}, {1, 1},
                 {{{0, 0}, {12, 45, 100, 100}}, {{1, 0}, {12, 197, 100, 100}}},
                 {390, 2 * (40 + 5 + 100 + 7)}},
        FlowCase{"HorizontalRowIsOneLine",
                 flow(ScrollDirection::Horizontal, {110, 176}, 8, 8), {390, 180}, {4},
                 {{{0, 0}, {0, 0, 110, 176}}, {{0, 1}, {118, 0, 110, 176}}, {{0, 3}, {354, 0, 110, 176}}},
                 {4 * 110 + 3 * 8, 180}},
        FlowCase{"ItemsWiderThanTheViewGetALineEach",
                 flow(ScrollDirection::Vertical, {500, 50}, 0, 10), {390, 844}, {2},
                 {{{0, 0}, {0, 0, 500, 50}}, {{0, 1}, {0, 50, 500, 50}}},
                 {390, 100}},
        FlowCase{"EmptySectionsTakeOnlyTheirInsets",
                 flow(ScrollDirection::Vertical, {50, 50}, 10, 10, {0, 4, 0, 4}), {390, 844}, {0, 1},
                 {{{1, 0}, {0, 12, 50, 50}}},
                 {390, 8 + 4 + 50 + 4}}),
    [](const auto &info) { return std::string(info.param.name); });

/// Section header and footer views, and taps reported to the delegate.
class DecoratedItems : public Items {
public:
    QList<IndexPath> selected;
    // The width of 0 is ignored by the checks below: headers and footers are expected to span the
    // full 390 width.
    QSize referenceSizeForFooter(CollectionView *, const FlowLayout &, int) override { return {0, 24}; }
    QWidget *viewForHeader(CollectionView *, int section) override { return named("header", section); }
    QWidget *viewForFooter(CollectionView *, int section) override { return named("footer", section); }
    void didSelectItem(CollectionView *, const IndexPath &path) override { selected.append(path); }

private:
    // The object name lets the test find each header or footer with findChild once the view has
    // taken it as a child.
    static QWidget *named(const QString &kind, int section)
    {
        auto *w = new QWidget;
        w->setObjectName(kind + QString::number(section));
        return w;
    }
};

TEST(CollectionViewTest, SectionHeadersAndFootersFrameTheirItemsAndATapSelectsAnItem)
{
    DecoratedItems items;
    items.counts = {2, 1};
    CollectionView view(flow(ScrollDirection::Vertical, {100, 100}, 0, 10, {}, {0, 40}));
    view.resize(390, 844);
    view.registerCell<CollectionViewCell>("ITEM");
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.show();
    // Header 40, one line of items 100, footer 24; then the next section.
    const QList<QPair<QString, QRect>> expected{{"header0", {0, 0, 390, 40}},
                                                {"footer0", {0, 140, 390, 24}},
                                                {"header1", {0, 164, 390, 40}},
                                                {"footer1", {0, 304, 390, 24}}};
    // Section 0 holds two 100-wide items on one line, so it takes 40 + 100 + 24 = 164 and section
    // 1 starts at 164.
    for (const auto &[name, rect] : expected) {
        auto *w = view.findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->geometry(), rect) << name.toStdString();
    }
    // Section 1's header ends at 164 + 40 = 204, and its item sits directly below with no inset.
    EXPECT_EQ(view.rectForItem({1, 0}).top(), 204);
    EXPECT_EQ(view.contentSize().height(), 2 * (40 + 100 + 24));

    CollectionViewCell *cell = view.cellForItem({1, 0});
    ASSERT_NE(cell, nullptr);
    // A click in the cell's centre must reach didSelectItem with the path of the tapped item.
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    EXPECT_EQ(items.selected, (QList<IndexPath>{{1, 0}}));
}

TEST(CollectionViewTest, ItemsOfOneLineShareItsCentre)
{
    Items items;
    items.counts = {2};
    items.size = [](const IndexPath &p) { return p.row == 0 ? QSize(100, 100) : QSize(100, 60); };
    CollectionView view(flow(ScrollDirection::Vertical, {}, 0, 0));
    view.resize(390, 844);
    view.registerCell<CollectionViewCell>("ITEM");
    view.setDataSource(&items);
    view.setDelegate(&items);
    EXPECT_EQ(view.rectForItem({0, 1}).top(), 20);
}

TEST(CollectionViewTest, RightToLeftMirrorsOnScreenAndStartsAtTheRight)
{
    Items items;
    items.counts = {20};
    CollectionView view(flow(ScrollDirection::Horizontal, {110, 176}, 8, 8));
    view.setLayoutDirection(Qt::RightToLeft);
    view.resize(390, 180);
    view.registerCell<CollectionViewCell>("ITEM");
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.show();
    ASSERT_NE(view.cellForItem({0, 0}), nullptr);
    // Mirrored in a 390-wide view, the first 110-wide item runs from 390 - 110 = 280 to 389.
    EXPECT_EQ(view.cellForItem({0, 0})->geometry(), QRect(280, 0, 110, 176)) << "first item at the right edge";
    view.setContentOffset({118, 0});
    // At offset 118, item 1's logical x of 118 moves to 0 and mirrors to 280..389, the place item
    // 0 held.
    EXPECT_EQ(view.cellForItem({0, 1})->geometry().right(), 389) << "scrolling moves items rightwards";
    // The point is in view coordinates; x = 300 falls inside item 1's mirrored frame at this
    // offset.
    EXPECT_EQ(view.indexPathAt({300, 50}), (IndexPath{0, 1}));
}

// 2000 items of 110 with 8 spacing give content 235992 wide, stepped through in jumps of 250.
TEST(CollectionViewTest, HorizontalScrollingKeepsOnlyVisibleItems)
{
    Items items;
    items.counts = {2000};
    CollectionView view(flow(ScrollDirection::Horizontal, {110, 176}, 8, 8));
    view.resize(390, 180);
    view.registerCell<CollectionViewCell>("ITEM");
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.show();
    for (int x = 0; x < view.contentSize().width(); x += 250)
        view.setContentOffset({x, 0});
    // Only a handful of 118-wide slots meet a 390-wide view at once, so cells must be reused
    // rather than made per item.
    EXPECT_LE(view.cellsCreated(), 6);
    // The loop's last step lands within 250 of the content's end, so the visible items end at the
    // last one.
    EXPECT_EQ(view.indexPathsForVisibleItems().last(), (IndexPath{0, 1999}));
}

} // namespace

namespace {

/// A table whose rows each hold a sideways row of posters, as the home screen is built.
class RowOfPosters : public TableViewCell {
public:
    // No delegate is set, so the row's items take their size from itemSize; the 8 spacing makes
    // each step 118.
    RowOfPosters()
    {
        FlowLayout l;
        l.scrollDirection = ScrollDirection::Horizontal;
        l.itemSize = {110, 176};
        l.minimumLineSpacing = 8;
        row = new CollectionView(l, this);
        row->registerCell<CollectionViewCell>("ITEM");
        row->setDataSource(&items);
    }
    void resizeEvent(QResizeEvent *) override { row->setGeometry(rect()); }
    Items items{};
    CollectionView *row;
};

// Thirty rows of 180 each, every one filled with a 20-item strip.
class Sections : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfRows(TableView *, int) override { return 30; }
    TableViewCell *cellForRow(TableView *t, const IndexPath &p) override
    {
        // The cell may be a reused row, so its count is set again and the inner view reloaded
        // before it is returned.
        auto *cell = static_cast<RowOfPosters *>(t->dequeueReusableCell("ROW", p));
        cell->items.counts = {20};
        cell->row->reloadData();
        return cell;
    }
    int heightForRow(TableView *, const IndexPath &) override { return 180; }
};

TEST(NestedListsTest, DragsGoToTheListThatScrollsThatWay)
{
    Sections sections;
    TableView table;
    table.resize(390, 844);
    table.registerCell<RowOfPosters>("ROW");
    table.setDataSource(&sections);
    table.setDelegate(&sections);
    table.show();
    auto *first = static_cast<RowOfPosters *>(table.cellForRow({0, 0}));
    ASSERT_NE(first, nullptr);
    QWidget *inner = first->row->viewport();
    const QPoint start(200, 90);

    // A drag of 120 left and 5 up is mostly sideways, so the inner row scrolls by the full 120 and
    // the table stays.
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(inner, start - QPoint(120, 5));
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, start - QPoint(120, 5));
    EXPECT_EQ(first->row->contentOffset().x(), 120);
    EXPECT_EQ(table.contentOffset().y(), 0);

    // This drag starts with 20 up and 2 sideways, so the table takes it over.
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(inner, start - QPoint(2, 20));
    QTest::mouseMove(inner, start - QPoint(2, 70));
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, start - QPoint(2, 70));
    EXPECT_EQ(first->row->contentOffset().x(), 120) << "the row stays put";
    // The first 20 pixels decide the direction and are not applied, so the table moves 70 - 20 =
    // 50.
    EXPECT_EQ(table.contentOffset().y(), 50) << "the table follows from where it took over";
}

} // namespace

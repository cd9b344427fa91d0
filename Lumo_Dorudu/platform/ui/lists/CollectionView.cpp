/*
 * Lays a collection out as a flow grid for ListScrollView. buildLayout asks the data source for
 * counts and the delegate for sizes, spacing, insets and header sizes, and turns them into
 * positioned header, cell and footer elements plus a content size. ListScrollView then asks
 * provideCell and provideSupplementary for the widgets. It reports display and selection through
 * the overrides, which pass them on to the delegate. Changing the data source, the delegate or the
 * layout reloads at once.
 */
#include "platform/ui/lists/CollectionView.h"

#include <algorithm>

namespace lumo::ui {

CollectionView::CollectionView(const FlowLayout &layout, QWidget *parent)
    : ListScrollView(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("collectionView"));
}

CollectionView::~CollectionView() = default;

// The collection reloads immediately, so a data source set before the delegate is already asked
// for counts and cells.
void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    reloadData();
}

CollectionViewDataSource *CollectionView::dataSource() const { return m_dataSource; }

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate = delegate;
    reloadData();
}

CollectionViewDelegate *CollectionView::delegate() const { return m_delegate; }

// Both pointers are cleared before the single reload, which then builds an empty layout without
// calling either object.
void CollectionView::detach()
{
    m_dataSource = nullptr;
    m_delegate = nullptr;
    reloadData();
}

const FlowLayout &CollectionView::flowLayout() const { return m_layout; }

void CollectionView::setFlowLayout(const FlowLayout &layout)
{
    m_layout = layout;
    reloadData();
}

CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &)
{
    // The base class returns null for an identifier that was never registered, and it has already
    // warned about it.
    ReusableCell *cell = ListScrollView::dequeueReusableCell(identifier);
    if (!cell) {
        // Unregistered identifier (already reported): an empty cell that is dropped once off screen.
        auto *blank = new CollectionViewCell(viewport());
        blank->hide();
        return blank;
    }
    if (auto *item = qobject_cast<CollectionViewCell *>(cell))
        return item;
    qWarning("CollectionView: cell registered under \"%s\" is not a CollectionViewCell", qPrintable(identifier));
    // A cell of the wrong class is released and replaced with a hidden blank cell, so the caller
    // still gets a CollectionViewCell.
    cell->deleteLater();
    auto *item = new CollectionViewCell(viewport());
    item->hide();
    return item;
}

int CollectionView::numberOfSections() const { return numberOfSectionsLaidOut(); }

int CollectionView::numberOfItems(int section) const { return numberOfItemsLaidOut(section); }

CollectionViewCell *CollectionView::cellForItem(const IndexPath &path) const
{
    return qobject_cast<CollectionViewCell *>(ListScrollView::cellForItem(path));
}

ScrollDirection CollectionView::scrollDirection() const { return m_layout.scrollDirection; }

QSize CollectionView::buildLayout(std::vector<Element> &elements, const QSize &viewport)
{
    // Worked in two axes: "main" runs along the scroll direction, "cross" across it.
    const bool vertical = m_layout.scrollDirection == ScrollDirection::Vertical;
    const int crossExtent = vertical ? viewport.width() : viewport.height();
    // rect maps main and cross back to x and y: for vertical scrolling main is y, for horizontal
    // scrolling it is x.
    const auto rect = [vertical](int main, int cross, int mainSize, int crossSize) {
        return vertical ? QRect(cross, main, crossSize, mainSize) : QRect(main, cross, mainSize, crossSize);
    };
    const auto mainOf = [vertical](const QSize &s) { return vertical ? s.height() : s.width(); };
    const auto crossOf = [vertical](const QSize &s) { return vertical ? s.width() : s.height(); };

    int main = 0;
    // With no data source the count is 0 and the loop never runs. That is why m_dataSource is not
    // checked again inside the loop.
    const int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSections(this)) : 0;
    std::vector<QSize> sizes;
    for (int s = 0; s < sections; ++s) {
        const QMargins inset = m_delegate ? m_delegate->insetForSection(this, m_layout, s) : m_layout.sectionInset;
        const int lineSpacing = std::max(0, m_delegate ? m_delegate->minimumLineSpacingForSection(this, m_layout, s)
                                                        : m_layout.minimumLineSpacing);
        const int itemSpacing = std::max(0, m_delegate ? m_delegate->minimumInteritemSpacingForSection(this, m_layout, s)
                                                        : m_layout.minimumInteritemSpacing);
        const QSize header = m_delegate ? m_delegate->referenceSizeForHeader(this, m_layout, s) : m_layout.headerReferenceSize;
        const QSize footer = m_delegate ? m_delegate->referenceSizeForFooter(this, m_layout, s) : m_layout.footerReferenceSize;
        if (mainOf(header) > 0) {
            // Headers span the whole cross extent and ignore the section inset. Their index path
            // carries item 0.
            elements.push_back({ElementKind::SectionHeader, {s, 0}, rect(main, 0, mainOf(header), crossExtent)});
            main += mainOf(header);
        }
        main += vertical ? inset.top() : inset.left();
        const int crossStart = vertical ? inset.left() : inset.top();
        // available is the cross room between the insets. A 390-wide viewport with insets of 16 on
        // the left and right gives 358.
        const int available = std::max(0, crossExtent - crossStart - (vertical ? inset.right() : inset.bottom()));

        const int count = std::max(0, m_dataSource->numberOfItems(this, s));
        sizes.assign(size_t(count), m_layout.itemSize);
        bool uniform = true;
        for (int i = 0; i < count; ++i) {
            if (m_delegate) {
                const QSize asked = m_delegate->sizeForItem(this, m_layout, {s, i});
                // A size with any negative side is invalid, so such an item keeps itemSize.
                if (asked.isValid())
                    sizes[size_t(i)] = asked.expandedTo(QSize(0, 0));
            }
            // uniform holds only if every item equals the first. It decides whether the last line
            // may borrow the first line's spacing.
            uniform = uniform && sizes[size_t(i)] == sizes[0];
        }

        // Lines are filled greedily; full lines are justified so the grid meets both edges, and a
        // last, shorter line keeps the spacing of the full ones so that columns stay aligned.
        int firstLineSpacing = -1;
        int index = 0;
        bool firstLine = true;
        while (index < count) {
            int end = index;
            int used = 0;
            while (end < count) {
                // The first item of a line is always taken, even when it is wider than available.
                // An oversized item therefore gets a line of its own, and the outer loop always
                // advances.
                const int add = crossOf(sizes[size_t(end)]) + (end > index ? itemSpacing : 0);
                if (end > index && used + add > available)
                    break;
                used += add;
                ++end;
            }
            const int n = end - index;
            int sumCross = 0;
            int lineMain = 0;
            for (int i = index; i < end; ++i) {
                sumCross += crossOf(sizes[size_t(i)]);
                lineMain = std::max(lineMain, mainOf(sizes[size_t(i)]));
            }
            int spacing = itemSpacing;
            const bool lastLine = end == count;
            // Example of a full line: with available 358, three items of 100 and itemSpacing 10,
            // the spacing becomes (358 - 300) / 2 = 29, and the line ends exactly at the right
            // inset. Any remainder of the integer division stays unused at the end.
            if (n > 1 && !lastLine)
                spacing = std::max(itemSpacing, (available - sumCross) / (n - 1));
            else if (n > 1 && lastLine && uniform && firstLineSpacing >= 0)
                spacing = firstLineSpacing;
            // Only the first full line's spacing is recorded. A section with a single line keeps
            // itemSpacing even on its last line.
            if (firstLineSpacing < 0 && !lastLine)
                firstLineSpacing = spacing;
            if (!firstLine)
                main += lineSpacing;
            firstLine = false;
            int cross = crossStart;
            for (int i = index; i < end; ++i) {
                const QSize sz = sizes[size_t(i)];
                // For example, a 100-tall item in a 140-tall line starts 20 lower.
                const int offset = (lineMain - mainOf(sz)) / 2; // items of one line share its centre
                elements.push_back({ElementKind::Cell, {s, i}, rect(main + offset, cross, mainOf(sz), crossOf(sz))});
                cross += crossOf(sz) + spacing;
            }
            main += lineMain;
            index = end;
        }
        main += vertical ? inset.bottom() : inset.right();
        if (mainOf(footer) > 0) {
            elements.push_back({ElementKind::SectionFooter, {s, 0}, rect(main, 0, mainOf(footer), crossExtent)});
            main += mainOf(footer);
        }
    }
    // The content keeps the viewport's cross extent, so the grid never scrolls across its
    // direction.
    return vertical ? QSize(viewport.width(), main) : QSize(main, viewport.height());
}

ReusableCell *CollectionView::provideCell(const IndexPath &path)
{
    return m_dataSource ? m_dataSource->cellForItem(this, path) : nullptr;
}

QWidget *CollectionView::provideSupplementary(ElementKind kind, int section)
{
    if (!m_delegate)
        return nullptr;
    if (kind == ElementKind::SectionHeader)
        return m_delegate->viewForHeader(this, section);
    if (kind == ElementKind::SectionFooter)
        return m_delegate->viewForFooter(this, section);
    return nullptr;
}

void CollectionView::willDisplayCell(ReusableCell *cell, const IndexPath &path)
{
    // The cast gives null for a cell of another class, and the delegate receives that null as it
    // is.
    if (m_delegate)
        m_delegate->willDisplayCell(this, qobject_cast<CollectionViewCell *>(cell), path);
}

void CollectionView::didEndDisplayingCell(ReusableCell *cell, const IndexPath &path)
{
    if (m_delegate)
        m_delegate->didEndDisplayingCell(this, qobject_cast<CollectionViewCell *>(cell), path);
}

void CollectionView::didSelectItem(const IndexPath &path)
{
    if (m_delegate)
        m_delegate->didSelectItem(this, path);
}

void CollectionView::didDeselectItem(const IndexPath &path)
{
    if (m_delegate)
        m_delegate->didDeselectItem(this, path);
}

} // namespace lumo::ui

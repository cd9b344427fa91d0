#include "platform/ui/lists/ListScrollView.h"

#include "platform/ui/core/Animation.h"

#include <QtCore/QEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace lumo::ui {

namespace {
quint64 supplementaryKey(int kind, int section)
{
    return (quint64(quint32(kind)) << 32) | quint32(section);
}
} // namespace

ListScrollView::ListScrollView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

ListScrollView::~ListScrollView() = default;

void ListScrollView::registerCell(const QString &identifier, std::function<ReusableCell *()> factory)
{
    m_factories.insert(identifier, std::move(factory));
}

bool ListScrollView::isRegistered(const QString &identifier) const { return m_factories.contains(identifier); }

ReusableCell *ListScrollView::dequeueReusableCell(const QString &identifier)
{
    auto pooled = m_pool.find(identifier);
    if (pooled != m_pool.end() && !pooled->isEmpty()) {
        ReusableCell *cell = pooled->takeLast();
        cell->prepareForReuse();
        return cell;
    }
    ReusableCell *cell = nullptr;
    const auto factory = m_factories.constFind(identifier);
    if (factory != m_factories.cend() && *factory)
        cell = (*factory)();
    if (!cell) {
        qWarning("ListScrollView: no cell registered under \"%s\"", qPrintable(identifier));
        return nullptr;
    }
    cell->m_reuseIdentifier = identifier;
    adoptIntoViewport(cell);
    cell->hide();
    ++m_cellsCreated;
    return cell;
}

void ListScrollView::recycle(ReusableCell *cell, const IndexPath &path)
{
    didEndDisplayingCell(cell, path);
    cell->hide();
    // Cells made by hand (or under an unknown identifier) cannot be handed out again.
    if (cell->m_reuseIdentifier.isEmpty() || !m_factories.contains(cell->m_reuseIdentifier)) {
        cell->deleteLater();
        return;
    }
    m_pool[cell->m_reuseIdentifier].append(cell);
}

void ListScrollView::clearSupplementaryViews()
{
    for (auto it = m_supplementary.cbegin(); it != m_supplementary.cend(); ++it) {
        const auto kind = ElementKind(it.key() >> 32);
        // The list's own header and footer belong to the subclass, which keeps them across reloads.
        if (*it && kind != ElementKind::ListHeader && kind != ElementKind::ListFooter) {
            (*it)->hide();
            (*it)->deleteLater();
        }
    }
    m_supplementary.clear();
}

void ListScrollView::reloadData()
{
    if (m_updating) {
        // Asked from inside a data-source call while cells are being placed: redo it right after.
        m_needsLayout = true;
        return;
    }
    const QHash<IndexPath, ReusableCell *> visible = std::exchange(m_visible, {});
    for (auto it = visible.cbegin(); it != visible.cend(); ++it)
        recycle(it.value(), it.key());
    clearSupplementaryViews();
    m_needsLayout = true;
    relayout();
}

void ListScrollView::reloadItems(const QList<IndexPath> &paths)
{
    for (const IndexPath &path : paths) {
        if (ReusableCell *cell = m_visible.take(path))
            recycle(cell, path);
    }
    relayout();
}

void ListScrollView::remapSelection(const std::function<std::optional<IndexPath>(const IndexPath &)> &map)
{
    QList<IndexPath> next;
    for (const IndexPath &p : std::as_const(m_selected)) {
        if (auto moved = map(p))
            next.append(*moved);
    }
    m_selected = next;
}

void ListScrollView::insertItems(const QList<IndexPath> &paths)
{
    QList<IndexPath> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    remapSelection([&](const IndexPath &p) -> std::optional<IndexPath> {
        IndexPath moved = p;
        for (const IndexPath &q : sorted) {
            if (q.section == moved.section && q.row <= moved.row)
                ++moved.row;
        }
        return moved;
    });
    reloadData();
}

void ListScrollView::deleteItems(const QList<IndexPath> &paths)
{
    remapSelection([&](const IndexPath &p) -> std::optional<IndexPath> {
        if (paths.contains(p))
            return std::nullopt;
        IndexPath moved = p;
        for (const IndexPath &q : paths) {
            if (q.section == p.section && q.row < p.row)
                --moved.row;
        }
        return moved;
    });
    reloadData();
}

QList<ReusableCell *> ListScrollView::visibleCells() const
{
    QList<ReusableCell *> out;
    for (const IndexPath &p : indexPathsForVisibleItems())
        out.append(m_visible.value(p));
    return out;
}

QList<IndexPath> ListScrollView::indexPathsForVisibleItems() const
{
    QList<IndexPath> out = m_visible.keys();
    std::sort(out.begin(), out.end());
    return out;
}

ReusableCell *ListScrollView::cellForItem(const IndexPath &path) const { return m_visible.value(path); }

std::optional<IndexPath> ListScrollView::indexPathForCell(const ReusableCell *cell) const
{
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

std::optional<IndexPath> ListScrollView::indexPathAt(const QPoint &point) const
{
    const QPoint content = toContent(point);
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        const int index = m_cellIndex.value(it.key(), -1);
        if (index >= 0 && m_elements[size_t(index)].frame.contains(content))
            return it.key();
    }
    return std::nullopt;
}

int ListScrollView::elementIndexFor(const IndexPath &path) const { return m_cellIndex.value(path, -1); }

QRect ListScrollView::rectForItem(const IndexPath &path) const
{
    const int index = elementIndexFor(path);
    return index >= 0 ? m_elements[size_t(index)].frame : QRect();
}

int ListScrollView::numberOfSectionsLaidOut() const { return int(m_sectionCounts.size()); }

int ListScrollView::numberOfItemsLaidOut(int section) const { return m_sectionCounts.value(section, 0); }

QPoint ListScrollView::contentOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void ListScrollView::setContentOffset(const QPoint &offset, bool animated)
{
    const QPoint target(std::clamp(offset.x(), 0, horizontalScrollBar()->maximum()),
                        std::clamp(offset.y(), 0, verticalScrollBar()->maximum()));
    const quint64 id = ++m_scrollAnimation;
    const QPoint from = contentOffset();
    animation::run(animated && target != from, animation::kTransitionDuration, this, [this, id, from, target](double p) {
        if (id != m_scrollAnimation)
            return;
        horizontalScrollBar()->setValue(from.x() + int((target.x() - from.x()) * p));
        verticalScrollBar()->setValue(from.y() + int((target.y() - from.y()) * p));
    });
}

QSize ListScrollView::contentSize() const { return m_contentSize; }

QMargins ListScrollView::contentInset() const { return m_inset; }

void ListScrollView::setContentInset(const QMargins &inset)
{
    m_inset = inset;
    relayout();
}

void ListScrollView::scrollToItem(const IndexPath &path, ScrollPosition position, bool animated)
{
    const QRect r = rectForItem(path);
    if (r.isNull())
        return;
    const bool vertical = scrollDirection() == ScrollDirection::Vertical;
    const int start = vertical ? r.top() : r.left();
    const int length = vertical ? r.height() : r.width();
    const int view = vertical ? viewportSize().height() : viewportSize().width();
    const int current = vertical ? contentOffset().y() : contentOffset().x();
    int target = current;
    switch (position) {
    case ScrollPosition::Top:
        target = start;
        break;
    case ScrollPosition::Middle:
        target = start + length / 2 - view / 2;
        break;
    case ScrollPosition::Bottom:
        target = start + length - view;
        break;
    case ScrollPosition::None:
        if (start < current)
            target = start;
        else if (start + length > current + view)
            target = start + length - view;
        break;
    }
    setContentOffset(vertical ? QPoint(contentOffset().x(), target) : QPoint(target, contentOffset().y()), animated);
}

bool ListScrollView::isScrollEnabled() const { return m_scrollEnabled; }

void ListScrollView::setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }

void ListScrollView::setShowsScrollIndicator(bool shows)
{
    const Qt::ScrollBarPolicy policy = shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (scrollDirection() == ScrollDirection::Vertical)
        setVerticalScrollBarPolicy(policy);
    else
        setHorizontalScrollBarPolicy(policy);
}

int ListScrollView::cellsCreated() const { return m_cellsCreated; }

int ListScrollView::cellsAlive() const
{
    return int(viewport()->findChildren<ReusableCell *>(QString(), Qt::FindDirectChildrenOnly).size());
}

void ListScrollView::layoutIfNeeded()
{
    if (m_needsLayout)
        relayout();
}

QWidget *ListScrollView::provideSupplementary(ElementKind, int) { return nullptr; }
void ListScrollView::willDisplayCell(ReusableCell *, const IndexPath &) {}
void ListScrollView::didEndDisplayingCell(ReusableCell *, const IndexPath &) {}
void ListScrollView::didSelectItem(const IndexPath &) {}
void ListScrollView::didDeselectItem(const IndexPath &) {}
ScrollDirection ListScrollView::scrollDirection() const { return ScrollDirection::Vertical; }

QSize ListScrollView::viewportSize() const
{
    // A hidden view gets its resize events only when shown; lay out for the size it was given.
    return isVisible() ? viewport()->size() : maximumViewportSize();
}

void ListScrollView::relayout()
{
    if (m_updating) {
        m_needsLayout = true;
        return;
    }
    m_elements.clear();
    const QSize vp(std::max(0, viewportSize().width() - m_inset.left() - m_inset.right()),
                   std::max(0, viewportSize().height() - m_inset.top() - m_inset.bottom()));
    const QSize built = buildLayout(m_elements, vp);
    m_contentSize = built.grownBy(m_inset);
    m_cellIndex.clear();
    m_sectionCounts.clear();
    m_maxExtent = 0;
    const bool vertical = scrollDirection() == ScrollDirection::Vertical;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        Element &e = m_elements[i];
        e.frame.translate(m_inset.left(), m_inset.top());
        m_maxExtent = std::max(m_maxExtent, vertical ? e.frame.height() : e.frame.width());
        if (e.kind == ElementKind::Cell) {
            m_cellIndex.insert(e.path, int(i));
            while (m_sectionCounts.size() <= e.path.section)
                m_sectionCounts.append(0);
            m_sectionCounts[e.path.section] = std::max(m_sectionCounts[e.path.section], e.path.row + 1);
        }
    }
    m_selected.removeIf([this](const IndexPath &p) { return !m_cellIndex.contains(p); });
    m_needsLayout = false;
    updateScrollBars();
    updateVisible();
}

void ListScrollView::updateScrollBars()
{
    const QSize vp = viewportSize();
    verticalScrollBar()->setPageStep(vp.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setPageStep(vp.width());
    horizontalScrollBar()->setSingleStep(20);
    const bool vertical = scrollDirection() == ScrollDirection::Vertical;
    verticalScrollBar()->setRange(0, vertical ? std::max(0, m_contentSize.height() - vp.height()) : 0);
    horizontalScrollBar()->setRange(0, vertical ? 0 : std::max(0, m_contentSize.width() - vp.width()));
}

QPair<int, int> ListScrollView::visibleRange() const
{
    const bool vertical = scrollDirection() == ScrollDirection::Vertical;
    const int start = vertical ? contentOffset().y() : contentOffset().x();
    const int length = vertical ? viewportSize().height() : viewportSize().width();
    return {start, start + length};
}

QRect ListScrollView::toViewport(const QRect &content) const
{
    const QPoint offset = contentOffset();
    QRect r = content.translated(-offset);
    if (layoutDirection() == Qt::RightToLeft)
        r.moveLeft(viewportSize().width() - r.left() - r.width());
    return r;
}

QPoint ListScrollView::toContent(const QPoint &p) const
{
    const QPoint offset = contentOffset();
    const int x = layoutDirection() == Qt::RightToLeft ? viewportSize().width() - 1 - p.x() : p.x();
    return {x + offset.x(), p.y() + offset.y()};
}

void ListScrollView::updateVisible()
{
    if (m_updating)
        return;
    m_updating = true;
    const bool vertical = scrollDirection() == ScrollDirection::Vertical;
    const auto [start, end] = visibleRange();
    const auto mainStart = [vertical](const Element &e) { return vertical ? e.frame.top() : e.frame.left(); };
    const auto mainEnd = [vertical](const Element &e) { return vertical ? e.frame.bottom() + 1 : e.frame.right() + 1; };

    // Frames are in reading order along the axis; items of one line may start a little apart,
    // which the margin of two extents absorbs.
    const int from = start - 2 * m_maxExtent;
    auto first = std::lower_bound(m_elements.begin(), m_elements.end(), from,
                                  [&](const Element &e, int value) { return mainStart(e) < value; });
    std::vector<const Element *> shown;
    for (auto it = first; it != m_elements.end() && mainStart(*it) < end; ++it) {
        if (mainEnd(*it) > start && !it->frame.isEmpty())
            shown.push_back(&*it);
    }

    QHash<IndexPath, const Element *> shownCells;
    QSet<quint64> shownSupplementary;
    for (const Element *e : shown) {
        if (e->kind == ElementKind::Cell)
            shownCells.insert(e->path, e);
        else
            shownSupplementary.insert(supplementaryKey(int(e->kind), e->path.section));
    }
    // Recycle first, so the data source gets back the cells that just left.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!shownCells.contains(it.key())) {
            ReusableCell *cell = it.value();
            const IndexPath path = it.key();
            it = m_visible.erase(it);
            recycle(cell, path);
        } else {
            ++it;
        }
    }
    for (auto it = m_supplementary.begin(); it != m_supplementary.end(); ++it) {
        if (*it && !shownSupplementary.contains(it.key()))
            (*it)->hide();
    }
    for (const Element *e : shown) {
        const QRect frame = toViewport(e->frame);
        if (e->kind == ElementKind::Cell) {
            ReusableCell *cell = m_visible.value(e->path);
            const bool fresh = !cell;
            if (fresh) {
                cell = provideCell(e->path);
                if (!cell)
                    continue;
                if (cell->parentWidget() != viewport())
                    adoptIntoViewport(cell);
                cell->setSelected(m_selected.contains(e->path));
                m_visible.insert(e->path, cell);
            }
            cell->setGeometry(frame);
            if (fresh) {
                cell->show();
                willDisplayCell(cell, e->path);
            }
        } else {
            const quint64 key = supplementaryKey(int(e->kind), e->path.section);
            QPointer<QWidget> view = m_supplementary.value(key);
            if (!view) {
                view = provideSupplementary(e->kind, e->path.section);
                if (!view)
                    continue;
                m_supplementary.insert(key, view);
            }
            if (view->parentWidget() != viewport())
                adoptIntoViewport(view);
            view->setGeometry(frame);
            view->show();
        }
    }
    m_updating = false;
    // Once only: a data source that reloads from every cell request must not loop forever.
    if (m_needsLayout && !m_redoing) {
        m_redoing = true;
        reloadData();
        m_redoing = false;
    }
}

void ListScrollView::adoptIntoViewport(QWidget *child)
{
    child->setParent(viewport());
    // While the scroll area turns a scroll bar on or off for a new size it switches the viewport's
    // updates off, and back on without passing that to children it did not have before: a cell
    // placed in the viewport meanwhile (a menu revealed in a real window) would never be drawn.
    if (viewport()->updatesEnabled() || m_enableUpdatesQueued)
        return;
    m_enableUpdatesQueued = true;
    QMetaObject::invokeMethod(this, &ListScrollView::enableUpdatesOfAdopted, Qt::QueuedConnection);
}

void ListScrollView::enableUpdatesOfAdopted()
{
    m_enableUpdatesQueued = false;
    if (!viewport()->updatesEnabled())
        return;
    for (QObject *object : viewport()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->updatesEnabled() && !child->testAttribute(Qt::WA_ForceUpdatesDisabled))
            child->setUpdatesEnabled(true);
    }
}

void ListScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ListScrollView::scrollContentsBy(int, int)
{
    // Cells are placed from the offset each time; no pixels are scrolled.
    updateVisible();
    emit didScroll();
}

void ListScrollView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        updateVisible();
}

} // namespace lumo::ui

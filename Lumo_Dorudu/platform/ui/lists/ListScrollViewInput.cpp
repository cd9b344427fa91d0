#include "platform/ui/lists/ListScrollView.h"

// Selection, taps and drags of the list engine.

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace lumo::ui {

namespace {
/// Movement beyond which a press becomes a drag instead of a tap.
constexpr int kDragThreshold = 8;
} // namespace

bool ListScrollView::allowsSelection() const { return m_allowsSelection; }

void ListScrollView::setAllowsSelection(bool allows) { m_allowsSelection = allows; }

bool ListScrollView::allowsMultipleSelection() const { return m_allowsMultipleSelection; }

void ListScrollView::setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

QList<IndexPath> ListScrollView::indexPathsForSelectedItems() const
{
    QList<IndexPath> out = m_selected;
    std::sort(out.begin(), out.end());
    return out;
}

void ListScrollView::setSelectedOnScreen(const IndexPath &path, bool selected)
{
    if (ReusableCell *cell = m_visible.value(path))
        cell->setSelected(selected);
}

void ListScrollView::selectItem(const IndexPath &path, bool animated, ScrollPosition position)
{
    if (elementIndexFor(path) < 0)
        return;
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &p : std::exchange(m_selected, {}))
            setSelectedOnScreen(p, false);
    }
    if (!m_selected.contains(path))
        m_selected.append(path);
    setSelectedOnScreen(path, true);
    if (position != ScrollPosition::None)
        scrollToItem(path, position, animated);
}

void ListScrollView::deselectItem(const IndexPath &path, bool)
{
    m_selected.removeAll(path);
    setSelectedOnScreen(path, false);
}

void ListScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_pressPos = event->position().toPoint();
    m_pressOffset = contentOffset();
    m_tracking = true;
    m_dragging = false;
    m_passingOn = false;
    m_pressedPath = indexPathAt(m_pressPos);
    if (m_pressedPath && m_allowsSelection) {
        if (ReusableCell *cell = m_visible.value(*m_pressedPath))
            cell->setHighlighted(true);
    }
    event->accept();
}

void ListScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const bool vertical = scrollDirection() == ScrollDirection::Vertical;
    if (!m_tracking) {
        // A drag handed on by a list inside one of our cells that scrolls the other way.
        m_tracking = true;
        m_dragging = true;
        m_passingOn = false;
        m_pressPos = event->position().toPoint();
        m_pressOffset = contentOffset();
    }
    if (m_passingOn) {
        event->ignore();
        return;
    }
    QPoint delta = event->position().toPoint() - m_pressPos;
    if (!m_dragging && delta.manhattanLength() < kDragThreshold)
        return;
    if (!m_dragging) {
        if (m_pressedPath) {
            if (ReusableCell *cell = m_visible.value(*m_pressedPath))
                cell->setHighlighted(false);
        }
        // A drag mostly across our axis belongs to an enclosing list (a row of posters in a table).
        const int along = std::abs(vertical ? delta.y() : delta.x());
        const int across = std::abs(vertical ? delta.x() : delta.y());
        if (across > along && parentWidget()) {
            m_passingOn = true;
            m_pressedPath.reset();
            event->ignore();
            return;
        }
    }
    m_dragging = true;
    if (!m_scrollEnabled)
        return;
    if (layoutDirection() == Qt::RightToLeft)
        delta.setX(-delta.x());
    setContentOffset(vertical ? QPoint(m_pressOffset.x(), m_pressOffset.y() - delta.y())
                              : QPoint(m_pressOffset.x() - delta.x(), m_pressOffset.y()));
    event->accept();
}

void ListScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    const bool passingOn = std::exchange(m_passingOn, false);
    m_tracking = false;
    const std::optional<IndexPath> pressed = std::exchange(m_pressedPath, std::nullopt);
    if (pressed) {
        if (ReusableCell *cell = m_visible.value(*pressed))
            cell->setHighlighted(false);
    }
    if (!m_dragging && pressed && indexPathAt(event->position().toPoint()) == pressed)
        tapped(*pressed);
    m_dragging = false;
    if (passingOn)
        event->ignore();
    else
        event->accept();
}

bool ListScrollView::isDraggedAround(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (const auto *list = qobject_cast<const ListScrollView *>(w); list && list->m_dragging)
            return true;
    }
    return false;
}

void ListScrollView::tapped(const IndexPath &path)
{
    if (!m_allowsSelection)
        return;
    if (m_allowsMultipleSelection && m_selected.contains(path)) {
        deselectItem(path, false);
        didDeselectItem(path);
        return;
    }
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &p : std::exchange(m_selected, {})) {
            if (p == path)
                continue;
            setSelectedOnScreen(p, false);
            didDeselectItem(p);
        }
    }
    if (!m_selected.contains(path))
        m_selected.append(path);
    setSelectedOnScreen(path, true);
    didSelectItem(path);
}

void ListScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    if (scrollDirection() == ScrollDirection::Horizontal && event->angleDelta().x() == 0) {
        // A plain wheel over a sideways row scrolls the page around it, not the row.
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace lumo::ui

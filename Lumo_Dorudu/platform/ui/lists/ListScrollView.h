#pragma once

#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/ReusableCell.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QAbstractScrollArea>

#include <functional>
#include <optional>
#include <vector>

namespace lumo::ui {

enum class ScrollDirection { Vertical, Horizontal };

/// Where scrollToItem() puts the item in the visible area.
enum class ScrollPosition { None, Top, Middle, Bottom, Left = Top, Right = Bottom };

/// The scrolling engine shared by TableView and CollectionView: it lays out frames for every item
/// but keeps widgets only for the items on screen, taking cells from a reuse pool per identifier.
/// Layout is computed left to right and mirrored on screen under a right-to-left direction.
class ListScrollView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ListScrollView(QWidget *parent = nullptr);
    ~ListScrollView() override;

    /// Registers how cells for `identifier` are made.
    void registerCell(const QString &identifier, std::function<ReusableCell *()> factory);
    template<class Cell>
    void registerCell(const QString &identifier)
    {
        registerCell(identifier, [] { return new Cell; });
    }
    bool isRegistered(const QString &identifier) const;

    /// A cell for `identifier`: a pooled one after prepareForReuse(), or a new one from the factory.
    /// An identifier never registered is a programming error: it is reported and nullptr returned
    /// (TableView and CollectionView then hand out an empty cell, so the list does not crash).
    ReusableCell *dequeueReusableCell(const QString &identifier);

    /// Forgets every frame and cell content and asks the data source again; keeps the offset
    /// (clamped) and drops selections that no longer exist.
    void reloadData();
    /// Reconfigures only the given items if they are on screen (their frames are recomputed too).
    void reloadItems(const QList<IndexPath> &paths);
    /// The data source has gained these items: selections behind them move down, then the list reloads.
    void insertItems(const QList<IndexPath> &paths);
    /// The data source has lost these items: their selections go, later ones move up, then the list reloads.
    void deleteItems(const QList<IndexPath> &paths);

    QList<ReusableCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    /// The cell on screen for `path`, or nullptr when that item is not on screen.
    ReusableCell *cellForItem(const IndexPath &path) const;
    std::optional<IndexPath> indexPathForCell(const ReusableCell *cell) const;
    /// The item under `point` (viewport coordinates).
    std::optional<IndexPath> indexPathAt(const QPoint &point) const;
    /// Frame of an item in content coordinates (laid out left to right); empty if there is none.
    QRect rectForItem(const IndexPath &path) const;
    int numberOfSectionsLaidOut() const;
    int numberOfItemsLaidOut(int section) const;

    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset, bool animated = false);
    QSize contentSize() const;
    /// Extra space around the content (kept scrollable), e.g. to clear a floating bar.
    QMargins contentInset() const;
    void setContentInset(const QMargins &inset);
    void scrollToItem(const IndexPath &path, ScrollPosition position, bool animated);

    bool isScrollEnabled() const;
    void setScrollEnabled(bool enabled);
    void setShowsScrollIndicator(bool shows);

    bool allowsSelection() const;
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const;
    void setAllowsMultipleSelection(bool allows);
    QList<IndexPath> indexPathsForSelectedItems() const;
    /// Selects without calling the delegate, as on the phone.
    void selectItem(const IndexPath &path, bool animated, ScrollPosition position = ScrollPosition::None);
    void deselectItem(const IndexPath &path, bool animated);

    /// Cells ever made by factories, and cells existing now (on screen plus pooled).
    int cellsCreated() const;
    int cellsAlive() const;

    /// Recomputes frames now if something asked for a layout (normally done on resize and reload).
    void layoutIfNeeded();

    /// Whether a list around `widget` (at any depth) is being dragged. A widget inside a cell that
    /// takes its own taps hears the release before the list does; one that ends a drag is no tap.
    static bool isDraggedAround(const QWidget *widget);

signals:
    void didScroll();

protected:
    enum class ElementKind { Cell, SectionHeader, SectionFooter, ListHeader, ListFooter };
    struct Element {
        ElementKind kind;
        IndexPath path; // section only for headers and footers
        QRect frame;    // content coordinates, left to right
    };

    /// Fills `elements` in reading order along the scroll axis and returns the content size.
    /// `width` and `height` are the viewport's, minus the content inset.
    virtual QSize buildLayout(std::vector<Element> &elements, const QSize &viewport) = 0;
    /// Asks the data source for the cell of `path` (it calls dequeueReusableCell()).
    virtual ReusableCell *provideCell(const IndexPath &path) = 0;
    /// A header, footer or list header/footer view, owned by the list once returned.
    virtual QWidget *provideSupplementary(ElementKind kind, int section);
    virtual void willDisplayCell(ReusableCell *cell, const IndexPath &path);
    virtual void didEndDisplayingCell(ReusableCell *cell, const IndexPath &path);
    virtual void didSelectItem(const IndexPath &path);
    virtual void didDeselectItem(const IndexPath &path);
    virtual ScrollDirection scrollDirection() const;

    /// Drops cached header and footer views so they are asked for again.
    void clearSupplementaryViews();

    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize viewportSize() const;
    void relayout();
    /// Puts `child` in the viewport, drawn whenever the viewport is.
    void adoptIntoViewport(QWidget *child);
    void enableUpdatesOfAdopted();
    void updateScrollBars();
    void updateVisible();
    void recycle(ReusableCell *cell, const IndexPath &path);
    QRect toViewport(const QRect &content) const;
    QPoint toContent(const QPoint &viewportPoint) const;
    QPair<int, int> visibleRange() const;
    int elementIndexFor(const IndexPath &path) const;
    void tapped(const IndexPath &path);
    void setSelectedOnScreen(const IndexPath &path, bool selected);
    void remapSelection(const std::function<std::optional<IndexPath>(const IndexPath &)> &map);

    QHash<QString, std::function<ReusableCell *()>> m_factories;
    QHash<QString, QList<ReusableCell *>> m_pool;
    QHash<IndexPath, ReusableCell *> m_visible;
    QHash<quint64, QPointer<QWidget>> m_supplementary;
    std::vector<Element> m_elements;
    QHash<IndexPath, int> m_cellIndex;
    QList<int> m_sectionCounts;
    int m_maxExtent = 0;
    QSize m_contentSize;
    QMargins m_inset;
    QList<IndexPath> m_selected;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    bool m_scrollEnabled = true;
    bool m_needsLayout = true;
    bool m_updating = false;
    bool m_redoing = false;
    bool m_enableUpdatesQueued = false;
    int m_cellsCreated = 0;
    // Press tracking: a tap selects, a drag scrolls.
    std::optional<IndexPath> m_pressedPath;
    QPoint m_pressPos;
    QPoint m_pressOffset;
    bool m_tracking = false;
    bool m_dragging = false;
    /// This drag runs across our axis and is left to the enclosing list.
    bool m_passingOn = false;
    quint64 m_scrollAnimation = 0;
};

} // namespace lumo::ui

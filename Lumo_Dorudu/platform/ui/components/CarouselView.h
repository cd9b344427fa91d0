#pragma once

#include "platform/ui/components/Animator.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace lumo::ui {

/// A horizontal pager of items (the home slider). Only the items in view exist as widgets;
/// widgets leaving the view are handed back to the cell provider for reuse. Dragging moves the
/// items and settles on a page; willEndDragging() tells where before the pages move there.
class CarouselView : public QWidget {
    Q_OBJECT

public:
    enum class Transformer { None, ScaleAndFade };
    /// Returns the widget for item `index`, configuring `reusable` (a widget it made earlier, or
    /// null) when it can. `reusable` may be the very widget that showed `index` before a reload;
    /// configuring it again with the same content must not restart its loads. A ReusableCell gets
    /// prepareForReuse() before it is handed back. The carousel takes ownership.
    using CellProvider = std::function<QWidget *(int index, QWidget *reusable)>;

    explicit CarouselView(QWidget *parent = nullptr);

    void setCellProvider(CellProvider provider) { m_provider = std::move(provider); }
    void setNumberOfItems(int count);
    int numberOfItems() const { return m_count; }
    /// Asks the provider again for every item in view. The widgets already made are handed back
    /// for reuse (each one to the place it held, when that place still shows an item), so a
    /// reload makes no widget when the number of items in view stays the same. Widgets no place
    /// needs are hidden and kept for later.
    void reloadData();

    /// Size of one page; the carousel's own size when empty.
    void setItemSize(QSize size);
    QSize itemSize() const;
    void setInteritemSpacing(int spacing);
    /// Endless: after the last item comes the first again.
    void setInfinite(bool infinite);
    bool isInfinite() const { return m_infinite; }
    void setTransformer(Transformer transformer);
    /// Advances one page every `seconds` when positive.
    void setAutomaticSlidingInterval(double seconds);

    int currentIndex() const;
    void scrollToItem(int index, bool animated = true);
    /// The visible widget of item `index`, if any.
    QWidget *cellForItem(int index) const;
    /// Widgets that exist right now (visible or waiting for reuse).
    int cellCount() const;
    /// Position in pages (fractional while moving).
    double offset() const { return m_offset; }

    static constexpr double kScrollDuration = 0.3;
    static constexpr double kMinimumScale = 0.65;
    static constexpr double kMinimumAlpha = 0.6;

signals:
    void willEndDragging(int targetIndex);
    void currentIndexChanged(int index);
    void didSelectItem(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double pitch() const;
    int indexForSlot(int slot) const;
    void setOffset(double offset);
    void layoutCells();
    QWidget *dequeueCell(int slot, int index);
    void poolStaleCells();
    void animateTo(double target);
    double clampOffset(double offset) const;
    int direction() const;

    CellProvider m_provider;
    int m_count = 0;
    QSize m_itemSize;
    int m_spacing = 0;
    bool m_infinite = false;
    Transformer m_transformer = Transformer::None;
    double m_offset = 0;
    int m_lastIndex = 0;
    QHash<int, QWidget *> m_visible; // by slot
    QList<QWidget *> m_reusable;
    QHash<int, QWidget *> m_stale; // by slot: shown before a reload, not yet configured again
    bool m_pressed = false;
    bool m_dragged = false;
    double m_pressX = 0;
    double m_pressOffset = 0;
    double m_slideInterval = 0;
    Animator m_animator{this};
    Ticker m_slider{this};
};

} // namespace lumo::ui

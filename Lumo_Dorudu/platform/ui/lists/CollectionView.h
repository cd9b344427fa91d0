#pragma once

#include "platform/ui/lists/ListScrollView.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>

namespace lumo::ui {

class CollectionView;

/// Item sizes and spacing of a collection: items fill lines across the scroll direction (rows
/// for vertical scrolling, columns for horizontal), lines follow each other along it.
struct FlowLayout {
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    QSize itemSize{50, 50};
    /// Between lines.
    int minimumLineSpacing = 10;
    /// Between items of one line.
    int minimumInteritemSpacing = 10;
    QMargins sectionInset;
    /// Height (vertical) or width (horizontal) of section headers and footers; 0 for none.
    QSize headerReferenceSize;
    QSize footerReferenceSize;
};

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView *) { return 1; }
    virtual int numberOfItems(CollectionView *collection, int section) = 0;
    virtual CollectionViewCell *cellForItem(CollectionView *collection, const IndexPath &path) = 0;
};

/// Per-item sizes, section spacing, headers and selection; each default defers to the FlowLayout.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    /// An invalid size means the layout's itemSize.
    virtual QSize sizeForItem(CollectionView *, const FlowLayout &, const IndexPath &) { return {}; }
    virtual QMargins insetForSection(CollectionView *, const FlowLayout &layout, int) { return layout.sectionInset; }
    virtual int minimumLineSpacingForSection(CollectionView *, const FlowLayout &layout, int)
    {
        return layout.minimumLineSpacing;
    }
    virtual int minimumInteritemSpacingForSection(CollectionView *, const FlowLayout &layout, int)
    {
        return layout.minimumInteritemSpacing;
    }
    virtual QSize referenceSizeForHeader(CollectionView *, const FlowLayout &layout, int) { return layout.headerReferenceSize; }
    virtual QSize referenceSizeForFooter(CollectionView *, const FlowLayout &layout, int) { return layout.footerReferenceSize; }
    /// The collection owns the returned view; it is asked again after a reload.
    virtual QWidget *viewForHeader(CollectionView *, int) { return nullptr; }
    virtual QWidget *viewForFooter(CollectionView *, int) { return nullptr; }
    virtual void willDisplayCell(CollectionView *, CollectionViewCell *, const IndexPath &) {}
    virtual void didEndDisplayingCell(CollectionView *, CollectionViewCell *, const IndexPath &) {}
    virtual void didSelectItem(CollectionView *, const IndexPath &) {}
    virtual void didDeselectItem(CollectionView *, const IndexPath &) {}
};

/// A grid of items in sections, laid out by a FlowLayout, scrolling vertically or horizontally.
class CollectionView : public ListScrollView {
    Q_OBJECT

public:
    explicit CollectionView(const FlowLayout &layout = {}, QWidget *parent = nullptr);
    ~CollectionView() override;

    /// Neither is owned; both must outlive the collection or be cleared first.
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDataSource *dataSource() const;
    void setDelegate(CollectionViewDelegate *delegate);
    CollectionViewDelegate *delegate() const;
    /// Forgets both at once without calling either: for an owner that is partly destroyed already,
    /// where clearing one at a time would reload through the other.
    void detach();

    const FlowLayout &flowLayout() const;
    /// Replaces the layout and lays the items out again.
    void setFlowLayout(const FlowLayout &layout);

    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &path);
    using ListScrollView::dequeueReusableCell;

    int numberOfSections() const;
    int numberOfItems(int section) const;
    CollectionViewCell *cellForItem(const IndexPath &path) const;

protected:
    QSize buildLayout(std::vector<Element> &elements, const QSize &viewport) override;
    ReusableCell *provideCell(const IndexPath &path) override;
    QWidget *provideSupplementary(ElementKind kind, int section) override;
    void willDisplayCell(ReusableCell *cell, const IndexPath &path) override;
    void didEndDisplayingCell(ReusableCell *cell, const IndexPath &path) override;
    void didSelectItem(const IndexPath &path) override;
    void didDeselectItem(const IndexPath &path) override;
    ScrollDirection scrollDirection() const override;

private:
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    FlowLayout m_layout;
};

} // namespace lumo::ui

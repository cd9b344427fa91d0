#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"

#include <memory>

namespace lumo {

/// A table row holding one sideways strip of posters `spacing` apart, filling the row: the home's
/// sections and the films and series tabs. A subclass says how many posters there are, what each
/// shows and where they report, and reloads the strip when its titles change.
class PosterStripRow : public ui::TableViewCell,
                       public ui::CollectionViewDataSource,
                       public ui::CollectionViewDelegate {
    Q_OBJECT

public:
    ~PosterStripRow() override;

    ui::CollectionView *collectionView() const { return m_collectionView; }

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;

protected:
    PosterStripRow(int spacing, QWidget *parent);

    // Not pure: the strip asks for its posters while the row is built and torn down, when only
    // these empty answers exist.
    virtual int posterCount() const { return 0; }
    /// What the poster at `index` (below posterCount()) shows.
    virtual std::shared_ptr<const MovieCellProtocol> posterAt(int) const { return nullptr; }
    /// Where the posters report a tap or a star.
    virtual WeakMovieDetails posterDelegate() const { return {}; }

    void resizeEvent(QResizeEvent *event) override;

private:
    int m_spacing;
    ui::CollectionView *m_collectionView;
};

} // namespace lumo

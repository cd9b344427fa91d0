#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "catalogue/Section.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"

#include <memory>
#include <vector>

namespace lumo {

/// A row of the films or series tab: one horizontal strip of posters, 8 apart, filling the row.
/// The row's collection is reloaded whenever it is given titles, so a reused row never shows the
/// posters of the section it showed before.
class PosterStripCell : public ui::TableViewCell,
                        public ui::CollectionViewDataSource,
                        public ui::CollectionViewDelegate {
    Q_OBJECT

public:
    using Titles = std::vector<Section::SectionData::SectionDataDetails>;

    explicit PosterStripCell(QWidget *parent = nullptr);
    ~PosterStripCell() override;

    /// Shows `titles` and reloads the strip; the cells report to `delegate`.
    void setTitles(Titles titles, WeakMovieDetails delegate);
    const Titles &titles() const { return m_titles; }
    ui::CollectionView *collectionView() const { return m_collectionView; }

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;

protected:
    /// The poster view model of one title (each tab names its own).
    virtual std::shared_ptr<const MovieCellProtocol> posterViewModel(const Section::SectionData::SectionDataDetails &title) const = 0;
    void resizeEvent(QResizeEvent *event) override;

private:
    Titles m_titles;
    WeakMovieDetails m_delegate;
    ui::CollectionView *m_collectionView;
};

} // namespace lumo

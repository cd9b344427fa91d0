#include "browse/cells/PosterStripRow.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"

namespace lumo {

PosterStripRow::PosterStripRow(int spacing, QWidget *parent)
    : ui::TableViewCell(parent), m_spacing(spacing)
{
    m_collectionView = makeCollectionView<MovieCollectionViewCell>(
        QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), AppColor::clear, ui::ScrollDirection::Horizontal, false);
    m_collectionView->setParent(contentView());
    m_collectionView->setObjectName(QStringLiteral("posterStrip"));
    ui::FlowLayout layout = m_collectionView->flowLayout();
    setPosterSpacing(layout, m_spacing);
    m_collectionView->setFlowLayout(layout);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

PosterStripRow::~PosterStripRow()
{
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

int PosterStripRow::numberOfItems(ui::CollectionView *, int)
{
    return posterCount();
}

ui::CollectionViewCell *PosterStripRow::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<MovieCollectionViewCell *>(
        collection->dequeueReusableCell(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), path));
    if (path.item() >= 0 && path.item() < posterCount())
        cell->setDidReceivedSectionMovieDetailsViewModel(posterAt(path.item()));
    cell->movieDetailsDelegate = posterDelegate();
    return cell;
}

QSize PosterStripRow::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    return posterItemSize(collection->viewport()->width(), m_spacing).toSize();
}

void PosterStripRow::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    m_collectionView->setGeometry(rect());
}

} // namespace lumo

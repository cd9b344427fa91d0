#include "browse/tabs/PosterStripCell.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/tabs/TabStyle.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"

#include <QtGui/QPalette>

namespace lumo {
namespace ts = tab_style;

PosterStripCell::PosterStripCell(QWidget *parent)
    : ui::TableViewCell(parent)
{
    m_collectionView = makeCollectionView<MovieCollectionViewCell>(
        QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), AppColor::clear, ui::ScrollDirection::Horizontal, false);
    m_collectionView->setParent(contentView());
    m_collectionView->setObjectName(QStringLiteral("posterStrip"));
    ui::FlowLayout layout = m_collectionView->flowLayout();
    setPosterSpacing(layout, ts::kPosterSpacing);
    m_collectionView->setFlowLayout(layout);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

PosterStripCell::~PosterStripCell()
{
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

void PosterStripCell::setTitles(Titles titles, WeakMovieDetails delegate)
{
    m_titles = std::move(titles);
    m_delegate = delegate;
    m_collectionView->reloadData();
}

int PosterStripCell::numberOfItems(ui::CollectionView *, int)
{
    return int(m_titles.size());
}

ui::CollectionViewCell *PosterStripCell::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<MovieCollectionViewCell *>(
        collection->dequeueReusableCell(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), path));
    if (path.item() >= 0 && path.item() < int(m_titles.size()))
        cell->setDidReceivedSectionMovieDetailsViewModel(posterViewModel(m_titles[size_t(path.item())]));
    cell->movieDetailsDelegate = m_delegate;
    return cell;
}

QSize PosterStripCell::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    return posterItemSize(collection->viewport()->width(), ts::kPosterSpacing).toSize();
}

void PosterStripCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    m_collectionView->setGeometry(rect());
}

} // namespace lumo

#include "browse/tabs/PosterStripCell.h"

#include "browse/tabs/TabStyle.h"

namespace lumo {

PosterStripCell::PosterStripCell(QWidget *parent)
    : PosterStripRow(tab_style::kPosterSpacing, parent)
{
}

void PosterStripCell::setTitles(Titles titles, WeakMovieDetails delegate)
{
    m_titles = std::move(titles);
    m_delegate = delegate;
    collectionView()->reloadData();
}

} // namespace lumo

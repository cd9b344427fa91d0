#include "browse/grid/PosterGrid.h"

#include "browse/BrowseStyle.h"
#include "browse/cells/MovieCollectionViewCell.h"
#include "platform/ui/components/ScrollRefresh.h"
#include "shell/helpers/ListFactories.h"

#include <QtWidgets/QWidget>

namespace lumo {
namespace st = browse_style;

int PosterGridDataSource::numberOfItems(ui::CollectionView *, int)
{
    return source ? source->numberOfTitles() : 0;
}

ui::CollectionViewCell *PosterGridDataSource::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<MovieCollectionViewCell *>(collection->dequeueReusableCell(m_identifier, path));
    if (!source)
        return cell;
    cell->setDidReceivedSectionMovieDetailsViewModel(source->cellViewModel(path.item()));
    cell->movieDetailsDelegate = delegate;
    return cell;
}

QSize PosterGridDataSource::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    return posterItemSize(collection->viewport()->width(), st::kGridSpacing).toSize();
}

PosterGrid::PosterGrid(const QString &cellIdentifier, QObject *parent)
    : QObject(parent), m_dataSource(cellIdentifier)
{
    m_collection = makeCollectionView<MovieCollectionViewCell>(cellIdentifier, AppColor::clear,
                                                               ui::ScrollDirection::Vertical, false);
    ui::FlowLayout layout = m_collection->flowLayout();
    setPosterSpacing(layout, st::kGridSpacing);
    m_collection->setFlowLayout(layout);
    m_collection->setDataSource(&m_dataSource);
    m_collection->setDelegate(&m_dataSource);
}

PosterGrid::~PosterGrid()
{
    releaseList(m_collection);
}

void PosterGrid::place(QWidget *view, AnchorRule rule)
{
    m_collection->setParent(view);
    anchor(m_collection, std::move(rule));
    m_collection->show();
}

void PosterGrid::addLoadMore(std::function<void()> handler)
{
    ui::LoadMoreFooter::attach(m_collection, std::move(handler));
}

void PosterGrid::reload(PosterGridSource *source, bool isLastPageReached)
{
    m_dataSource.source = source;
    m_collection->reloadData();
    ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collection);
    if (!footer)
        return;
    if (isLastPageReached)
        footer->endLoadingWithNoMoreData();
    else if (footer->state() == ui::LoadMoreFooter::State::NoMoreData)
        footer->resetNoMoreData(); // a list started again (a new keyword) pages again
    else if (footer->isLoading())
        footer->endLoading();
}

void PosterGrid::showPage(PosterGridSource *source, bool isLastPageReached)
{
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collection))
        footer->pageArrived();
    reload(source, isLastPageReached);
}

void PosterGrid::awaitFirstPage()
{
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collection))
        footer->awaitFirstPage();
}

void PosterGrid::endLoading()
{
    if (ui::LoadMoreFooter *footer = ui::LoadMoreFooter::of(m_collection); footer && footer->isLoading())
        footer->endLoading();
}

} // namespace lumo

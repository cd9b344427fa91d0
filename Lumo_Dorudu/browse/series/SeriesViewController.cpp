#include "browse/series/SeriesViewController.h"

#include "shell/helpers/CellIdentifiers.h"

namespace lumo {

SeriesTableViewCell::SeriesTableViewCell(QWidget *parent)
    : PosterStripCell(parent)
{
    setObjectName(QStringLiteral("SeriesTableViewCell"));
    collectionView()->setObjectName(QStringLiteral("seriesCollectionView"));
}

std::shared_ptr<const MovieCellProtocol> SeriesTableViewCell::posterViewModel(const Section::SectionData::SectionDataDetails &title) const
{
    return std::make_shared<SeriesViewModel>(title);
}

SeriesTableViewDataSource::SeriesTableViewDataSource()
    : SectionTabDataSource(QString::fromLatin1(cellid::SERIES_TABLE_VIEW_CELL_ID))
{
    onSeeAll = [this](int section) { handleNavigateToSeriesSectionDetailsWithButton(section); };
}

const SeriesSection *SeriesTableViewDataSource::sectionAt(int section) const
{
    const auto vm = didReceivedSeriesListViewModel.lock();
    if (!vm || section < 0 || section >= int(vm->seriesSectionListViewModel().size()))
        return nullptr;
    return &vm->seriesSectionListViewModel()[size_t(section)];
}

int SeriesTableViewDataSource::sectionCount() const
{
    const auto vm = didReceivedSeriesListViewModel.lock();
    return vm ? int(vm->seriesSectionListViewModel().size()) : 0;
}

QString SeriesTableViewDataSource::sectionTitle(int section) const
{
    const SeriesSection *s = sectionAt(section);
    return s ? s->heading() : QString();
}

qint64 SeriesTableViewDataSource::sectionCategory(int section) const
{
    const SeriesSection *s = sectionAt(section);
    return s ? s->categoryIdOrZero() : 0;
}

std::vector<Section::SectionData::SectionDataDetails> SeriesTableViewDataSource::sectionTitles(int section) const
{
    const SeriesSection *s = sectionAt(section);
    return s ? s->titles() : std::vector<Section::SectionData::SectionDataDetails>{};
}

void SeriesTableViewDataSource::handleNavigateToSeriesSectionDetailsWithButton(int section)
{
    if (didReceivedSeriesListViewModel.expired() || !seriesSeeAllDelegate)
        return;
    seriesSeeAllDelegate->handleSeeAll(section);
}

SeriesViewController::SeriesViewController(PerformSeriesListViewModel viewModel, QObject *parent)
    : SectionTabScreen([] { return new SeriesTableViewCell; }, QString::fromLatin1(cellid::SERIES_TABLE_VIEW_CELL_ID), parent),
      m_viewModel(std::make_shared<PerformSeriesListViewModel>(std::move(viewModel)))
{
    setObjectName(QStringLiteral("SeriesViewController"));
    seriesTableView()->setObjectName(QStringLiteral("seriesTableView"));
}

void SeriesViewController::viewDidLoad()
{
    SectionTabScreen::viewDidLoad();
    m_dataSource.seriesSeeAllDelegate = this;
    m_dataSource.didReceivedSeriesListViewModel = m_viewModel;
    seriesTableView()->reloadData();
    setUpTable(&m_dataSource);
}

void SeriesViewController::fetchSections(std::function<void(std::optional<NetworkError>)> done)
{
    m_viewModel->fetchSeriesSections(std::move(done));
}

void SeriesViewController::showLoadedSections()
{
    m_dataSource.didReceivedSeriesListViewModel = m_viewModel;
}

void SeriesViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_viewModel->updateFavorite(movieId, isFavorite);
    m_dataSource.didReceivedSeriesListViewModel = m_viewModel;
    seriesTableView()->reloadData();
}

void SeriesViewController::handleSeeAll(int section)
{
    openCategory(m_dataSource, section);
}

} // namespace lumo

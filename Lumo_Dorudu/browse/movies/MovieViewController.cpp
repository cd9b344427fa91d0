#include "browse/movies/MovieViewController.h"

#include "browse/home/HomeViewModels.h"
#include "shell/helpers/CellIdentifiers.h"

namespace lumo {

MovieTableViewCell::MovieTableViewCell(QWidget *parent)
    : PosterStripCell(parent)
{
    setObjectName(QStringLiteral("MovieTableViewCell"));
    collectionView()->setObjectName(QStringLiteral("movieCollectionView"));
}

std::shared_ptr<const MovieCellProtocol> MovieTableViewCell::posterViewModel(const Section::SectionData::SectionDataDetails &title) const
{
    return std::make_shared<SectionMovieDetailsViewModel>(title);
}

MovieTableViewDataSource::MovieTableViewDataSource()
    : SectionTabDataSource(QString::fromLatin1(cellid::MOVIE_TABLE_VIEW_CELL_ID))
{
    onSeeAll = [this](int section) { handleNavigateToMovieSectionDetailsWithButton(section); };
}

int MovieTableViewDataSource::sectionCount() const
{
    return movieSectionListVM ? int(movieSectionListVM->movieSectionsModel.size()) : 0;
}

QString MovieTableViewDataSource::sectionTitle(int section) const
{
    return movieSectionListVM->movieSectionsModel.at(size_t(section)).heading();
}

qint64 MovieTableViewDataSource::sectionCategory(int section) const
{
    return movieSectionListVM->movieSectionsModel.at(size_t(section)).categoryIdOrZero();
}

std::vector<Section::SectionData::SectionDataDetails> MovieTableViewDataSource::sectionTitles(int section) const
{
    return movieSectionListVM->movieSectionsModel.at(size_t(section)).titles();
}

ui::TableViewCell *MovieTableViewDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    auto *row = static_cast<MovieTableViewCell *>(SectionTabDataSource::cellForRow(table, path));
    if (movieSectionListVM && path.section < sectionCount())
        row->didReceivedMovieSectionVM = MovieSectionViewModel{movieSectionListVM->movieSectionsModel[size_t(path.section)]};
    return row;
}

void MovieTableViewDataSource::handleNavigateToMovieSectionDetailsWithButton(int section)
{
    if (!movieSectionListVM || !movieSeeAllDelegate)
        return;
    movieSeeAllDelegate->handleSeeAll(section);
}

MovieViewController::MovieViewController(std::unique_ptr<MovieViewModelDelegate> movieVM, QObject *parent)
    : SectionTabScreen([] { return new MovieTableViewCell; }, QString::fromLatin1(cellid::MOVIE_TABLE_VIEW_CELL_ID), parent),
      m_movieVM(std::move(movieVM))
{
    setObjectName(QStringLiteral("MovieViewController"));
    movieTableView()->setObjectName(QStringLiteral("movieTableView"));
}

void MovieViewController::viewDidLoad()
{
    SectionTabScreen::viewDidLoad();
    m_dataSource.movieSeeAllDelegate = this;
    setUpTable(&m_dataSource);
}

void MovieViewController::fetchSections(std::function<void(std::optional<NetworkError>)> done)
{
    m_movieVM->fetchMovieSections(std::move(done));
}

void MovieViewController::showLoadedSections()
{
    m_dataSource.movieSectionListVM = m_movieVM->movieSectionListVM();
}

void MovieViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    m_movieVM->updateFavorite(movieId, isFavorite);
    m_dataSource.movieSectionListVM = m_movieVM->movieSectionListVM();
    movieTableView()->reloadData();
}

void MovieViewController::handleSeeAll(int section)
{
    openCategory(m_dataSource, section);
}

} // namespace lumo

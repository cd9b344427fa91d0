#pragma once

#include "browse/movies/PerformMovieSectionsListViewModel.h"
#include "browse/tabs/PosterStripCell.h"
#include "browse/tabs/SectionTabScreen.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {

class MovieViewController;

/// How the films table asks its screen to open a section's category grid.
class MovieSeeAllProtocol {
public:
    virtual ~MovieSeeAllProtocol() = default;
    virtual void handleSeeAll(int section) = 0;
};

/// A films row: the posters of one section.
class MovieTableViewCell final : public PosterStripCell {
    Q_OBJECT

public:
    explicit MovieTableViewCell(QWidget *parent = nullptr);
    /// The section shown; set with its titles.
    std::optional<MovieSectionViewModel> didReceivedMovieSectionVM;
    ui::CollectionView *movieCollectionView() const { return collectionView(); }

protected:
    std::shared_ptr<const MovieCellProtocol> posterViewModel(const Section::SectionData::SectionDataDetails &title) const override;
};

/// The films table's data source: its own copy of the sections, replaced by the screen.
class MovieTableViewDataSource final : public SectionTabDataSource, public SectionTabRows {
public:
    MovieTableViewDataSource();

    std::optional<MovieSectionListViewModel> movieSectionListVM;
    MovieSeeAllProtocol *movieSeeAllDelegate = nullptr;

    const SectionTabRows *rows() const override { return movieSectionListVM ? this : nullptr; }
    int sectionCount() const override;
    QString sectionTitle(int section) const override;
    qint64 sectionCategory(int section) const override;
    std::vector<Section::SectionData::SectionDataDetails> sectionTitles(int section) const override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    /// "See All" of the section at the button's tag.
    void handleNavigateToMovieSectionDetailsWithButton(int section);
};

/// The films tab: a list of sections, each a row of posters under its title and "See All",
/// loaded once when the tab is first shown.
class MovieViewController final : public SectionTabScreen, public MovieSeeAllProtocol {
    Q_OBJECT

public:
    explicit MovieViewController(std::unique_ptr<MovieViewModelDelegate> movieVM = std::make_unique<PerformMovieSectionsListViewModel>(),
                                 QObject *parent = nullptr);

    MovieViewModelDelegate *movieVM() const { return m_movieVM.get(); }
    ui::TableView *movieTableView() const { return sectionsTable(); }
    MovieTableViewDataSource &dataSource() { return m_dataSource; }

    void updateFavorite(qint64 movieId, bool isFavorite) override;
    void handleSeeAll(int section) override;

protected:
    void viewDidLoad() override;
    void fetchSections(std::function<void(std::optional<NetworkError>)> done) override;
    void showLoadedSections() override;

private:
    std::unique_ptr<MovieViewModelDelegate> m_movieVM;
    MovieTableViewDataSource m_dataSource;
};

} // namespace lumo

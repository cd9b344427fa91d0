#pragma once

#include "browse/series/PerformSeriesListViewModel.h"
#include "browse/tabs/PosterStripCell.h"
#include "browse/tabs/SectionTabScreen.h"

#include <memory>
#include <optional>

namespace lumo {

/// How the series table asks its screen to open a section's category grid.
class SeriesSeeAllProtocol {
public:
    virtual ~SeriesSeeAllProtocol() = default;
    virtual void handleSeeAll(int section) = 0;
};

/// A series row: the posters of one section.
class SeriesTableViewCell final : public PosterStripCell {
    Q_OBJECT

public:
    explicit SeriesTableViewCell(QWidget *parent = nullptr);
    ui::CollectionView *seriesCollectionView() const { return collectionView(); }
    /// Only the titles of the row's section.
    SeriesListViewModel didReceivedSeriesListViewModel() const { return {titles()}; }

protected:
    std::shared_ptr<const MovieCellProtocol> posterViewModel(const Section::SectionData::SectionDataDetails &title) const override;
};

/// The series table's data source: it keeps no list of its own and reads the screen's view model
/// through a weak reference, so it always shows the current list.
class SeriesTableViewDataSource final : public SectionTabDataSource, public SectionTabRows {
public:
    SeriesTableViewDataSource();

    std::weak_ptr<SeriesViewModelDelegate> didReceivedSeriesListViewModel;
    SeriesSeeAllProtocol *seriesSeeAllDelegate = nullptr;

    const SectionTabRows *rows() const override { return didReceivedSeriesListViewModel.expired() ? nullptr : this; }
    int sectionCount() const override;
    QString sectionTitle(int section) const override;
    qint64 sectionCategory(int section) const override;
    std::vector<Section::SectionData::SectionDataDetails> sectionTitles(int section) const override;
    void handleNavigateToSeriesSectionDetailsWithButton(int section);

private:
    const SeriesSection *sectionAt(int section) const;
};

/// The series tab: the series catalogue as sections of posters, as the films tab shows films.
class SeriesViewController final : public SectionTabScreen, public SeriesSeeAllProtocol {
    Q_OBJECT

public:
    explicit SeriesViewController(PerformSeriesListViewModel performSeriesListViewModel = {}, QObject *parent = nullptr);

    SeriesViewModelDelegate *performSeriesListViewModel() const { return m_viewModel.get(); }
    ui::TableView *seriesTableView() const { return sectionsTable(); }
    SeriesTableViewDataSource &seriesTableViewDataSource() { return m_dataSource; }

    void updateFavorite(qint64 movieId, bool isFavorite) override;
    void handleSeeAll(int section) override;

protected:
    void viewDidLoad() override;
    void fetchSections(std::function<void(std::optional<NetworkError>)> done) override;
    void showLoadedSections() override;

private:
    std::shared_ptr<SeriesViewModelDelegate> m_viewModel;
    SeriesTableViewDataSource m_dataSource;
};

} // namespace lumo

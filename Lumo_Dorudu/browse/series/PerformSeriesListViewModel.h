#pragma once

#include "browse/grid/TitleCellViewModel.h"
#include "catalogue/TabSections.h"
#include "core/network/NetworkError.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// The titles of one series section, as its row holds them.
struct SeriesListViewModel {
    std::vector<Section::SectionData::SectionDataDetails> seriesList;
};

/// A series poster.
class SeriesViewModel final : public TitleCellViewModel<Section::SectionData::SectionDataDetails> {
public:
    explicit SeriesViewModel(Section::SectionData::SectionDataDetails series) : series(std::move(series)) {}
    Section::SectionData::SectionDataDetails series;

protected:
    const Section::SectionData::SectionDataDetails &record() const override { return series; }
};

/// The series tab's sections as its screen and table see them.
class SeriesViewModelDelegate {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    virtual ~SeriesViewModelDelegate() = default;

    /// Asks the series sections; a failure keeps the list there was.
    virtual void fetchSeriesSections(Completion completion) = 0;
    virtual const std::vector<SeriesSection> &seriesSectionListViewModel() const = 0;
    virtual void setSeriesSectionListViewModel(std::vector<SeriesSection> sections) = 0;
    /// Marks the title in every section that holds it (the first occurrence in each).
    virtual void updateFavorite(qint64 movieId, bool isFavorite) = 0;
};

class PerformSeriesListViewModel final : public SeriesViewModelDelegate {
public:
    void fetchSeriesSections(Completion completion) override;
    const std::vector<SeriesSection> &seriesSectionListViewModel() const override { return m_sections; }
    void setSeriesSectionListViewModel(std::vector<SeriesSection> sections) override { m_sections = std::move(sections); }
    void updateFavorite(qint64 movieId, bool isFavorite) override;

private:
    std::vector<SeriesSection> m_sections;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumo

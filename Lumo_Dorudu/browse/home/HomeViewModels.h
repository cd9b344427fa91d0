#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "catalogue/Section.h"
#include "catalogue/Slider.h"

#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// The slider items of the home carousel, in reply order.
struct SliderListViewModel {
    std::vector<Slider> slidersModel;
    int count() const { return int(slidersModel.size()); }
};

/// One slider item.
struct SliderViewModel {
    std::optional<Slider> sliderModel;
    /// The address of the item's "poster" (its "background" is not shown).
    std::optional<QUrl> posterURL() const;
    /// The title its play button opens (0 without "id").
    qint64 movieId() const { return sliderModel ? sliderModel->idOrZero() : 0; }
};

/// The home sections, live-TV placeholder included; shared with the table's data source, which
/// reads it afresh whenever a row is configured.
class SectionListViewModel {
public:
    explicit SectionListViewModel(std::vector<Section> sections = {}) : sections(std::move(sections)) {}
    std::vector<Section> sections;
    int count() const { return int(sections.size()); }

    /// Marks the first title with `movieId` in each section as (not) favourite; returns how many
    /// sections changed.
    int updateFavorite(qint64 movieId, bool isFavorite);
};

/// A poster of a section strip (also of the tag and category grid).
class SectionMovieDetailsViewModel final : public MovieCellProtocol {
public:
    explicit SectionMovieDetailsViewModel(Section::SectionData::SectionDataDetails details)
        : sectionDataDetails(std::move(details))
    {
    }
    Section::SectionData::SectionDataDetails sectionDataDetails;

    bool isFavorite() const override;
    std::optional<QUrl> posterURL() const override;
    bool isLabelHidden() const override;
    QString labelText() const override;
    qint64 movieId() const override;
};

/// One home section, made afresh for each row, header and "See All" tap.
class SectionViewModel {
public:
    explicit SectionViewModel(Section section) : section(std::move(section)) {}
    Section section;

    /// The titles of the strip ("data"."data"; none when either is missing).
    int count() const { return int(section.titles().size()); }
    /// The poster view model of the title at `index`, nothing when out of range or without titles.
    std::shared_ptr<SectionMovieDetailsViewModel> movieDetailsViewModel(int index) const;
    QString title() const { return section.heading(); }
    /// The tag of "See All"; empty text when missing.
    QString tag() const { return section.tag.value_or(QString()); }
    /// Whether the header offers "See All" (a tag that is not empty).
    bool hasSeeAll() const { return section.seeAllTag().has_value(); }
};

} // namespace lumo

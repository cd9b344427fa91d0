#pragma once

#include "browse/grid/PagedTitles.h"
#include "browse/grid/PosterGrid.h"
#include "browse/home/HomeViewModels.h"
#include "catalogue/Section.h"
#include "core/enums/Enumerations.h"
#include "core/network/NetworkError.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// What a "See All" grid lists: a tag of the home screen or a category of the films and series tabs.
struct Tag_Category_RequestInfo {
    std::optional<QString> tagValue;
    TypeOfSeeAll typeOfSeeAll = TypeOfSeeAll::tag;
    QString title;

    /// Category mode: the id in decimal (0 when there is none).
    static Tag_Category_RequestInfo category(std::optional<qint64> categoryId, const QString &title);
    /// Tag mode: the tag unchanged (it may be absent).
    static Tag_Category_RequestInfo tag(std::optional<QString> tagValue, const QString &title);
};

/// The paged titles of a tag or category grid, as the grid's screen sees them.
class Tag_Category_Protocol : public PosterGridSource {
public:
    using Titles = std::vector<Section::SectionData::SectionDataDetails>;
    using Completion = std::function<void(std::optional<NetworkError>)>;

    virtual ~Tag_Category_Protocol() = default;

    virtual const Titles &data() const = 0;
    virtual void setData(Titles data) = 0;
    virtual qint64 pageNumber() const = 0;
    virtual void setPageNumber(qint64 page) = 0;

    /// Asks the current page and appends its titles in reply order.
    virtual void fetchTitles(const std::optional<Tag_Category_RequestInfo> &requestInfo, Completion completion) = 0;
    /// Asks the page after the current one. A failed page puts the number back, so the viewer's
    /// next scroll to the end asks that page again instead of skipping it.
    virtual void loadNextPage(const std::optional<Tag_Category_RequestInfo> &requestInfo, Completion completion) = 0;
    /// Marks the first title with `movieId` as (not) favourite.
    virtual void updateFavoriteFlag(qint64 movieId, bool isFavorite) = 0;
    /// The poster view model of the title at `index` (nothing when out of range).
    virtual std::shared_ptr<SectionMovieDetailsViewModel> movieViewModel(int index) const = 0;
    /// A page arrived without a following one.
    virtual bool isLastPageReached() const = 0;

    int numberOfTitles() const override { return int(data().size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override { return movieViewModel(index); }
};

class Tag_Category_ViewModel final : public Tag_Category_Protocol {
public:
    Tag_Category_ViewModel() = default;
    ~Tag_Category_ViewModel() override;

    const Titles &data() const override { return m_data; }
    void setData(Titles data) override { m_data = std::move(data); }
    qint64 pageNumber() const override { return m_pages.pageNumber; }
    void setPageNumber(qint64 page) override { m_pages.pageNumber = page; }
    bool isLastPageReached() const override { return m_pages.isLastPageReached; }

    void fetchTitles(const std::optional<Tag_Category_RequestInfo> &requestInfo, Completion completion) override;
    void loadNextPage(const std::optional<Tag_Category_RequestInfo> &requestInfo, Completion completion) override;
    void updateFavoriteFlag(qint64 movieId, bool isFavorite) override;
    std::shared_ptr<SectionMovieDetailsViewModel> movieViewModel(int index) const override;

private:
    Titles m_data;
    PagedTitles<Section::SectionData> m_pages;
};

} // namespace lumo

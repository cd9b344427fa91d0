#pragma once

#include "browse/grid/PagedTitles.h"
#include "browse/grid/PosterGrid.h"
#include "browse/grid/TitleCellViewModel.h"
#include "catalogue/Section.h"

#include <QtCore/QString>

#include <vector>

namespace lumo {

/// A poster of the genre grid.
class GenreMovieViewModel final : public TitleCellViewModel<Section::SectionData::SectionDataDetails> {
public:
    explicit GenreMovieViewModel(Section::SectionData::SectionDataDetails data) : data(std::move(data)) {}
    Section::SectionData::SectionDataDetails data;

protected:
    const Section::SectionData::SectionDataDetails &record() const override { return data; }
};

/// The titles of one genre as the genre grid sees them, page by page.
class GenreMovieListViewModelType : public PosterGridSource {
public:
    using Titles = std::vector<Section::SectionData::SectionDataDetails>;
    using Completion = std::function<void(std::optional<NetworkError>)>;

    virtual const Titles &data() const = 0;
    virtual qint64 pageNumber() const = 0;
    virtual QString genreName() const = 0;
    virtual void setGenreName(const QString &name) = 0;
    virtual bool isLastPageReached() const = 0;
    /// Asks the current page (isPaging false) or the next one, appending its titles.
    virtual void fetchTitles(bool isPaging, Completion completion) = 0;
    /// Marks the first title with `movieId` as (not) favourite.
    virtual void updateFavoriteFlag(qint64 movieId, bool isFavorite) = 0;
};

class GenreMovieListViewModel final : public GenreMovieListViewModelType {
public:
    /// `genreName` is sent to the service as it stands.
    explicit GenreMovieListViewModel(QString genreName = {}) : m_genreName(std::move(genreName)) {}

    const Titles &data() const override { return m_data; }
    qint64 pageNumber() const override { return m_pages.pageNumber; }
    QString genreName() const override { return m_genreName; }
    void setGenreName(const QString &name) override { m_genreName = name; }
    bool isLastPageReached() const override { return m_pages.isLastPageReached; }
    void fetchTitles(bool isPaging, Completion completion) override;
    void updateFavoriteFlag(qint64 movieId, bool isFavorite) override;

    int numberOfTitles() const override { return int(m_data.size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override;

private:
    Titles m_data;
    PagedTitles<Section::SectionData> m_pages;
    QString m_genreName;
};

} // namespace lumo

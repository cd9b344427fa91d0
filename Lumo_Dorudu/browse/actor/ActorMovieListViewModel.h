#pragma once

#include "browse/grid/PagedTitles.h"
#include "browse/grid/PosterGrid.h"
#include "browse/grid/TitleCellViewModel.h"
#include "catalogue/Movie.h"
#include "catalogue/TitlePages.h"

#include <QtCore/QString>

#include <vector>

namespace lumo {

/// A poster of the actor grid.
class ActorMovieViewModel final : public TitleCellViewModel<Movie> {
public:
    explicit ActorMovieViewModel(Movie movie) : movie(std::move(movie)) {}
    Movie movie;

protected:
    const Movie &record() const override { return movie; }
};

/// The titles of one actor as the actor grid sees them: the first page only.
class ActorMovieListViewModelType : public PosterGridSource {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;

    virtual const std::vector<Movie> &data() const = 0;
    virtual qint64 pageNumber() const = 0;
    virtual QString actorName() const = 0;
    /// Asks the actor's first page and appends its titles.
    virtual void fetchTitles(Completion completion) = 0;
    /// Marks the first title with `movieId` as (not) favourite.
    virtual void updateFavoriteFlag(qint64 movieId, bool isFavorite) = 0;
};

class ActorMovieListViewModel final : public ActorMovieListViewModelType {
public:
    /// `actorName` is sent to the service as it stands.
    explicit ActorMovieListViewModel(QString actorName = {}) : m_actorName(std::move(actorName)) {}

    const std::vector<Movie> &data() const override { return m_data; }
    qint64 pageNumber() const override { return m_pages.pageNumber; }
    QString actorName() const override { return m_actorName; }
    void fetchTitles(Completion completion) override;
    void updateFavoriteFlag(qint64 movieId, bool isFavorite) override;

    int numberOfTitles() const override { return int(m_data.size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override;

private:
    std::vector<Movie> m_data;
    PagedTitles<Actor> m_pages;
    QString m_actorName;
};

} // namespace lumo

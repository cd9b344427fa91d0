#pragma once

#include "browse/grid/PagedTitles.h"
#include "browse/grid/PosterGrid.h"
#include "browse/grid/TitleCellViewModel.h"
#include "catalogue/Movie.h"
#include "catalogue/TitleLists.h"
#include "core/user/LanguageManager.h"

#include <algorithm>
#include <vector>

namespace lumo {

/// One page (films or series) of the viewer's favourites or watch history, as the page sees it.
/// Both pages ask the same endpoint, each with a counter of its own, and keep only their kind.
class PersonalListViewModelType : public PosterGridSource {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;

    virtual const std::vector<Movie> &movies() const = 0;
    virtual MediaType mediaType() const = 0;
    /// The next page this page asks for.
    virtual qint64 pageNumber() const = 0;
    virtual bool isLastPageReached() const = 0;
    /// Asks the current page (isPaging false) or the next one.
    virtual void fetch(bool isPaging, Completion completion) = 0;
    /// Keeps, in order, the titles of `type`: films have "isSeries" missing or 0, series 1.
    virtual void filterMovies(MediaType type) = 0;
    /// Marks the first title with `movieId` as (not) favourite.
    virtual void updateFavoriteFlag(qint64 movieId, bool isFavorite) = 0;
};

/// The list behind one page: `Reply` is the page record of the endpoint, `Cell` the poster model.
template <class Reply, class Cell>
class PersonalListViewModel : public PersonalListViewModelType {
public:
    explicit PersonalListViewModel(MediaType mediaType) : m_mediaType(mediaType) {}

    const std::vector<Movie> &movies() const override { return m_movies; }
    MediaType mediaType() const override { return m_mediaType; }
    qint64 pageNumber() const override { return m_pages.pageNumber; }
    bool isLastPageReached() const override { return m_pages.isLastPageReached; }

    void fetch(bool isPaging, Completion completion) override
    {
        const auto endpoint = [this](qint64 page) { return endpointFor(page); };
        const auto accept = [this](const Reply &reply) { handleReply(reply); };
        if (isPaging)
            m_pages.fetchNextPage(endpoint, accept, std::move(completion));
        else
            m_pages.fetchPage(endpoint, accept, std::move(completion));
    }

    /// A page with titles or a further page is appended, then the whole list filtered; a page
    /// with neither changes nothing.
    void handleReply(const Reply &reply)
    {
        if (!reply.next_page_url && orEmpty(reply.data).empty())
            return;
        appendPage(m_movies, reply);
        filterMovies(m_mediaType);
    }

    void filterMovies(MediaType type) override
    {
        const auto wrongKind = [type](const Movie &m) {
            return type == MediaType::series ? !m.belongsOnSeriesPage() : !m.belongsOnFilmsPage();
        };
        m_movies.erase(std::remove_if(m_movies.begin(), m_movies.end(), wrongKind), m_movies.end());
    }

    void updateFavoriteFlag(qint64 movieId, bool isFavorite) override { markFavourite(m_movies, movieId, isFavorite); }

    int numberOfTitles() const override { return int(m_movies.size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override { return cellModelAt<Cell>(m_movies, index); }

protected:
    virtual LumoDoruduEndpoint endpointFor(qint64 page) const = 0;

private:
    std::vector<Movie> m_movies;
    MediaType m_mediaType;
    PagedTitles<Reply> m_pages;
};

/// A poster of the favourites or watch-history pages (`Tag` only tells the two kinds apart).
template <class Tag>
class PersonalTitleViewModel final : public TitleCellViewModel<Movie> {
public:
    explicit PersonalTitleViewModel(Movie movie) : movie(std::move(movie)) {}
    Movie movie;

protected:
    const Movie &record() const override { return movie; }
};

} // namespace lumo

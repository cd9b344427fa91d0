#include "browse/search/SearchListViewModel.h"

#include "browse/home/HomeViewModels.h"
#include "browse/grid/TitleCellViewModel.h"
#include "catalogue/TitleLists.h"
#include "core/enums/Enumerations.h"

namespace lumo {

namespace {
using TitleNames = std::vector<QString>;
} // namespace

void SearchListViewModel::startSearch(const std::optional<QString> &keyword)
{
    m_data.clear();
    m_keyword = keyword;
    m_pages.restart();
}

void SearchListViewModel::handleSearchReply(const Section::SectionData &page, bool &asksTitles)
{
    asksTitles = page.next_page_url.has_value() || !page.titles().empty();
    if (asksTitles)
        appendPage(m_data, page);
}

void SearchListViewModel::fetchSearchResults(bool isPaging, Completion completion)
{
    const QString keyword = m_keyword.value_or(QString());
    const auto endpoint = [keyword](qint64 page) -> LumoDoruduEndpoint {
        return LumoDoruduEndpoint::search{keyword, Tag_Category_Filter::defaultFilter, page};
    };
    auto asksTitles = std::make_shared<bool>(false);
    const auto accept = [this, asksTitles](const Section::SectionData &page) { handleSearchReply(page, *asksTitles); };
    auto done = [this, weak = std::weak_ptr<int>(m_alive), asksTitles, completion = std::move(completion)](std::optional<NetworkError> error) {
        if (error || !*asksTitles || weak.expired()) {
            completion(error);
            return;
        }
        fetchMovieTitles(m_pages.generation(), completion);
    };
    if (isPaging)
        m_pages.fetchNextPage(endpoint, accept, std::move(done));
    else
        m_pages.fetchPage(endpoint, accept, std::move(done));
}

void SearchListViewModel::fetchMovieTitles(quint64 generation, Completion completion)
{
    NetworkEngine::request<TitleNames>(LumoDoruduEndpoint::getMovieTitles{},
                                       [this, weak = std::weak_ptr<int>(m_alive), generation, completion](Result<TitleNames> result) {
                                           // A search started meanwhile completes the screen itself.
                                           if (weak.expired() || generation != m_pages.generation())
                                               return;
                                           if (!result) {
                                               completion(result.error());
                                               return;
                                           }
                                           m_titles = QStringList(result.value().begin(), result.value().end());
                                           completion(std::nullopt);
                                       });
}

QStringList SearchListViewModel::suggestions(const QString &typed) const
{
    QStringList out;
    if (typed.isEmpty())
        return out;
    const QString needle = typed.toLower();
    for (const QString &title : m_titles) {
        if (title.toLower().contains(needle))
            out << title;
    }
    return out;
}

void SearchListViewModel::updateFavoriteFlag(qint64 movieId, bool isFavorite)
{
    markFavourite(m_data, movieId, isFavorite);
}

std::shared_ptr<const MovieCellProtocol> SearchListViewModel::cellViewModel(int index) const
{
    return cellModelAt<SectionMovieDetailsViewModel>(m_data, index);
}

} // namespace lumo

#pragma once

#include "browse/grid/PagedTitles.h"
#include "browse/grid/PosterGrid.h"
#include "catalogue/Section.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace lumo {

/// The search results and the titles offered as suggestions, as the search screen sees them.
class SearchListViewModelType : public PosterGridSource {
public:
    using Completion = std::function<void(std::optional<NetworkError>)>;
    using Titles = std::vector<Section::SectionData::SectionDataDetails>;

    virtual const std::optional<QString> &keywordForSearch() const = 0;
    virtual const Titles &data() const = 0;
    virtual qint64 pageNumber() const = 0;
    virtual const QStringList &arrayOfMovieTitles() const = 0;
    virtual bool isLastPageReached() const = 0;

    /// A new keyword: the results empty at once and the search starts again at page 1; replies
    /// to the searches before are dropped.
    virtual void startSearch(const std::optional<QString> &keyword) = 0;
    /// Asks the current page (isPaging false) or the next one for the keyword.
    virtual void fetchSearchResults(bool isPaging, Completion completion) = 0;
    /// Every title whose lower-cased name contains the lower-cased `typed` text, in list order,
    /// duplicates kept; none for empty text.
    virtual QStringList suggestions(const QString &typed) const = 0;
    virtual void updateFavoriteFlag(qint64 movieId, bool isFavorite) = 0;
};

class SearchListViewModel final : public SearchListViewModelType {
public:
    const std::optional<QString> &keywordForSearch() const override { return m_keyword; }
    const Titles &data() const override { return m_data; }
    qint64 pageNumber() const override { return m_pages.pageNumber; }
    const QStringList &arrayOfMovieTitles() const override { return m_titles; }
    bool isLastPageReached() const override { return m_pages.isLastPageReached; }

    void startSearch(const std::optional<QString> &keyword) override;
    void fetchSearchResults(bool isPaging, Completion completion) override;
    QStringList suggestions(const QString &typed) const override;
    void updateFavoriteFlag(qint64 movieId, bool isFavorite) override;

    int numberOfTitles() const override { return int(m_data.size()); }
    std::shared_ptr<const MovieCellProtocol> cellViewModel(int index) const override;

    /// Takes a search page. A page with titles or a further page appends its titles and asks the
    /// list of every title name again before it completes; any other page changes nothing.
    void handleSearchReply(const Section::SectionData &page, bool &asksTitles);

private:
    /// Asks every title name; the answer is dropped when another search has started since
    /// `generation`.
    void fetchMovieTitles(quint64 generation, Completion completion);

    std::optional<QString> m_keyword;
    Titles m_data;
    PagedTitles<Section::SectionData> m_pages;
    QStringList m_titles;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumo

#include "browse/tagcategory/Tag_Category_ViewModel.h"

#include "catalogue/CatalogueReplies.h"
#include "catalogue/TitleLists.h"
#include "core/network/NetworkEngine.h"

namespace lumo {

Tag_Category_RequestInfo Tag_Category_RequestInfo::category(std::optional<qint64> categoryId, const QString &title)
{
    return {QString::number(categoryId.value_or(0)), TypeOfSeeAll::category, title};
}

Tag_Category_RequestInfo Tag_Category_RequestInfo::tag(std::optional<QString> tagValue, const QString &title)
{
    return {std::move(tagValue), TypeOfSeeAll::tag, title};
}

Tag_Category_ViewModel::~Tag_Category_ViewModel() = default;

void Tag_Category_ViewModel::fetchTitles(const std::optional<Tag_Category_RequestInfo> &requestInfo,
                                         Completion completion)
{
    const LumoDoruduEndpoint endpoint = LumoDoruduEndpoint::tag_category{
        requestInfo ? requestInfo->typeOfSeeAll : TypeOfSeeAll::tag, Tag_Category_Filter::defaultFilter, m_pageNumber,
        requestInfo ? requestInfo->tagValue.value_or(QString()) : QString()};
    NetworkEngine::request<TitlePageReply>(
        endpoint, [this, weak = std::weak_ptr<int>(m_alive), completion](Result<TitlePageReply> result) {
            if (weak.expired())
                return;
            if (!result) {
                completion(result.error());
                return;
            }
            appendPage(m_data, result.value());
            completion(std::nullopt);
        });
}

void Tag_Category_ViewModel::loadNextPage(const std::optional<Tag_Category_RequestInfo> &requestInfo,
                                          Completion completion)
{
    const qint64 asked = ++m_pageNumber;
    fetchTitles(requestInfo, [this, weak = std::weak_ptr<int>(m_alive), asked, completion](std::optional<NetworkError> error) {
        if (error && !weak.expired() && m_pageNumber == asked)
            --m_pageNumber;
        completion(error);
    });
}

void Tag_Category_ViewModel::updateFavoriteFlag(qint64 movieId, bool isFavorite)
{
    markFavourite(m_data, movieId, isFavorite);
}

std::shared_ptr<SectionMovieDetailsViewModel> Tag_Category_ViewModel::movieViewModel(int index) const
{
    if (index < 0 || index >= int(m_data.size()))
        return nullptr;
    return std::make_shared<SectionMovieDetailsViewModel>(m_data[size_t(index)]);
}

} // namespace lumo

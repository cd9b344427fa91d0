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

namespace {

PagedTitles<Section::SectionData>::EndpointForPage endpointOf(const std::optional<Tag_Category_RequestInfo> &requestInfo)
{
    const TypeOfSeeAll kind = requestInfo ? requestInfo->typeOfSeeAll : TypeOfSeeAll::tag;
    const QString value = requestInfo ? requestInfo->tagValue.value_or(QString()) : QString();
    return [kind, value](qint64 page) -> LumoDoruduEndpoint {
        return LumoDoruduEndpoint::tag_category{kind, Tag_Category_Filter::defaultFilter, page, value};
    };
}

} // namespace

void Tag_Category_ViewModel::fetchTitles(const std::optional<Tag_Category_RequestInfo> &requestInfo,
                                         Completion completion)
{
    m_pages.fetchPage(endpointOf(requestInfo), [this](const Section::SectionData &page) { appendPage(m_data, page); },
                      std::move(completion));
}

void Tag_Category_ViewModel::loadNextPage(const std::optional<Tag_Category_RequestInfo> &requestInfo,
                                          Completion completion)
{
    m_pages.fetchNextPage(endpointOf(requestInfo), [this](const Section::SectionData &page) { appendPage(m_data, page); },
                          std::move(completion));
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

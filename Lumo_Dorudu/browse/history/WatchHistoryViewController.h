#pragma once

#include "browse/personal/PersonalPage.h"
#include "catalogue/TitlePages.h"

namespace lumo {

/// A poster of the watch-history pages.
using WatchHistoryViewModel = PersonalTitleViewModel<History>;
using WatchHistoryListViewModelType = PersonalListViewModelType;
/// The data source of a history page: the shared poster-grid data source.
using WatchHistoryDataSource = PosterGridDataSource;

/// The viewer's watched titles of one kind, from "myHistoryList".
class WatchHistoryListViewModel final : public PersonalListViewModel<History, WatchHistoryViewModel> {
public:
    explicit WatchHistoryListViewModel(MediaType mediaType = MediaType::movies) : PersonalListViewModel(mediaType) {}

    qint64 watchHistoryMoviepageNumber() const { return mediaType() == MediaType::movies ? pageNumber() : 1; }
    qint64 watchHistorySeriespageNumber() const { return mediaType() == MediaType::series ? pageNumber() : 1; }

protected:
    LumoDoruduEndpoint endpointFor(qint64 page) const override { return LumoDoruduEndpoint::history{page}; }
};

/// One page (films or series) of the viewer's watch history. A chosen title closes the whole
/// history first, so Back on the details leads to the screen that opened it.
class WatchHistoryViewController final : public PersonalPage {
    Q_OBJECT

public:
    explicit WatchHistoryViewController(std::unique_ptr<WatchHistoryListViewModelType> viewModel, QObject *parent = nullptr)
        : PersonalPage(std::move(viewModel), true, parent)
    {
        setObjectName(QStringLiteral("WatchHistoryViewController"));
        watchHistoryCollectionView()->setObjectName(QStringLiteral("watchHistoryCollectionView"));
    }

    WatchHistoryListViewModelType *watchHistoryListViewModel() const { return listViewModel(); }
    ui::CollectionView *watchHistoryCollectionView() const { return posterGrid()->collectionView(); }
    void fetchWatchHistory(bool showsErrorAsAlert) { fetchList(showsErrorAsAlert); }
    void loadMoreWatchHistory() { fetchList(true, true); }
};

} // namespace lumo

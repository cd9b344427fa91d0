#pragma once

#include "browse/grid/PagedGridScreen.h"
#include "browse/tagcategory/Tag_Category_ViewModel.h"
#include "shell/base/RouterProtocols.h"

#include <memory>
#include <optional>

namespace lumo {

/// The data source of the grid: the shared poster-grid data source, holding the view model weakly.
using Tag_Category_DataSource = PosterGridDataSource;

/// The "See All" grid: every title of a tag or of a category, three posters a row on a phone,
/// one page after the other as the viewer scrolls down.
class Tag_Category_ViewController : public PagedGridScreen {
    Q_OBJECT

public:
    explicit Tag_Category_ViewController(std::unique_ptr<Tag_Category_Protocol> tag_Category_ViewModel,
                                         QObject *parent = nullptr);
    ~Tag_Category_ViewController() override;

    /// The screen that opened the grid, told when a title is chosen. The router also gives the grid
    /// a keeper of it, so it is held strongly; it lies below the grid on the navigation stack, so
    /// this holds nothing up once the grid is gone.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;
    std::optional<Tag_Category_RequestInfo> requestInfo;

    ui::CollectionView *tag_Category_CollectionView() const { return posterGrid()->collectionView(); }
    Tag_Category_Protocol *tag_Category_ViewModel() const { return m_viewModel.get(); }
    Tag_Category_DataSource &dataSource() { return posterGrid()->dataSource(); }

    /// Asks the first page (isPaging false) or the next one.
    virtual void fetchTitles(const std::optional<Tag_Category_RequestInfo> &requestInfo, bool isPaging);
    /// The load-more footer's handler.
    void loadMoreTitles();
    void reloadTitles();
    /// The load closure for the load gate: the first page of `requestInfo`, while the screen exists.
    Completion fetchFirstPageClosure();

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadFirstPage() override { fetchTitles(requestInfo, false); }

private:
    void handleTitlesResult(std::optional<NetworkError> error, bool isPaging);

    std::unique_ptr<Tag_Category_Protocol> m_viewModel;
};

} // namespace lumo

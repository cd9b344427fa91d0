#pragma once

#include "browse/grid/PagedGridScreen.h"
#include "browse/search/SearchListViewModel.h"
#include "shell/base/RouterProtocols.h"
#include "shell/widgets/LumoDoruduTextField.h"

#include <QtCore/QPointer>

#include <memory>

namespace lumo {

namespace ui {
class DropDown;
}

/// The data source of the results grid: the shared poster-grid data source.
using SearchDataSource = PosterGridDataSource;

/// Search by keyword: a field in the navigation bar, title suggestions in a drop-down while the
/// viewer types (only where live TV is offered), and a paged grid of results. A chosen result
/// leaves the search and goes to the screen that opened it.
class SearchViewController : public PagedGridScreen {
    Q_OBJECT

public:
    explicit SearchViewController(std::unique_ptr<SearchListViewModelType> searchListViewModel, QObject *parent = nullptr);
    ~SearchViewController() override;

    /// The opener; told when a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;

    SearchListViewModelType *searchListViewModel() const { return m_viewModel.get(); }
    LumoDoruduTextField *searchBarTextField() const { return m_searchBarTextField; }
    ui::CollectionView *searchCollectionViewController() const { return posterGrid()->collectionView(); }
    ui::DropDown *dropDownMenu() const { return m_dropDownMenu; }
    SearchDataSource &searchDataSource() { return posterGrid()->dataSource(); }

    /// Asks the results of the current keyword: the current page, or the next one when paging.
    void fetchSearchResults(bool showsErrorAsAlert, bool isPaging = false);
    void reloadSearchResults();
    void loadMoreResults();
    /// The field's text changed: the suggestions for it open under the field.
    void handleTextField();
    void didSelectSuggestion(int index, const QString &item);
    /// The return key: a search for the field's text.
    void handleReturnKey();

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loadFirstPage() override { fetchSearchResults(false); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeDropDownMenu();
    void setupDropDownMenu();
    void addSearchBarToNavigationBar();
    void setupCollectionViewLayout();
    void searchFor(const std::optional<QString> &keyword);

    std::unique_ptr<SearchListViewModelType> m_viewModel;
    QPointer<LumoDoruduTextField> m_searchBarTextField;
    ui::DropDown *m_dropDownMenu = nullptr;
};

} // namespace lumo

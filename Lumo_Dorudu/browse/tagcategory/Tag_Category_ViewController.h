#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/tagcategory/Tag_Category_ViewModel.h"
#include "platform/ui/lists/CollectionView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {

class Tag_Category_ViewController;

/// Data source and flow-layout delegate of the grid; holds the screen and the view model weakly.
class Tag_Category_DataSource : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    /// The view model, handed over after every successful page (none before the first).
    Tag_Category_Protocol *dataSource = nullptr;
    QPointer<Tag_Category_ViewController> tag_Category_ViewController;

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;
};

/// The "See All" grid: every title of a tag or of a category, three posters a row on a phone,
/// one page after the other as the viewer scrolls down.
class Tag_Category_ViewController : public ParentViewController,
                                    public IllustrationProtocol,
                                    public MovieDetailsProtocol {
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

    ui::CollectionView *tag_Category_CollectionView() const { return m_collectionView; }
    Tag_Category_Protocol *tag_Category_ViewModel() const { return m_viewModel.get(); }

    /// Asks the first page (isPaging false) or the next one (true).
    virtual void fetchTitles(const std::optional<Tag_Category_RequestInfo> &requestInfo, bool isPaging);
    /// The load-more footer's handler.
    void loadMoreTitles();
    void reloadTitles();
    /// The load closure for the load gate: the first page of `requestInfo`, while the screen exists.
    Completion fetchFirstPageClosure();

    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;
    void didTapTryAgain() override;

    static constexpr double kTitleDelay = 0;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutCollection();
    void handleTitlesResult(std::optional<NetworkError> error, bool isPaging);

    std::unique_ptr<Tag_Category_Protocol> m_viewModel;
    QPointer<ui::CollectionView> m_collectionView;
    Tag_Category_DataSource m_dataSource;
};

} // namespace lumo

#pragma once

#include "browse/tv/ChannelViewModel.h"
#include "browse/tv/TVListViewModel.h"
#include "platform/ui/components/TabbedPager.h"
#include "platform/ui/lists/CollectionView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

namespace lumo {

class LumoDoruduImageView;
class LumoDoruduLabel;
class TVViewController;

/// How a group's grid reaches the page that presents the player.
class TVDelegate {
public:
    virtual ~TVDelegate() = default;
    virtual void didSelectChannel(const ChannelViewModel &channel) = 0;
};

/// One channel tile: the channel's picture over its name on a rounded card.
class TVCollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT

public:
    explicit TVCollectionViewCell(QWidget *parent = nullptr);
    std::optional<ChannelViewModel> didReceivedChannelViewModel;
    LumoDoruduImageView *tvIconImageView() const { return m_icon; }
    LumoDoruduLabel *tvTitleLabel() const { return m_title; }
    /// Shows the channel's "channelImage3x" picture and its title.
    void configure();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card;
    LumoDoruduImageView *m_icon;
    LumoDoruduLabel *m_title;
};

/// The grid of one group: two square tiles a row on a phone, three on a tablet.
class TVCollectionViewDataSource : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    std::shared_ptr<TVViewModel> tvViewModel;
    TVDelegate *delegate = nullptr;

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;
    void didSelectItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    /// The tile size for a grid `width` wide with the layout's spacing and insets.
    static QSize itemSize(int width, const ui::FlowLayout &layout);
};

/// One channel group's page.
class TVViewController : public ParentViewController, public TVDelegate {
    Q_OBJECT

public:
    explicit TVViewController(std::shared_ptr<TVViewModel> tvViewModel, QObject *parent = nullptr);
    ~TVViewController() override;

    ui::CollectionView *tvCollectionView() const { return m_collection; }
    const std::shared_ptr<TVViewModel> &tvViewModel() const { return m_viewModel; }
    /// Presents the channel's player.
    void didSelectChannel(const ChannelViewModel &channel) override;

protected:
    void viewDidLoad() override;

private:
    void setupConstraints();

    std::shared_ptr<TVViewModel> m_viewModel;
    QPointer<ui::CollectionView> m_collection;
    TVCollectionViewDataSource m_dataSource;
};

/// Live TV: one page of channel tiles per group, under a bar of the groups' titles. The groups
/// are asked once each time the screen is made, without the load gate.
class MainTVViewController : public ui::TabbedPager, public IllustrationProtocol {
    Q_OBJECT

public:
    explicit MainTVViewController(QObject *parent = nullptr);

    TVListViewModelType *tvListViewModel() const { return m_viewModel.get(); }
    const QList<TVViewController *> &viewControllers() const { return m_pages; }
    QWidget *headerTabmanButtons() const { return m_header; }

    void fetchTVList();
    void didTapTryAgain() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void handleTVListResult(std::optional<NetworkError> error);
    void buildPages();
    void setupBar();

    std::unique_ptr<TVListViewModelType> m_viewModel;
    QList<TVViewController *> m_pages;
    QPointer<QWidget> m_header;
};

} // namespace lumo

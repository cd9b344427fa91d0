#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/home/HomeSlider.h"
#include "browse/home/HomeTableViewDataSource.h"
#include "browse/home/HomeViewModel.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/homebar/HomeNavigationView.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

namespace lumo {

namespace ui {
class SideMenuContainer;
class TableView;
} // namespace ui

/// The home tab: the top bar with the menu, search and notification buttons over the table of
/// the slider and the home sections. Its first appearance runs the application's start-up chain
/// behind the load gate; a failure shows the empty state with "Try Again!", which runs the chain
/// again. After a fill it asks for a newer version and shows "Application update" when one exists,
/// again each time the application becomes active.
class HomeViewController : public ParentViewController,
                           public IllustrationProtocol,
                           public MovieDetailsProtocol,
                           public HomeSeeAllProtocol,
                           public HomeOptionsTVDelegate,
                           public HomeNavigationViewProtocol {
    Q_OBJECT

public:
    /// Opens an address outside the application (the update's download page).
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit HomeViewController(std::unique_ptr<HomeViewModelDelegate> homeViewModel, QObject *parent = nullptr);
    ~HomeViewController() override;

    HomeViewModelDelegate *homeViewModel() const { return m_homeViewModel.get(); }
    HomeNavigationView *homeNavigationView() const { return m_homeNavigationView; }
    ui::TableView *homeTableView() const { return m_homeTableView; }
    HomeTableViewDataSource *homeTableViewDateSource() { return &m_tableDataSource; }
    HomeTableViewHeader *homeTableViewHeader() const { return m_header; }
    HomeFSPagerViewDataSource *homeSliderDataSource() { return &m_sliderDataSource; }
    bool isViewDidLoadAppear() const { return m_isViewDidLoadAppear; }

    void loadHomeData();
    void handleHomeDataResult(std::optional<NetworkError> error);
    void fillHomeData();
    void showApplicationUpdateAlert(const QString &message, qint64 force);
    void openApplicationUpdateURL();
    void handleCheckActiveView();

    /// Replaces the desktop hand-off (ui::setDesktopOpener, shared by every screen); only http and
    /// https links reach it (ui::openServiceLink).
    static void setUrlOpener(UrlOpener opener);

    // IllustrationProtocol
    void didTapTryAgain() override;
    // MovieDetailsProtocol
    void showMovieDetails(qint64 movieId) override;
    void updateFavorite(qint64 movieId, bool isFavorite) override;
    // HomeSeeAllProtocol
    void didTapSeeAll(const SectionViewModel &section) override;
    // HomeOptionsTVDelegate
    ui::ViewController *liveTvHost() override { return this; }
    // HomeNavigationViewProtocol
    void revealSideMenu() override;
    void navigate(const ControllerType &destination) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpOnFirstAppearance();
    void layoutViews();
    ui::SideMenuContainer *sideMenuContainer() const;

    std::unique_ptr<HomeViewModelDelegate> m_homeViewModel;
    QPointer<HomeNavigationView> m_homeNavigationView;
    QPointer<ui::TableView> m_homeTableView;
    HomeTableViewDataSource m_tableDataSource;
    QPointer<HomeTableViewHeader> m_header;
    HomeFSPagerViewDataSource m_sliderDataSource;
    bool m_isViewDidLoadAppear = false;
};

} // namespace lumo

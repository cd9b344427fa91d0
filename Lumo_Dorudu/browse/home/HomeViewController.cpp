#include "browse/home/HomeViewController.h"

#include "browse/BrowseStyle.h"
#include "browse/home/HomeTableViewCell.h"
#include "browse/tv/MainTVViewController.h"
#include "core/network/ConsoleLog.h"
#include "core/user/UserManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/CarouselView.h"
#include "platform/ui/components/PageIndicator.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/LinkOpener.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/base/ShellSeams.h"
#include "shell/navigation/ControllerType.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>

namespace lumo {
namespace {

namespace st = browse_style;

bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }

void setMainTabBarHidden(bool hidden)
{
    if (ui::TabBarController *tabs = shellTabBarController())
        tabs->setTabBarHidden(hidden);
}

} // namespace

HomeViewController::HomeViewController(std::unique_ptr<HomeViewModelDelegate> homeViewModel, QObject *parent)
    : ParentViewController(parent), m_homeViewModel(std::move(homeViewModel))
{
    setObjectName(QStringLiteral("HomeViewController"));
    m_homeNavigationView = new HomeNavigationView;
    m_homeNavigationView->hide();
    m_homeTableView = makeTableView<HomeTableViewCell>(QString::fromLatin1(cellid::HOME_TABLE_VIEW_CELL_ID), AppColor::clear);
    m_homeTableView->setObjectName(QStringLiteral("homeTableView"));
    // Until the first appearance places them, the views belong to no widget.
    m_homeTableView->hide();
    if (auto *chain = dynamic_cast<HomeViewModel *>(m_homeViewModel.get()))
        chain->setTabBarLookup([]() -> ui::TabBarController * { return shellTabBarController(); });
    HomeTableViewDataSource::setLiveTvFactory([]() -> ui::ViewController * { return new MainTVViewController; });
}

HomeViewController::~HomeViewController()
{
    // The views may have gone with the window already; those never placed are still ours.
    releaseList(m_homeTableView);
    if (m_homeNavigationView && !m_homeNavigationView->parent())
        delete m_homeNavigationView.data();
}

void HomeViewController::setUrlOpener(UrlOpener opener)
{
    ui::setDesktopOpener(std::move(opener));
}

void HomeViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    if (ui::SideMenuContainer *container = sideMenuContainer())
        container->setPanGestureEnabled(false);
    // The viewer's id only: the login token is a secret and never goes to the console.
    console::print(QStringLiteral("Home for viewer %1").arg(UserManager::shared().id()));
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            handleCheckActiveView();
    });
    view()->installEventFilter(this);
}

void HomeViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (!m_isViewDidLoadAppear) {
        QPointer<HomeViewController> self(this);
        // Deferred to the next turn of the main loop, once the container has laid the view out.
        runOnBackgroundQueue([self] {
            runOnMainQueue([self] {
                if (self)
                    self->setUpOnFirstAppearance();
            });
        });
        m_isViewDidLoadAppear = true;
    }
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    // Some menu rows leave the menu open under the screen they push; coming back to it, the tab bar
    // that leaving showed again would cover the menu's bottom row.
    if (ui::SideMenuContainer *container = sideMenuContainer(); container && container->isMenuRevealed())
        setMainTabBarHidden(true);
}

void HomeViewController::viewWillDisappear(bool animated)
{
    ParentViewController::viewWillDisappear(animated);
    setMainTabBarHidden(false);
}

void HomeViewController::setUpOnFirstAppearance()
{
    QWidget *root = view();
    m_homeNavigationView->setParent(root);
    m_homeTableView->setParent(root);
    m_homeTableView->show();
    layoutViews();

    m_header = new HomeTableViewHeader(root->size());
    m_homeTableView->setTableHeaderView(m_header);

    IllustrationManager::shared().setDelegate(this);
    m_tableDataSource.sellAllDelegate = WeakDelegate<HomeSeeAllProtocol>::of(this);
    m_tableDataSource.homeViewController = this;
    m_tableDataSource.movieDetailsDelegate = WeakMovieDetails(this);
    m_tableDataSource.homeOptionsTVDelegate = WeakDelegate<HomeOptionsTVDelegate>::of(this);
    m_sliderDataSource.homeViewController = WeakMovieDetails(this);
    m_homeNavigationView->delegate = WeakDelegate<HomeNavigationViewProtocol>::of(this);
    if (ui::SideMenuContainer *container = sideMenuContainer()) {
        connect(container, &ui::SideMenuContainer::willRevealMenu, this, [] { setMainTabBarHidden(true); });
        connect(container, &ui::SideMenuContainer::willHideMenu, this, [] { setMainTabBarHidden(false); });
    }

    m_homeTableView->setDataSource(&m_tableDataSource);
    m_homeTableView->setDelegate(&m_tableDataSource);
    m_sliderDataSource.attach(m_header->homePagerView());
    m_sliderDataSource.didReceivedPageControl = m_header->homePageControl();

    QPointer<HomeViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadHomeData();
    });
    m_homeTableView->registerCell<HomeOptionsTVTableViewCell>(QString::fromLatin1(kHomeOptionsTVTableViewCellId));
}

void HomeViewController::layoutViews()
{
    QWidget *root = view();
    const int side = st::kTopBarSide;
    const int barHeight = isPad() ? st::kTopBarHeightTablet : st::kTopBarHeightPhone;
    m_homeNavigationView->setGeometry(side, st::kTopBarTop, std::max(0, root->width() - 2 * side), barHeight);
    const int top = st::kTopBarTop + barHeight + st::kTableTopGap;
    const int bottom = root->height() - (navigationController() ? tabBarHeight() : 0);
    m_homeTableView->setGeometry(side, top, std::max(0, root->width() - 2 * side), std::max(0, bottom - top));
}

bool HomeViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize && m_homeTableView->parent())
        layoutViews();
    return ParentViewController::eventFilter(watched, event);
}

void HomeViewController::loadHomeData()
{
    QPointer<HomeViewController> self(this);
    m_homeViewModel->fetchHomeData([self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (self)
                self->handleHomeDataResult(error);
        });
    });
}

void HomeViewController::handleHomeDataResult(std::optional<NetworkError> error)
{
    LottieManager::shared().hide();
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    if (error) {
        IllustrationManager::shared().setDelegate(this);
        IllustrationManager::shared().show(rawValue(*error), view());
        return;
    }
    fillHomeData();
    QPointer<HomeViewController> self(this);
    m_homeViewModel->checkApplicationUpdate([self](std::optional<CheckApplicationUpdate> reply, bool found) {
        if (!self)
            return;
        if (reply)
            console::print(QStringLiteral("The force %1").arg(reply->force));
        if (!found)
            return;
        const QString message = reply ? reply->message : QString();
        const qint64 force = reply ? reply->force : 0;
        runOnMainQueue([self, message, force] {
            if (self)
                self->showApplicationUpdateAlert(message, force);
        });
    });
}

void HomeViewController::fillHomeData()
{
    m_sliderDataSource.didReceivedSliderListViewModel = m_homeViewModel->sliderListVM();
    const int pages = m_sliderDataSource.numberOfItems();
    if (m_header) {
        m_header->homePageControl()->setNumberOfPages(pages);
        m_header->show();
    }
    m_homeNavigationView->show();
    m_homeNavigationView->raise();
    m_tableDataSource.didReceivedSectionListViewModel = m_homeViewModel->sectionsListVM();
    if (m_header) {
        m_header->homePagerView()->setNumberOfItems(pages);
        m_header->homePagerView()->reloadData();
        // The header's height may only now be final: set it again so the table lays out below it.
        m_homeTableView->setTableHeaderView(m_header);
    }
    m_homeTableView->reloadData();
}

void HomeViewController::showApplicationUpdateAlert(const QString &message, qint64 force)
{
    QPointer<HomeViewController> self(this);
    const auto update = [self] {
        runOnMainQueue([self] {
            if (self)
                self->openApplicationUpdateURL();
        });
    };
    const std::optional<QString> cancel = force != 0 ? std::nullopt : std::optional(ui::localizedText(QStringLiteral("CANCEL")));
    showAlert(ui::localizedText(QStringLiteral("Application update")), message,
              ui::localizedText(QStringLiteral("UPDATE")), cancel, update);
}

void HomeViewController::openApplicationUpdateURL()
{
    const std::optional<CheckApplicationUpdate> &reply = m_homeViewModel->checkApplicationUpdateResponse();
    if (!reply)
        return;
    const QUrl url(reply->url, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return;
    ui::openServiceLink(url);
}

void HomeViewController::handleCheckActiveView()
{
    if (!m_homeViewModel->isFoundApplicationUpdate())
        return;
    const std::optional<CheckApplicationUpdate> &reply = m_homeViewModel->checkApplicationUpdateResponse();
    showApplicationUpdateAlert(reply ? reply->message : QString(), reply ? reply->force : 0);
}

void HomeViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    QPointer<HomeViewController> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (self)
            self->loadHomeData();
    });
}

void HomeViewController::showMovieDetails(qint64 movieId)
{
    ParentViewController::navigate(ControllerType::MovieDetails{movieId});
}

void HomeViewController::updateFavorite(qint64 movieId, bool isFavorite)
{
    // The strips show the new mark the next time their rows are configured; no reload here.
    if (const std::shared_ptr<SectionListViewModel> sections = m_homeViewModel->sectionsListVM())
        sections->updateFavorite(movieId, isFavorite);
}

void HomeViewController::didTapSeeAll(const SectionViewModel &section)
{
    ControllerType::Tag_Category_ViewController destination;
    destination.tagValue = section.tag();
    destination.typeOfSeeAll = TypeOfSeeAll::tag;
    destination.title = section.title();
    ParentViewController::navigate(destination);
}

void HomeViewController::navigate(const ControllerType &destination)
{
    ParentViewController::navigate(destination);
}

ui::SideMenuContainer *HomeViewController::sideMenuContainer() const
{
    for (ui::ViewController *p = parentViewController(); p; p = p->parentViewController())
        if (auto *container = qobject_cast<ui::SideMenuContainer *>(p))
            return container;
    return nullptr;
}

void HomeViewController::revealSideMenu()
{
    ui::SideMenuContainer *container = sideMenuContainer();
    if (!container)
        return;
    container->setMenuWidth(int(view()->width() * (isPad() ? 0.6 : 0.8)));
    container->setRespectsLanguageDirection(true);
    container->revealMenu(true);
}

} // namespace lumo

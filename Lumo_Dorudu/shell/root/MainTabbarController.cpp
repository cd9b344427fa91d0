#include "shell/root/MainTabbarController.h"

#include "browse/home/HomeViewController.h"
#include "browse/movies/MovieViewController.h"
#include "browse/series/SeriesViewController.h"
#include "core/user/UserManager.h"
#include "downloads/paging/DownloadingPagingViewController.h"
#include "platform/device/DeviceInfo.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/TabBar.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/launch/BarAppearance.h"
#include "shell/root/RootLookups.h"
#include "shell/sidemenu/SideMenuListViewModel.h"
#include "shell/sidemenu/SideMenuViewController.h"
#include "shell/theme/Theme.h"
#include "social/profile/ProfileViewController.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace lumo {
namespace {

bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }

/// The image drawn in the bar's tint, as a template image is.
QIcon templateIcon(const QString &name, const QColor &tint)
{
    QImage image = ui::namedImage(name, QSize(52, 52));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), tint);
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

void setItem(ui::ViewController *vc, const QIcon &icon, const QString &objectName)
{
    ui::TabBarItem item;
    item.image = icon;
    item.selectedImage = icon;
    item.objectName = objectName;
    vc->setTabBarItem(item);
}

/// The rhombus: a plain orange square until it is masked, then the rounded rhombus inside it.
/// It paints its own shape, as a mask alone is not honoured when the window is grabbed.
class DiamondView : public QWidget {
public:
    DiamondView()
    {
        setObjectName(QStringLiteral("dimondView"));
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setRhombus(bool on)
    {
        m_rhombus = on;
        if (on)
            applyRhombusMask(this, theme::kRhombusCornerRadius);
        else
            clearMask();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor orange = ui::namedColor(QStringLiteral("MyOrangeColor")).value_or(QColor(Qt::white));
        if (!m_rhombus) {
            p.fillRect(rect(), orange);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(rhombusPath(QRectF(rect()), theme::kRhombusCornerRadius), orange);
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (m_rhombus)
            applyRhombusMask(this, theme::kRhombusCornerRadius);
    }

private:
    bool m_rhombus = false;
};

/// Sends taps on the rhombus to the tab bar's home action.
class DiamondTapFilter : public QObject {
public:
    DiamondTapFilter(MainTabbarController *owner, QObject *parent) : QObject(parent), m_owner(owner) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_owner) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_owner->handleSelectedHomeViewController();
            return true;
        }
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    }

private:
    QPointer<MainTabbarController> m_owner;
};

/// Tells the tab bar controller what happens to its bar.
class BarWatcher : public QObject {
public:
    BarWatcher(MainTabbarController *owner, QObject *bar) : QObject(bar), m_owner(owner) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_owner)
            m_owner->barChanged(event->type());
        return false;
    }

private:
    QPointer<MainTabbarController> m_owner;
};

} // namespace

MainTabbarController::MainTabbarController(QObject *parent)
    : ui::TabBarController(parent)
{
    setObjectName(QStringLiteral("MainTabbarController"));
    auto *diamond = new DiamondView;
    diamond->hide();
    diamond->installEventFilter(new DiamondTapFilter(this, diamond));
    m_dimondView = diamond;
}

MainTabbarController::~MainTabbarController()
{
    // Until the reorder places it, the rhombus has no parent widget to take it along.
    if (m_dimondView && !m_dimondView->parentWidget())
        delete m_dimondView.data();
}

void MainTabbarController::viewDidLoad()
{
    ui::TabBarController::viewDidLoad();
    const BarAppearance &appearance = BarAppearance::shared();
    appearance.apply(tabBar());

    auto *home = new ui::SideMenuContainer(new HomeViewController(std::make_unique<HomeViewModel>()), 
                                           new SideMenuViewController(std::make_unique<SideMenuListViewModel>()));
    home->setObjectName(QStringLiteral("homeContainer"));
    auto *series = new SeriesViewController(PerformSeriesListViewModel{});
    auto *films = new MovieViewController;
    auto *downloads = new DownloadingPagingViewController;
    auto *profile = new ProfileViewController(UserManager::shared().id());

    setItem(home, templateIcon(QStringLiteral("home"), appearance.tabBarTint), QStringLiteral("tabHome"));
    setItem(series, ui::namedIcon(QStringLiteral("series")), QStringLiteral("tabSeries"));
    setItem(films, ui::namedIcon(QStringLiteral("movie")), QStringLiteral("tabMovie"));
    setItem(downloads, ui::namedIcon(QStringLiteral("downloading")), QStringLiteral("tabDownloading"));
    setItem(profile, ui::namedIcon(QStringLiteral("user-square")), QStringLiteral("tabProfile"));

    setViewControllers({home, series, films, downloads, profile});
    setTabBarHidden(true);

    m_homeContainer = home;
    m_films = films;
    // Held by this controller: a tab bar gone before the delay drops the reorder.
    runOnMainQueueAfter(kReorderDelay, [this] { reorder(); }, this);
}

void MainTabbarController::reorder()
{
    QList<ui::ViewController *> tabs = viewControllers();
    const qsizetype filmsAt = tabs.indexOf(m_films.data());
    if (m_films && filmsAt >= 0 && tabs.size() > 0)
        tabs.swapItemsAt(filmsAt, 0);
    const qsizetype homeAt = tabs.indexOf(m_homeContainer.data());
    if (m_homeContainer && homeAt >= 0 && tabs.size() > kHomeIndex)
        tabs.swapItemsAt(homeAt, kHomeIndex);
    setViewControllers(tabs);

    const bool pad = isPad();
    m_itemInsets = pad ? QMargins() : QMargins(0, kItemImageTopInsetPhone, 0, 0);
    applyItemInsets();

    m_diamondScale = pad ? kDiamondScaleTablet : kDiamondScalePhone;
    placeDiamond();
}

void MainTabbarController::applyItemInsets()
{
    ui::TabBar *bar = tabBar();
    const QString css = m_itemInsets.top() > 0
        ? QStringLiteral("QToolButton { padding-top: %1px; border: none; background: transparent; }").arg(m_itemInsets.top())
        : QString();
    for (int i = 0; i < bar->count(); ++i) {
        QToolButton *button = bar->button(i);
        if (button->styleSheet() != css)
            button->setStyleSheet(css);
    }
}

void MainTabbarController::placeDiamond()
{
    ui::TabBar *bar = tabBar();
    if (bar->count() <= kHomeIndex || !bar->button(kHomeIndex) || !m_dimondView)
        return;
    // The rhombus is a sibling above the bar rather than a child of the item, so that it can
    // stand out of the bar without being clipped; it follows the bar's frame, visibility and alpha.
    m_dimondView->setParent(view());
    m_diamondPlaced = true;
    bar->installEventFilter(new BarWatcher(this, bar));
    // The bar's own events say nothing of its alpha: follow fades through its signal. (Following
    // its paints instead would loop, since raising the rhombus repaints the bar under it.)
    QObject::connect(bar, &ui::TabBar::alphaChanged, this, [this] { updateDiamondFrame(); });
    updateDiamondFrame();
    // Masked a turn later, once the frame above has settled.
    runOnMainQueueAfter(0, [this] {
        m_diamondMasked = true;
        if (m_dimondView)
            static_cast<DiamondView *>(m_dimondView.data())->setRhombus(true);
    }, this);
}

void MainTabbarController::updateDiamondFrame()
{
    if (!m_diamondPlaced || !m_dimondView)
        return;
    ui::TabBar *bar = tabBar();
    const QRect item = frameForTab(kHomeIndex);
    const bool shown = !isTabBarHidden() && !item.isEmpty();
    if (shown) {
        const int side = int(std::lround(item.height() * m_diamondScale));
        QRect frame(0, 0, side, side);
        frame.moveCenter(item.center());
        if (m_dimondView->geometry() != frame)
            m_dimondView->setGeometry(frame); // the rhombus re-masks itself on resize
        auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(m_dimondView->graphicsEffect());
        if (bar->alpha() < 1.0) {
            if (!opacity) {
                opacity = new QGraphicsOpacityEffect(m_dimondView);
                m_dimondView->setGraphicsEffect(opacity);
            }
            opacity->setOpacity(bar->alpha());
        } else if (opacity) {
            m_dimondView->setGraphicsEffect(nullptr);
        }
        m_dimondView->raise();
    }
    m_dimondView->setVisible(shown);
}

void MainTabbarController::barChanged(QEvent::Type type)
{
    switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        // Items are rebuilt when tabs change; keep their insets and the rhombus in step.
        applyItemInsets();
        updateDiamondFrame();
        break;
    default:
        break;
    }
}

void MainTabbarController::handleSelectedHomeViewController()
{
    rootTabBarController()->setSelectedIndex(kHomeIndex);
}

} // namespace lumo

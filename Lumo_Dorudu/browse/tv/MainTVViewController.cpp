#include "browse/tv/MainTVViewController.h"

#include "browse/tv/TVStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/PagerHeader.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"


namespace lumo {
namespace ts = tv_style;

TVCollectionViewCell::TVCollectionViewCell(QWidget *parent)
    : ui::CollectionViewCell(parent)
{
    setObjectName(QStringLiteral("TVCollectionViewCell"));
    m_card = new LumoDoruduView(AppColor::primaryLighter, false, QRect(), ts::kTileRadius, 1.0, contentView());
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), 0, m_card);
    m_icon->setObjectName(QStringLiteral("tvIconImageView"));
    m_title = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignCenter, std::nullopt, QRect(),
                                  byIdiom(ts::kTitleFontPhone, ts::kTitleFontTablet), 1.0, m_card);
    m_title->setObjectName(QStringLiteral("tvTitleLabel"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(false);
}

void TVCollectionViewCell::configure()
{
    const QString picture = didReceivedChannelViewModel ? didReceivedChannelViewModel->channel.imageAddress() : QString();
    const QUrl url(picture, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        ui::RemoteImageLoader::shared().setImage(m_icon, url);
    else {
        ui::RemoteImageLoader::shared().cancel(m_icon);
        m_icon->setImage(QImage());
    }
    m_title->setText(didReceivedChannelViewModel ? didReceivedChannelViewModel->channel.caption() : QString());
}

void TVCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    ui::CollectionViewCell::resizeEvent(event);
    m_card->setGeometry(rect());
    const QPoint centre = rect().center();
    const int icon = byIdiom(ts::kIconPhone, ts::kIconTablet);
    m_icon->setGeometry(centre.x() - icon / 2, centre.y() - byIdiom(ts::kIconLiftPhone, ts::kIconLiftTablet) - icon / 2, icon, icon);
    const int titleWidth = int(screenWidth() * byIdiom(ts::kTitleWidthPhone, ts::kTitleWidthTablet));
    const int titleHeight = atLeastOneLine(m_title, ts::kTitleHeight);
    const int titleY = centre.y() + byIdiom(ts::kTitleDropPhone, ts::kTitleDropTablet) - titleHeight / 2;
    m_title->setGeometry(centre.x() - titleWidth / 2, titleY, titleWidth, titleHeight);
}

int TVCollectionViewDataSource::numberOfItems(ui::CollectionView *, int)
{
    if (!tvViewModel || !tvViewModel->tv.channels)
        return 0;
    return int(tvViewModel->tv.channels->size());
}

ui::CollectionViewCell *TVCollectionViewDataSource::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<TVCollectionViewCell *>(
        collection->dequeueReusableCell(QString::fromLatin1(cellid::TV_COLLECTION_VIEW_CELL_ID), path));
    if (!tvViewModel || !tvViewModel->tv.channels)
        return cell;
    cell->didReceivedChannelViewModel = ChannelViewModel{tvViewModel->tv.channels->at(size_t(path.item()))};
    cell->configure();
    return cell;
}

QSize TVCollectionViewDataSource::itemSize(int width, const ui::FlowLayout &layout)
{
    const int insets = layout.sectionInset.left() + layout.sectionInset.right();
    const double side = double(width - (insets + layout.minimumInteritemSpacing)) / byIdiom(ts::kColumnsPhone, ts::kColumnsTablet);
    if (isTablet())
        return QSize(int(side) - ts::kTabletWidthShrink, int(side) - ts::kTabletHeightShrink);
    return QSize(int(side), int(side));
}

QSize TVCollectionViewDataSource::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &)
{
    return itemSize(collection->viewport()->width(), layout);
}

void TVCollectionViewDataSource::didSelectItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    if (!qobject_cast<TVCollectionViewCell *>(collection->cellForItem(path)) || !tvViewModel || !tvViewModel->tv.channels
        || !delegate)
        return;
    delegate->didSelectChannel(ChannelViewModel{tvViewModel->tv.channels->at(size_t(path.item()))});
}

TVViewController::TVViewController(std::shared_ptr<TVViewModel> tvViewModel, QObject *parent)
    : ParentViewController(parent), m_viewModel(std::move(tvViewModel))
{
    setObjectName(QStringLiteral("TVViewController"));
    setTitle(m_viewModel ? m_viewModel->tv.title.value_or(QString()) : QString());
    m_collection = makeCollectionView<TVCollectionViewCell>(QString::fromLatin1(cellid::TV_COLLECTION_VIEW_CELL_ID),
                                                            AppColor::clear, ui::ScrollDirection::Vertical, false);
    m_collection->setObjectName(QStringLiteral("tvCollectionView"));
    ui::FlowLayout layout = m_collection->flowLayout();
    layout.minimumInteritemSpacing = ts::kInteritemSpacing;
    m_collection->setFlowLayout(layout);
}

TVViewController::~TVViewController()
{
    releaseList(m_collection);
}

void TVViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    setupConstraints();
    m_collection->setDataSource(&m_dataSource);
    m_collection->setDelegate(&m_dataSource);
    m_dataSource.delegate = this;
    m_dataSource.tvViewModel = m_viewModel;
    m_collection->reloadData();
}

void TVViewController::setupConstraints()
{
    m_collection->setParent(view());
    anchor(m_collection, [](const QWidget *host) {
        const int side = byIdiom(ts::kGridSidePhone, ts::kGridSideTablet);
        return QRect(side, 0, qMax(0, host->width() - 2 * side), host->height());
    });
    m_collection->show();
}

void TVViewController::didSelectChannel(const ChannelViewModel &channel)
{
    navigate(ControllerType::tvPlayerViewController{channel});
}

MainTVViewController::MainTVViewController(QObject *parent)
    : ui::TabbedPager(parent), m_viewModel(std::make_unique<TVListViewModel>())
{
    setObjectName(QStringLiteral("MainTVViewController"));
}

void MainTVViewController::viewDidLoad()
{
    ui::TabbedPager::viewDidLoad();
    setupBar();
    IllustrationManager::shared().setDelegate(this);
    fetchTVList();
}

void MainTVViewController::setupBar()
{
    m_header = new HeaderPagerButtons(QRect());
    m_header->setObjectName(QStringLiteral("headerTabmanButtons"));
    PagerHeaderStyle header;
    header.background = m_header;
    const int side = byIdiom(ts::kBarSidePhone, ts::kBarSideTablet);
    header.margins = QMargins(side, ui::NavigationBar::kHeight, side, 0);
    header.height = byIdiom(ts::kHeaderHeightPhone, ts::kHeaderHeightTablet);
    header.cornerRadius = ts::kBarRadius;
    header.buttonWidth = byIdiom(ts::kButtonWidthPhone, ts::kButtonWidthTablet);
    header.buttonHeight = header.height;
    header.buttonInset = ts::kButtonInset;
    header.font = themeFont(QStringLiteral("Arial"), byIdiom(ts::kButtonFontPhone, ts::kButtonFontTablet));
    setupPagerHeader(this, header);
}

void MainTVViewController::fetchTVList()
{
    LottieManager::shared().show(view(), true, true);
    QPointer<MainTVViewController> self(this);
    m_viewModel->fetchTVList([self](std::optional<NetworkError> error) {
        runOnMainQueue([self, error] {
            if (self)
                self->handleTVListResult(error);
        });
    });
}

void MainTVViewController::handleTVListResult(std::optional<NetworkError> error)
{
    LottieManager::shared().hide();
    if (error) {
        IllustrationManager::shared().setDelegate(this);
        IllustrationManager::shared().show(rawValue(*error), view());
        return;
    }
    buildPages();
}

void MainTVViewController::buildPages()
{
    QList<ui::ViewController *> all;
    for (const TV &group : m_viewModel->tvsModel()) {
        auto *page = new TVViewController(std::make_shared<TVViewModel>(TVViewModel{group}));
        m_pages << page;
        all << page;
    }
    setPages(all);
    addPagerSeparatorsAfter(this, ts::kSeparatorDelay);
}

void MainTVViewController::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    fetchTVList();
}

void MainTVViewController::viewWillAppear(bool animated)
{
    ui::TabbedPager::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        setNavigationTitle(nav, Localization::shared().text("TV Channels"));
}

void MainTVViewController::viewWillDisappear(bool animated)
{
    ui::TabbedPager::viewWillDisappear(animated);
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
}

} // namespace lumo

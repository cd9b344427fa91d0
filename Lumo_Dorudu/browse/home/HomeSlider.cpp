#include "browse/home/HomeSlider.h"

#include "browse/BrowseStyle.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/components/CarouselView.h"
#include "platform/ui/components/PageIndicator.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtWidgets/QGraphicsDropShadowEffect>

namespace lumo {
namespace {
namespace st = browse_style;
bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }
} // namespace

HomeSliderCell::HomeSliderCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeSliderCell"));
    m_posterImageView = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), st::kSliderRadius, this);
    m_posterImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_containerPlayButton = new LumoDoruduView(AppColor::black, false, QRect(0, 0, st::kPlayDisc, st::kPlayDisc),
                                               st::kPlayDisc / 2.0, st::kPlayDiscAlpha, this);
    m_playButton = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("playBtn"), true, false,
                                                QRect(0, 0, st::kPlayDisc, st::kPlayDisc), 10, m_containerPlayButton);
    m_playButton->setObjectName(QStringLiteral("playButton"));
    connect(m_playButton, &QAbstractButton::clicked, this, &HomeSliderCell::handleTapPlayButton);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(ui::namedColor(QStringLiteral("BlackColor")).value_or(Qt::black));
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
}

void HomeSliderCell::setDidReceivedSliderViewModel(std::optional<SliderViewModel> viewModel)
{
    m_viewModel = std::move(viewModel);
    if (!m_viewModel)
        return;
    if (const std::optional<QUrl> poster = m_viewModel->posterURL()) {
        ui::RemoteImageLoader::shared().setImage(m_posterImageView, *poster);
    } else {
        ui::RemoteImageLoader::shared().cancel(m_posterImageView);
        m_posterImageView->setImage(QImage());
    }
}

void HomeSliderCell::handleTapPlayButton()
{
    if (MovieDetailsProtocol *host = movieDetailsDelegate.get())
        host->showMovieDetails(m_viewModel ? m_viewModel->movieId() : 0);
}

void HomeSliderCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_posterImageView->setGeometry(rect());
    QRect disc(0, 0, st::kPlayDisc, st::kPlayDisc);
    disc.moveCenter(rect().center());
    m_containerPlayButton->setGeometry(disc);
}

HomeTableViewHeader::HomeTableViewHeader(const QSize &homeViewSize, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeTableViewHeader"));
    const bool pad = isPad();
    resize(homeViewSize.width(), pad ? st::kSliderHeightTablet : st::kSliderHeightPhone);
    m_pager = new ui::CarouselView(this);
    m_pager->setObjectName(QStringLiteral("homePagerView"));
    const QSize item = pad ? QSize(homeViewSize.width() / 3, int(homeViewSize.height() / 2.8))
                           : QSize(int(homeViewSize.width() / 2.5), int(homeViewSize.height() / 3.5));
    m_pager->setItemSize(item);
    m_pager->setInteritemSpacing(st::kSliderSpacing);
    m_pager->setInfinite(true);
    m_pager->setTransformer(ui::CarouselView::Transformer::ScaleAndFade);

    m_pageControl = new ui::PageIndicator(this);
    m_pageControl->setObjectName(QStringLiteral("homePageControl"));
    m_pageControl->setDotColor(ui::namedColor(QStringLiteral("PrimaryColor")).value_or(Qt::white));
    m_pageControl->setCurrentDotColor(ui::namedColor(QStringLiteral("MyOrangeColor")).value_or(Qt::white));
    m_pageControl->setDotRadius(st::kDotRadius);
    m_pageControl->setSpacing(st::kDotSpacing);
    hide();
}

void HomeTableViewHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pager->setGeometry(rect());
    m_pageControl->setGeometry((width() - st::kIndicatorWidth) / 2, height() - st::kIndicatorBottom,
                               st::kIndicatorWidth, st::kIndicatorHeight);
    m_pageControl->raise();
}

void HomeFSPagerViewDataSource::attach(ui::CarouselView *carousel)
{
    QPointer<HomeFSPagerViewDataSource> self(this);
    carousel->setCellProvider([self](int index, QWidget *reusable) -> QWidget * {
        auto *cell = qobject_cast<HomeSliderCell *>(reusable);
        if (!cell)
            cell = new HomeSliderCell;
        if (self && self->didReceivedSliderListViewModel && index >= 0
            && index < self->didReceivedSliderListViewModel->count()) {
            cell->setDidReceivedSliderViewModel(SliderViewModel{self->didReceivedSliderListViewModel->slidersModel[size_t(index)]});
            cell->movieDetailsDelegate = self->homeViewController;
        }
        return cell;
    });
    connect(carousel, &ui::CarouselView::willEndDragging, this, [self](int target) {
        if (self && self->didReceivedPageControl)
            self->didReceivedPageControl->setCurrentPage(target, true);
    });
}

int HomeFSPagerViewDataSource::numberOfItems() const
{
    return didReceivedSliderListViewModel ? didReceivedSliderListViewModel->count() : 0;
}

} // namespace lumo

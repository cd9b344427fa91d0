#include "browse/home/HomeTableViewCell.h"

#include "browse/BrowseStyle.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/assets/Assets.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

namespace lumo {
namespace {
namespace st = browse_style;
bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }
} // namespace

HomeTableViewCell::HomeTableViewCell(QWidget *parent)
    : PosterStripRow(st::kStripSpacing, parent)
{
    setObjectName(QStringLiteral("HomeTableViewCell"));
    collectionView()->setObjectName(QStringLiteral("homeStrip"));
}

void HomeTableViewCell::setDidReceivedSectionViewModel(std::optional<SectionViewModel> viewModel)
{
    m_sectionVM = std::move(viewModel);
    collectionView()->reloadData();
}

HomeOptionsTVTableViewCell::HomeOptionsTVTableViewCell(QWidget *parent)
    : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("HomeOptionsTVTableViewCell"));
    const bool pad = isPad();
    m_card = new LumoDoruduView(AppColor::primaryLighter, false, QRect(), st::kTvRowRadius, 1.0, contentView());
    m_card->setObjectName(QStringLiteral("tvCard"));
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_iconImageView = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("tv"), QSize(90, 90)),
                                              QRect(), 0, m_card);
    m_iconImageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    // The row's text is the same in every language.
    m_titleLabel = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("TV Channels"), Qt::AlignCenter, std::nullopt,
                                           QRect(), pad ? st::kTvTitleSizeTablet : st::kTvTitleSizePhone, m_card);
}

void HomeOptionsTVTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    const bool pad = isPad();
    const int inset = pad ? st::kTvRowSideInsetTablet : st::kTvRowSideInsetPhone;
    m_card->setGeometry(rect().adjusted(inset, 0, -inset, 0));
    const int icon = pad ? st::kTvIconTablet : st::kTvIconPhone;
    m_iconImageView->setGeometry((m_card->width() - icon) / 2, st::kTvIconTop, icon, icon);
    m_titleLabel->setGeometry(0, st::kTvIconTop + icon + st::kTvTitleGap, m_card->width(),
                              atLeastOneLine(m_titleLabel, st::kTvTitleHeight));
}

} // namespace lumo

#include "browse/home/HomeTableViewCell.h"

#include "browse/BrowseStyle.h"
#include "browse/cells/MovieCollectionViewCell.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/assets/Assets.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

namespace lumo {
namespace {
namespace st = browse_style;
bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }
} // namespace

HomeTableViewCell::HomeTableViewCell(QWidget *parent)
    : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("HomeTableViewCell"));
    m_collectionView = makeCollectionView<MovieCollectionViewCell>(
        QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), AppColor::clear, ui::ScrollDirection::Horizontal, false);
    m_collectionView->setParent(contentView());
    m_collectionView->setObjectName(QStringLiteral("homeStrip"));
    ui::FlowLayout layout = m_collectionView->flowLayout();
    setPosterSpacing(layout, st::kStripSpacing);
    m_collectionView->setFlowLayout(layout);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

HomeTableViewCell::~HomeTableViewCell()
{
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

void HomeTableViewCell::setDidReceivedSectionViewModel(std::optional<SectionViewModel> viewModel)
{
    m_sectionVM = std::move(viewModel);
    m_collectionView->reloadData();
}

int HomeTableViewCell::numberOfItems(ui::CollectionView *, int)
{
    return m_sectionVM ? m_sectionVM->count() : 0;
}

ui::CollectionViewCell *HomeTableViewCell::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    auto *cell = static_cast<MovieCollectionViewCell *>(
        collection->dequeueReusableCell(QString::fromLatin1(cellid::MOVIE_COLLECTION_VIEW_CELL_ID), path));
    if (m_sectionVM)
        cell->setDidReceivedSectionMovieDetailsViewModel(m_sectionVM->movieDetailsViewModel(path.item()));
    cell->movieDetailsDelegate = movieDetailsDelegate;
    return cell;
}

QSize HomeTableViewCell::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    return posterItemSize(collection->viewport()->width(), st::kStripSpacing).toSize();
}

void HomeTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    m_collectionView->setGeometry(rect());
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
    m_iconImageView->setGeometry((m_card->width() - icon) / 2, 8, icon, icon);
    m_titleLabel->setGeometry(0, 8 + icon + 6, m_card->width(), 30);
}

} // namespace lumo

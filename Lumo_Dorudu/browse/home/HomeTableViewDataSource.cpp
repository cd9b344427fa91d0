#include "browse/home/HomeTableViewDataSource.h"

#include "browse/BrowseStyle.h"
#include "browse/home/HomeTableViewCell.h"
#include "core/user/UserManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/ViewController.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace lumo {
namespace {
namespace st = browse_style;
bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }

HomeTableViewDataSource::LiveTvFactory &liveTvFactory()
{
    static HomeTableViewDataSource::LiveTvFactory factory;
    return factory;
}
} // namespace

void HomeTableViewDataSource::setLiveTvFactory(LiveTvFactory factory)
{
    liveTvFactory() = std::move(factory);
}

bool HomeTableViewDataSource::isLiveTvSection(int section) const
{
    const int rows = didReceivedSectionListViewModel ? didReceivedSectionListViewModel->count() : 0;
    return section == liveTvRowIndex(rows) && UserManager::shared().isShowTV();
}

int HomeTableViewDataSource::numberOfSections(ui::TableView *)
{
    return didReceivedSectionListViewModel ? didReceivedSectionListViewModel->count() : 0;
}

int HomeTableViewDataSource::numberOfRows(ui::TableView *, int)
{
    return 1;
}

ui::TableViewCell *HomeTableViewDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (isLiveTvSection(path.section))
        return table->dequeueReusableCell(QString::fromLatin1(kHomeOptionsTVTableViewCellId), path);
    auto *cell = qobject_cast<HomeTableViewCell *>(
        table->dequeueReusableCell(QString::fromLatin1(cellid::HOME_TABLE_VIEW_CELL_ID), path));
    if (!cell)
        return table->dequeueReusableCell(QString::fromLatin1(cellid::HOME_TABLE_VIEW_CELL_ID), path);
    cell->movieDetailsDelegate = movieDetailsDelegate;
    if (didReceivedSectionListViewModel && path.section < didReceivedSectionListViewModel->count())
        cell->setDidReceivedSectionViewModel(SectionViewModel(didReceivedSectionListViewModel->sections[size_t(path.section)]));
    else
        cell->setDidReceivedSectionViewModel(std::nullopt);
    m_places.restore(path.section, cell->collectionView());
    return cell;
}

void HomeTableViewDataSource::didEndDisplayingCell(ui::TableView *, ui::TableViewCell *cell, const ui::IndexPath &path)
{
    if (auto *row = qobject_cast<HomeTableViewCell *>(cell))
        m_places.leave(path.section, row->collectionView());
}

int HomeTableViewDataSource::heightForRow(ui::TableView *, const ui::IndexPath &path)
{
    if (isLiveTvSection(path.section))
        return isPad() ? st::kTvRowHeightTablet : st::kTvRowHeightPhone;
    return isPad() ? st::kRowHeightTablet : st::kRowHeightPhone;
}

int HomeTableViewDataSource::heightForHeader(ui::TableView *, int section)
{
    if (isLiveTvSection(section))
        return st::kTvHeaderHeight;
    return isPad() ? st::kHeaderHeightTablet : st::kHeaderHeightPhone;
}

int HomeTableViewDataSource::heightForFooter(ui::TableView *, int)
{
    return st::kFooterHeight;
}

QWidget *HomeTableViewDataSource::viewForHeader(ui::TableView *table, int section)
{
    if (!didReceivedSectionListViewModel || section >= didReceivedSectionListViewModel->count())
        return nullptr;
    const SectionViewModel vm(didReceivedSectionListViewModel->sections[size_t(section)]);
    auto *header = new HeaderSectionTableView(QRect(0, 0, int(screenWidth()), heightForHeader(table, section)));
    header->setObjectName(QStringLiteral("sectionHeader%1").arg(section));
    header->titleLabel()->setText(isLiveTvSection(section) ? QString() : vm.title());
    LumoDoruduButton *seeAll = header->seeAllButton();
    seeAll->setText(ui::localizedText(QStringLiteral("See All")));
    seeAll->setProperty("tag", section);
    seeAll->setObjectName(QStringLiteral("seeAll%1").arg(section));
    seeAll->setVisible(vm.hasSeeAll());
    QPointer<HomeTableViewDataSource> self(this);
    QObject::connect(seeAll, &QAbstractButton::clicked, seeAll, [self, seeAll] {
        if (self)
            self->handleNavigateToSectionDetails(seeAll->property("tag").toInt());
    });
    return header;
}

QWidget *HomeTableViewDataSource::viewForFooter(ui::TableView *, int)
{
    auto *footer = new QWidget;
    footer->resize(int(screenWidth()), st::kFooterHeight);
    return footer;
}

void HomeTableViewDataSource::handleNavigateToSectionDetails(int index)
{
    HomeSeeAllProtocol *delegate = sellAllDelegate.get();
    if (!didReceivedSectionListViewModel || !delegate)
        return;
    if (index < 0 || index >= didReceivedSectionListViewModel->count())
        return;
    delegate->didTapSeeAll(SectionViewModel(didReceivedSectionListViewModel->sections[size_t(index)]));
}

void HomeTableViewDataSource::didSelectRow(ui::TableView *table, const ui::IndexPath &path)
{
    if (!isLiveTvSection(path.section))
        return;
    if (!qobject_cast<HomeOptionsTVTableViewCell *>(table->cellForRow(path)))
        return;
    HomeOptionsTVDelegate *tv = homeOptionsTVDelegate.get();
    if (!tv || !liveTvFactory())
        return;
    ui::ViewController *host = tv->liveTvHost();
    ui::NavigationController *navigation = host ? host->navigationController() : nullptr;
    if (!navigation)
        return;
    if (ui::ViewController *screen = liveTvFactory()())
        navigation->pushViewController(screen, true);
}

} // namespace lumo

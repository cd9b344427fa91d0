#include "browse/tabs/SectionTabScreen.h"

#include "browse/tabs/PosterStripCell.h"
#include "browse/tabs/TabStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBar.h"
#include "platform/ui/core/TabBarController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/ListFactories.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtWidgets/QWidget>

namespace lumo {
namespace ts = tab_style;

int SectionTabDataSource::numberOfSections(ui::TableView *)
{
    const SectionTabRows *r = rows();
    return r ? r->sectionCount() : 0;
}

int SectionTabDataSource::numberOfRows(ui::TableView *, int)
{
    return 1;
}

ui::TableViewCell *SectionTabDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    auto *row = static_cast<PosterStripCell *>(table->dequeueReusableCell(m_identifier, path));
    if (const SectionTabRows *r = rows())
        row->setTitles(r->sectionTitles(path.section), posterDelegate);
    m_places.restore(path.section, row->collectionView());
    return row;
}

void SectionTabDataSource::didEndDisplayingCell(ui::TableView *, ui::TableViewCell *cell, const ui::IndexPath &path)
{
    if (auto *row = qobject_cast<PosterStripCell *>(cell))
        m_places.leave(path.section, row->collectionView());
}

int SectionTabDataSource::heightForRow(ui::TableView *, const ui::IndexPath &)
{
    return byIdiom(ts::kRowHeightPhone, ts::kRowHeightTablet);
}

int SectionTabDataSource::heightForHeader(ui::TableView *, int)
{
    return HeaderSectionTableView::heightFor(false);
}

int SectionTabDataSource::heightForFooter(ui::TableView *, int)
{
    return ts::kFooterHeight;
}

QWidget *SectionTabDataSource::viewForHeader(ui::TableView *table, int section)
{
    const SectionTabRows *r = rows();
    if (!r)
        return nullptr;
    auto *header = new HeaderSectionTableView(QRect(0, 0, int(screenWidth()), heightForHeader(table, section)));
    header->setObjectName(QStringLiteral("sectionHeader%1").arg(section));
    header->titleLabel()->setText(r->sectionTitle(section));
    LumoDoruduButton *seeAll = header->seeAllButton();
    seeAll->setText(Localization::shared().text("See All"));
    seeAll->setProperty("tag", section);
    seeAll->setObjectName(QStringLiteral("seeAll%1").arg(section));
    QObject::connect(seeAll, &QAbstractButton::clicked, seeAll, [this, seeAll] {
        if (onSeeAll)
            onSeeAll(seeAll->property("tag").toInt());
    });
    return header;
}

QWidget *SectionTabDataSource::viewForFooter(ui::TableView *, int)
{
    auto *footer = new QWidget;
    footer->resize(int(screenWidth()), ts::kFooterViewHeight);
    return footer;
}

SectionTabScreen::SectionTabScreen(std::function<ui::ReusableCell *()> makeRow, const QString &cellIdentifier,
                                   QObject *parent)
    : ParentViewController(parent)
{
    m_table = makeTableView(std::move(makeRow), cellIdentifier, AppColor::clear);
}

SectionTabScreen::~SectionTabScreen()
{
    releaseList(m_table);
}

void SectionTabScreen::setUpTable(SectionTabDataSource *dataSource)
{
    QPointer<SectionTabScreen> self(this);
    // Placed after the current pass, once the tab's view has its size.
    runOnBackgroundQueue([self] {
        runOnMainQueue([self] {
            if (!self)
                return;
            self->m_table->setParent(self->view());
            anchor(self->m_table, [self](const QWidget *host) {
                const ui::TabBarController *tabs = self ? self->tabBarController() : nullptr;
                const int bottom = tabs && !tabs->isTabBarHidden() ? ui::TabBar::kHeight : 0;
                return QRect(ts::kTableSide, ts::kTableTop, qMax(0, host->width() - 2 * ts::kTableSide),
                             qMax(0, host->height() - ts::kTableTop - bottom));
            });
            self->m_table->show();
        });
    });
    IllustrationManager::shared().setDelegate(this);
    dataSource->posterDelegate = WeakMovieDetails(static_cast<MovieDetailsProtocol *>(this), this);
    m_table->setDataSource(dataSource);
    m_table->setDelegate(dataSource);
    load();
}

void SectionTabScreen::load()
{
    QPointer<SectionTabScreen> self(this);
    checkInternetConnection([self](ParentViewController *) {
        if (!self)
            return;
        self->fetchSections([self](std::optional<NetworkError> error) {
            runOnMainQueue([self, error] {
                if (self)
                    self->handleResult(error);
            });
        });
    });
}

void SectionTabScreen::handleResult(std::optional<NetworkError> error)
{
    LottieManager::shared().hide();
    if (ui::TabBarController *tabs = tabBarController())
        ui::setUserInteractionEnabled(tabs->view(), true);
    if (!error) {
        showLoadedSections();
        m_table->reloadData();
        return;
    }
    IllustrationManager::shared().setDelegate(this);
    IllustrationManager::shared().show(rawValue(*error), view());
}

void SectionTabScreen::didTapTryAgain()
{
    IllustrationManager::shared().hide(view());
    load();
}

void SectionTabScreen::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
}

void SectionTabScreen::showMovieDetails(qint64 movieId)
{
    navigate(ControllerType::MovieDetails{movieId});
}

void SectionTabScreen::openCategory(const SectionTabRows &rows, int section)
{
    if (section < 0 || section >= rows.sectionCount())
        return;
    navigate(ControllerType::Tag_Category_ViewController{rows.sectionCategory(section), std::nullopt,
                                                         TypeOfSeeAll::category, rows.sectionTitle(section)});
}

} // namespace lumo

#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/cells/StripPlaces.h"
#include "browse/home/HomeViewModels.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

namespace lumo {

class HomeViewController;

namespace ui {
class ViewController;
}

/// A section's "See All" was tapped.
class HomeSeeAllProtocol {
public:
    virtual ~HomeSeeAllProtocol() = default;
    virtual void didTapSeeAll(const SectionViewModel &section) = 0;
};

/// The screen hosting the live-TV row: the data source pushes the live-TV screen on its
/// navigation controller.
class HomeOptionsTVDelegate {
public:
    virtual ~HomeOptionsTVDelegate() = default;
    virtual ui::ViewController *liveTvHost() = 0;
};

/// Data source and delegate of the home table: one table section per home section with one row;
/// the second section is the live-TV row while "isShowTV" is true (read afresh every time).
class HomeTableViewDataSource : public QObject, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT

public:
    /// Makes the live-TV screen pushed by the live-TV row (none: nothing happens).
    using LiveTvFactory = std::function<ui::ViewController *()>;

    HomeTableViewDataSource() = default;

    // Every delegate is held weakly.
    std::shared_ptr<SectionListViewModel> didReceivedSectionListViewModel;
    WeakDelegate<HomeSeeAllProtocol> sellAllDelegate;
    WeakMovieDetails movieDetailsDelegate;
    QPointer<HomeViewController> homeViewController;
    WeakDelegate<HomeOptionsTVDelegate> homeOptionsTVDelegate;

    static void setLiveTvFactory(LiveTvFactory factory);

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *table, int section) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
    QWidget *viewForFooter(ui::TableView *table, int section) override;
    void didSelectRow(ui::TableView *table, const ui::IndexPath &path) override;
    void didEndDisplayingCell(ui::TableView *table, ui::TableViewCell *cell, const ui::IndexPath &path) override;

    /// "See All" of section `index`.
    void handleNavigateToSectionDetails(int index);

private:
    bool isLiveTvSection(int section) const;

    StripPlaces m_places;
};

} // namespace lumo

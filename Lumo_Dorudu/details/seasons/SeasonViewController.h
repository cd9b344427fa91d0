#pragma once

#include "details/seasons/SeasonViewModel.h"
#include "platform/ui/lists/ReusableCell.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/SendGuard.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduView;

/// One episode row: the series' round poster, the episode and series names, a round download
/// button, and an orange card for the episode last started in this season.
class EpisodeTableViewCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit EpisodeTableViewCell(QWidget *parent = nullptr);

    std::optional<SeasonViewModel> didReceivedSeasonViewModel;
    /// Fills the row, including the last-seen mark.
    void setDidReceivedEpisodeViewModel(const std::optional<EpisodeViewModel> &viewModel);
    const std::optional<EpisodeViewModel> &didReceivedEpisodeViewModel() const { return m_episode; }

    /// Whether the row shows the last-seen card.
    bool isMarkedLastSeen() const { return m_marked; }

    LumoDoruduImageView *moviePosterImageView = nullptr;
    LumoDoruduBoldLabel *episodeNameLabel = nullptr;
    LumoDoruduBoldLabel *movieNameLabel = nullptr;
    LumoDoruduView *containerDownloadButton = nullptr;
    LumoDoruduButtonWithIcon *downloadButton = nullptr;
    /// Told the row's episode and the button when the download button is tapped.
    std::function<void(const EpisodeViewModel &episode, QWidget *sourceView)> didTapDownload;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void styleRow(bool highlighted);

    std::optional<EpisodeViewModel> m_episode;
    bool m_marked = false;
};

class SeasonViewController;

/// The season table: one section per episode, one row each.
class SeasonDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::optional<SeasonViewModel> seasonViewModel;
    QPointer<SeasonViewController> seasonDelegate;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *table, int section) override;
    void didSelectRow(ui::TableView *table, const ui::IndexPath &path) override;
};

/// One page of the seasons pager: the episodes of one season. A tapped episode is recorded as
/// the season's last seen and plays; its download button offers the qualities.
class SeasonViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit SeasonViewController(SeasonViewModel seasonViewModel, QObject *parent = nullptr);
    ~SeasonViewController() override;

    const SeasonViewModel seasonViewModel;
    ui::TableView *seasonTableView() const { return m_table; }

    /// Records the episode as last seen, then opens the player for it.
    void didSelectEpisode(qsizetype index);
    /// Asks for the episode's media files and offers them in the quality menu.
    void didTapDownload(const EpisodeViewModel &episode, QWidget *sourceView);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ui::TableView> m_table;
    /// The rows' qualities requests: one at a time on the page.
    SendGuard m_qualities;
    SeasonDataSource m_dataSource;
};

} // namespace lumo

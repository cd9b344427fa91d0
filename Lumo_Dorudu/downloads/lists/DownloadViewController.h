#pragma once

#include "downloads/lists/DownloadDelegates.h"
#include "downloads/lists/DownloadType.h"
#include "playback/player/PlayingOfflineMovieViewModel.h"
#include "platform/ui/lists/TableView.h"
#include "shell/base/ParentViewController.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QPointer>

namespace lumo {

/// Answers one downloads page's table: one section per running group or finished title.
class DownloadDataSource : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    WeakDelegate<DownloadDelegate> downloadDelegate;
    WeakDelegate<DownloadedDelegate> downloadedDelegate;
    DownloadType downloadType = DownloadType::series;

    int numberOfSections(ui::TableView *table) override;
    int numberOfRows(ui::TableView *table, int section) override;
    ui::TableViewCell *cellForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForRow(ui::TableView *table, const ui::IndexPath &path) override;
    int heightForHeader(ui::TableView *table, int section) override;
    int heightForFooter(ui::TableView *table, int section) override;
    QWidget *viewForHeader(ui::TableView *table, int section) override;
    QWidget *viewForFooter(ui::TableView *table, int section) override;
    void didSelectRow(ui::TableView *table, const ui::IndexPath &path) override;
};

/// One page of the downloads tab: running films, running series or finished downloads. It carries
/// out the rows' actions on the running registry and the finished library, confirms deletes and
/// opens offline playback.
class DownloadViewController : public ParentViewController, public DownloadDelegate, public DownloadedDelegate {
    Q_OBJECT

public:
    explicit DownloadViewController(DownloadType downloadType, QObject *parent = nullptr);
    ~DownloadViewController() override;

    DownloadType downloadType() const { return m_downloadType; }
    ui::TableView *downloadTableView() const { return m_tableView; }
    DownloadDataSource &downloadDataSource() { return m_dataSource; }

    /// 2.0 s later the finished page re-reads the library and reloads; running pages do nothing.
    void reloadAfterDelay();
    void handleReloadTableView();
    /// Shows the lists' current content.
    void reloadTable();
    /// The list's distance from the top of the page, below the navigation bar when `belowBar`
    /// (a page inside the pager starts below the pager's own header instead).
    void setListTop(int top, bool belowBar)
    {
        m_listTop = top;
        m_listBelowBar = belowBar;
    }

    void didFinishDownloadItem(const std::shared_ptr<DownloadItem> &item, DownloadItemView *itemView,
                               DownloadCell *cell) override;
    void didDeleteDownloadItems(const std::shared_ptr<DownloadItems> &group) override;
    void didDeleteDownloadItem(const std::shared_ptr<DownloadItem> &item) override;
    void didPauseDownloadItems(const std::shared_ptr<DownloadItems> &group) override;
    void didResumeDownloadItems(const std::shared_ptr<DownloadItems> &group) override;

    void didDeleteDownloadedMovie(const DownloadedMovie &movie) override;
    void didSelectDownloadedMovie(const DownloadedMovie &movie) override;
    void didSelectDownloadedEpisode(const DownloadedEpoisode &episode, const DownloadedMovie &downloadedMovie) override;
    void didDeleteDownloadedEpisode(const DownloadedEpoisode &episode, const DownloadedMovie &downloadedMovie) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutTable();
    void reloadSoon();
    void playOffline(PlayingOfflineMovieViewModel offline);

    DownloadType m_downloadType;
    QPointer<ui::TableView> m_tableView;
    DownloadDataSource m_dataSource;
    bool m_reloadQueued = false;
    int m_listTop;
    bool m_listBelowBar = true;
};

} // namespace lumo

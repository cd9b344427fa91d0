#pragma once

#include "downloads/lists/DownloadDelegates.h"
#include "platform/download/DownloadedRecords.h"
#include "platform/ui/lists/ReusableCell.h"
#include "shell/base/RouterProtocols.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// One stored episode inside a finished season's row: its name and a trash button; a tap plays it.
class DownloadedEpisodeItemView : public QWidget {
    Q_OBJECT

public:
    explicit DownloadedEpisodeItemView(DownloadedEpoisode downloadedEpisode, QWidget *parent = nullptr);

    WeakDelegate<DownloadedDelegate> delegate;
    std::optional<DownloadedMovie> downloadedMovie;
    const DownloadedEpoisode &downloadedEpisode() const { return m_episode; }
    LumoDoruduBoldLabel *titleEpisodeLabel() const { return m_title; }
    LumoDoruduButtonWithIcon *deleteButton() const { return m_delete; }

    void handleTapGesture();
    void handleDeleteEpisode();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DownloadedEpoisode m_episode;
    LumoDoruduBoldLabel *m_title;
    LumoDoruduButtonWithIcon *m_delete;
};

/// One finished film or season: poster, title, trash button and, for a season, one line per episode.
class DownloadedCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit DownloadedCell(QWidget *parent = nullptr);

    WeakDelegate<DownloadedDelegate> delegate;

    const std::optional<DownloadedMovie> &didReceivedDownloadedMovie() const { return m_record; }
    void setDidReceivedDownloadedMovie(std::optional<DownloadedMovie> record);

    /// The height a row needs for a record with `episodes` episodes.
    static int heightFor(int episodes);

    LumoDoruduImageView *posterImageView() const { return m_poster; }
    LumoDoruduBoldLabel *movieTitleLabel() const { return m_title; }
    LumoDoruduLabel *seasonTitleLabel() const { return m_seasonTitle; }
    LumoDoruduButtonWithIcon *trashButton() const { return m_trash; }
    QList<DownloadedEpisodeItemView *> episodeViews() const;

    void handleToDelete();
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    std::optional<DownloadedMovie> m_record;
    LumoDoruduImageView *m_poster;
    LumoDoruduButtonWithIcon *m_trash;
    LumoDoruduBoldLabel *m_title;
    LumoDoruduLabel *m_seasonTitle;
    QWidget *m_stack;
    QVBoxLayout *m_stackLayout;
};

} // namespace lumo

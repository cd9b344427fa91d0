#pragma once

#include "downloads/engine/DownloadManager.h"
#include "downloads/lists/DownloadDelegates.h"
#include "platform/ui/lists/ReusableCell.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduLabel;
class LumoDoruduView;
class LumoProgressBar;


/// One file download inside a running row: progress, sizes, speed and, for an episode, its name
/// with its own pause-or-resume and delete buttons. A failed download shows why and offers a retry.
class DownloadItemView : public QWidget {
    Q_OBJECT

public:
    explicit DownloadItemView(bool isMovieDownloadItem, QWidget *parent = nullptr);
    ~DownloadItemView() override;

    WeakDelegate<DownloadDelegate> downloadDelegate;
    QPointer<class DownloadCell> downloadCell;

    const std::shared_ptr<DownloadItem> &didReceivedDownloadItem() const { return m_item; }
    /// Shows `item` and follows its progress until another view takes it over.
    void setDidReceivedDownloadItem(std::shared_ptr<DownloadItem> item);
    bool isMovieDownloadItem() const { return m_isMovie; }

    LumoProgressBar *progressView() const { return m_progress; }
    LumoDoruduButtonWithIcon *playPauseDownloadButton() const { return m_playPause; }
    LumoDoruduButtonWithIcon *deleteButton() const { return m_delete; }
    LumoDoruduBoldLabel *downloadFileSizeLabel() const { return m_size; }
    LumoDoruduBoldLabel *downloadSpeedLabel() const { return m_speed; }
    LumoDoruduLabel *percentageLabel() const { return m_percentage; }
    LumoDoruduLabel *episodeNameLabel() const { return m_episodeName; }
    /// The item button's image: "pauseDownload" (running), "playDownload" (paused) or "retryDownload".
    const QString &playPauseImage() const { return m_playPauseImage; }

    /// Pauses or resumes this item only (a failed one is retried).
    void handlePlayPauseDownload();
    /// Asks the page to delete this item's download.
    void handleDeleteEpisode();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshState();
    void setPlayPauseImage(const QString &name);
    void layoutViews();

    bool m_isMovie;
    std::shared_ptr<DownloadItem> m_item;
    LumoDoruduView *m_container;
    LumoProgressBar *m_progress;
    LumoDoruduButtonWithIcon *m_delete;
    LumoDoruduButtonWithIcon *m_playPause;
    LumoDoruduBoldLabel *m_size;
    LumoDoruduBoldLabel *m_speed;
    LumoDoruduLabel *m_percentage;
    LumoDoruduLabel *m_episodeName;
    QString m_playPauseImage;
};

/// One running group: poster, title, the group's pause-or-resume and delete buttons, and one
/// item view per file download.
class DownloadCell : public ui::TableViewCell {
    Q_OBJECT

public:
    explicit DownloadCell(QWidget *parent = nullptr);

    WeakDelegate<DownloadDelegate> downloadDelegate;

    const std::shared_ptr<DownloadItems> &didReceivedDownloadItems() const { return m_group; }
    void setDidReceivedDownloadItems(std::shared_ptr<DownloadItems> group);

    /// The height a row needs for a group of `items` file downloads.
    static int heightFor(int items);

    LumoDoruduBoldLabel *movieNameLabel() const { return m_name; }
    LumoDoruduButtonWithIcon *playPauseDownloadButton() const { return m_playPause; }
    LumoDoruduButtonWithIcon *deleteButton() const { return m_delete; }
    QList<DownloadItemView *> itemViews() const;
    /// The group button's image: "pauseDownload", "playDownload", or "retryDownload" for a film
    /// whose download failed.
    const QString &playPauseImage() const { return m_playPauseImage; }

    /// Pauses or resumes the group; retries a failed film.
    void handlePauseResumeDownload();
    void handleDeleteButton();
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setPlayPauseImage(const QString &name);
    void refreshPlayPauseImage();
    void layoutViews();

    std::shared_ptr<DownloadItems> m_group;
    LumoDoruduImageView *m_poster;
    LumoDoruduBoldLabel *m_name;
    LumoDoruduButtonWithIcon *m_playPause;
    LumoDoruduButtonWithIcon *m_delete;
    QWidget *m_stack;
    QVBoxLayout *m_stackLayout;
    LumoDoruduView *m_panel;
    QString m_playPauseImage;
};

} // namespace lumo

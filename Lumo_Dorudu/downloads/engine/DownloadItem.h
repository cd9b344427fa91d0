#pragma once

#include "downloads/engine/DownloadProgressTexts.h"
#include "platform/download/BackgroundDownloadManager.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace lumo {

/// Where one file download stands. Only `finished` means the files are stored and recorded.
enum class DownloadItemState { downloading, paused, savingFiles, failed, finished, cancelled };

/// One file download (a film or one episode): the video, then the poster and both subtitle
/// files, then the stored record. Held by its group in the registry; everything runs on the
/// main thread.
class DownloadItem : public std::enable_shared_from_this<DownloadItem>, public download::BackgroundDownloadDelegate {
public:
    DownloadItem(qint64 seasonId, bool isSeries, qint64 movieId, QString posterURL, QString subtitleSrtURL,
                 QString subtitleVttURL, QString movieURL, QString movieName, std::optional<QString> seasonTitle,
                 std::optional<QString> episodeTitle);
    ~DownloadItem() override;
    DownloadItem(const DownloadItem &) = delete;
    DownloadItem &operator=(const DownloadItem &) = delete;

    bool isDownloadPause = false;
    /// True once the video, its side files and the record are stored.
    bool isDownloadingFinish = false;
    /// The documents folder.
    QUrl fileManager;

    std::function<void(const QString &)> completionFileSize;
    std::function<void(const QString &)> completionDownloadSpeed;
    std::function<void(const QString &)> completionDownloadedFileSize;
    std::function<void(const StyledText &)> completionRemainingTime;
    std::function<void(float)> completionProgress;
    std::function<void(const QString &)> completionPercentage;
    std::function<void(const QUrl &)> completionSubtitleSRTSavedURL;
    std::function<void(const QUrl &)> completionSubtitleWebVttSavedURL;
    std::function<void(const QUrl &)> completionMoviePosterSavedURL;
    std::function<void(const QUrl &)> completionMovieSavedURL;
    /// Told whenever `state()` changes (paused, failed, finished…).
    std::function<void()> completionStateChanged;

    std::optional<QUrl> newMovieURL;
    std::optional<QUrl> newMoviePosterURL;
    std::optional<QUrl> newSubtitleSrtURL;
    std::optional<QUrl> newSubtitleVttURL;

    QString posterURL;
    QString subtitleSrtURL;
    QString subtitleVttURL;
    QString movieURL;
    QString movieName;
    std::optional<QString> seasonTitle;
    std::optional<QString> episodeTitle;
    qint64 movieId = 0;
    bool isSeries = false;
    qint64 seasonId = 0;

    /// The item's own transfer manager, holding its one task (made on first use).
    download::BackgroundDownloadManager &downloadTaskManager();

    /// Starts the video download; once per item.
    void startDownload();
    /// Pause and resume act while the video is being fetched; otherwise nothing happens.
    void pause();
    void resume();
    /// Ends the download in any state but finished: the transfer stops, the files it made so
    /// far are removed and no record is stored (also when it was saving).
    void cancel();
    /// After a failure: resumes the transfer, fetches the video again when its finished file could
    /// not be moved into place, or saves the side files and the record again when only those failed.
    void retry();

    DownloadItemState state() const { return m_state; }
    /// Why the download failed (empty unless `state()` is failed).
    const QString &failureText() const { return m_failureText; }
    /// Whether the whole video lies in the documents folder (what may still be missing is the record).
    bool hasVideo() const { return m_videoInPlace; }
    /// The last reported fraction of the video, 0 to 1.
    float lastProgress() const { return m_lastProgress; }

    /// Turns one progress report into the texts and calls the set callbacks.
    void reportProgress(const download::TaskProgress &progress);

    // What the item's transfer manager reports.
    void downloadProgress(int index, const download::TaskProgress &progress) override;
    void downloadFinishedAt(int index, const QString &temporaryPath) override;
    void downloadFailed(int index, const QString &reason) override;

private:

    void moveDownloadedFile(const QString &temporaryPath);
    void runPostDownloadChain();
    struct SideFile;
    void fetchSideFile(const SideFile &step, std::function<void()> next);
    void downloadMoviePoster(std::function<void()> next);
    void downloadSubtitleSrt(std::function<void()> next);
    void downloadSubtitleVtt(std::function<void()> next);
    void storeRecordAndFinish();
    bool saveDownloadedRecord();
    bool storeEpisodeInSeason();
    void setState(DownloadItemState state, const QString &failure = {});
    /// Removes the video and side files this item made (none of them is recorded yet).
    void removeOwnFiles();

    std::unique_ptr<download::BackgroundDownloadManager> m_taskManager;
    DownloadItemState m_state = DownloadItemState::downloading;
    QString m_failureText;
    float m_lastProgress = 0;
    bool m_videoInPlace = false;
    bool m_sideFilesDone = false;
};

} // namespace lumo

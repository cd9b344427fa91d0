#include "downloads/engine/DownloadItem.h"

#include "downloads/engine/DownloadManager.h"
#include "platform/db/ObjectStore.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/download/DownloadedRecords.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceAddress.h"
#include "platform/queue/MainQueue.h"
#include "platform/store/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>

namespace lumo {
namespace {

std::optional<QString> pathOf(const std::optional<QUrl> &url)
{
    if (!url)
        return std::nullopt;
    return url->toLocalFile();
}

std::optional<QString> urlTextOf(const std::optional<QUrl> &url)
{
    if (!url)
        return std::nullopt;
    return download::fileUrlText(*url);
}

} // namespace

struct DownloadItem::SideFile {
    QString DownloadItem::*remote;
    const char *extension;
    std::optional<QUrl> DownloadItem::*local;
    std::function<void(const QUrl &)> DownloadItem::*saved;
    const char *writeFailureText;
    /// The most bytes read of it: a picture's or a subtitle's cap, as everywhere else.
    qint64 maximumBytes;
    /// What it is, for the console.
    const char *what;
};

DownloadItem::DownloadItem(qint64 seasonId, bool isSeries, qint64 movieId, QString posterURL, QString subtitleSrtURL,
                           QString subtitleVttURL, QString movieURL, QString movieName,
                           std::optional<QString> seasonTitle, std::optional<QString> episodeTitle)
    : fileManager(QUrl::fromLocalFile(download::documentsFolder())),
      posterURL(std::move(posterURL)),
      subtitleSrtURL(std::move(subtitleSrtURL)),
      subtitleVttURL(std::move(subtitleVttURL)),
      movieURL(std::move(movieURL)),
      movieName(std::move(movieName)),
      seasonTitle(std::move(seasonTitle)),
      episodeTitle(std::move(episodeTitle)),
      movieId(movieId),
      isSeries(isSeries),
      seasonId(seasonId)
{
}

DownloadItem::~DownloadItem() = default;

download::BackgroundDownloadManager &DownloadItem::downloadTaskManager()
{
    if (!m_taskManager) {
        const QString session = QCoreApplication::applicationFilePath() + QLatin1Char('.')
            + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        m_taskManager = std::make_unique<download::BackgroundDownloadManager>(session, this);
    }
    return *m_taskManager;
}

void DownloadItem::startDownload()
{
    if (m_taskManager && m_taskManager->taskCount() > 0)
        return;
    newMovieURL = download::newDocumentsFileUrl(QStringLiteral(".mp4"));
    downloadTaskManager().addTask(movieName, QUrl(movieURL), newMovieURL->toLocalFile());
}

void DownloadItem::pause()
{
    if (m_state != DownloadItemState::downloading)
        return;
    isDownloadPause = true;
    downloadTaskManager().pauseTask(0);
    setState(DownloadItemState::paused);
}

void DownloadItem::resume()
{
    if (m_state != DownloadItemState::paused)
        return;
    isDownloadPause = false;
    setState(DownloadItemState::downloading);
    downloadTaskManager().resumeTask(0);
}

void DownloadItem::cancel()
{
    if (m_state == DownloadItemState::finished || m_state == DownloadItemState::cancelled)
        return;
    if (m_taskManager)
        m_taskManager->cancelTask(0);
    // Until the record is stored the files are no one else's: a download cancelled while saving
    // (or failed after its video arrived) leaves nothing behind, and a side file still on its
    // way is dropped when it arrives.
    setState(DownloadItemState::cancelled);
    removeOwnFiles();
}

void DownloadItem::removeOwnFiles()
{
    for (std::optional<QUrl> *file : {&newMovieURL, &newMoviePosterURL, &newSubtitleSrtURL, &newSubtitleVttURL}) {
        if (!*file)
            continue;
        const QString path = (*file)->toLocalFile();
        if (QFile::exists(path) && !QFile::remove(path))
            qWarning() << "Cannot remove" << path;
    }
    m_videoInPlace = false;
}

void DownloadItem::retry()
{
    if (m_state != DownloadItemState::failed)
        return;
    if (m_videoInPlace) {
        setState(DownloadItemState::savingFiles);
        if (m_sideFilesDone)
            storeRecordAndFinish();
        else
            runPostDownloadChain();
        return;
    }
    isDownloadPause = false;
    setState(DownloadItemState::downloading);
    const std::optional<download::TaskState> transfer = m_taskManager ? m_taskManager->taskState(0) : std::nullopt;
    if (transfer == download::TaskState::failed || transfer == download::TaskState::paused) {
        m_taskManager->resumeTask(0);
        return;
    }
    // The transfer ended but its file could not be kept (the move into place failed): the video
    // is fetched again, into a new file.
    m_taskManager.reset();
    m_lastProgress = 0;
    startDownload();
}

void DownloadItem::setState(DownloadItemState state, const QString &failure)
{
    m_state = state;
    m_failureText = state == DownloadItemState::failed ? failure : QString();
    // A copy: the listener may replace the callback while it runs.
    if (const auto listener = completionStateChanged)
        listener();
    emit DownloadManager::shared().itemStateChanged(this);
}

void DownloadItem::downloadProgress(int, const download::TaskProgress &progress)
{
    reportProgress(progress);
}

void DownloadItem::reportProgress(const download::TaskProgress &progress)
{
    m_lastProgress = progress.progress;
    const DownloadProgressTexts texts = downloadProgressTexts(progress);
    if (completionProgress)
        completionProgress(progress.progress);
    if (texts.totalSize && completionFileSize)
        completionFileSize(*texts.totalSize);
    if (texts.speed && completionDownloadSpeed)
        completionDownloadSpeed(*texts.speed);
    if (texts.downloadedOfTotal && completionDownloadedFileSize)
        completionDownloadedFileSize(*texts.downloadedOfTotal);
    if (completionPercentage)
        completionPercentage(texts.percentage);
    if (completionRemainingTime)
        completionRemainingTime(texts.summary);
}

void DownloadItem::downloadFinishedAt(int, const QString &temporaryPath)
{
    moveDownloadedFile(temporaryPath);
}

void DownloadItem::downloadFailed(int, const QString &reason)
{
    setState(DownloadItemState::failed, reason);
}

void DownloadItem::moveDownloadedFile(const QString &temporaryPath)
{
    const QString destination = newMovieURL ? newMovieURL->toLocalFile() : QString();
    QFile::remove(destination);
    if (destination.isEmpty() || !QFile::rename(temporaryPath, destination)) {
        qWarning() << "Error with download movie";
        setState(DownloadItemState::failed, QStringLiteral("The video could not be saved"));
        return;
    }
    m_videoInPlace = true;
    if (completionMovieSavedURL)
        completionMovieSavedURL(*newMovieURL);
    setState(DownloadItemState::savingFiles);
    // The chain starts on a turn of its own, holding the item, and never inside the transfer
    // manager's report: what the chain sets off (a finished item leaves the lists) may end the
    // item, and the manager with it, which must not happen while the manager is still reporting.
    runOnMainQueue([self = shared_from_this()] { self->runPostDownloadChain(); });
}

void DownloadItem::runPostDownloadChain()
{
    // Cancelled while the chain waited for its turn: nothing is fetched or stored.
    if (m_state != DownloadItemState::savingFiles)
        return;
    // Poster, then SubRip, then WebVTT, then the record: each step starts when the one before ended.
    auto self = shared_from_this();
    downloadMoviePoster([self] {
        self->downloadSubtitleSrt([self] {
            self->downloadSubtitleVtt([self] {
                self->m_sideFilesDone = true;
                self->storeRecordAndFinish();
            });
        });
    });
}

void DownloadItem::downloadMoviePoster(std::function<void()> next)
{
    fetchSideFile({&DownloadItem::posterURL, ".png", &DownloadItem::newMoviePosterURL,
                   &DownloadItem::completionMoviePosterSavedURL, nullptr, net::kMaximumPictureBytes, "poster"},
                  std::move(next));
}

void DownloadItem::downloadSubtitleSrt(std::function<void()> next)
{
    fetchSideFile({&DownloadItem::subtitleSrtURL, ".srt", &DownloadItem::newSubtitleSrtURL,
                   &DownloadItem::completionSubtitleSRTSavedURL, "Error download srt", net::kMaximumSubtitleBytes,
                   "SubRip subtitle"},
                  std::move(next));
}

void DownloadItem::downloadSubtitleVtt(std::function<void()> next)
{
    fetchSideFile({&DownloadItem::subtitleVttURL, ".vtt", &DownloadItem::newSubtitleVttURL,
                   &DownloadItem::completionSubtitleWebVttSavedURL, "Error download vtt", net::kMaximumSubtitleBytes,
                   "WebVTT subtitle"},
                  std::move(next));
}

void DownloadItem::fetchSideFile(const SideFile &step, std::function<void()> next)
{
    // A retried chain keeps the side files it already saved.
    if (this->*step.local) {
        next();
        return;
    }
    const QUrl remote(this->*step.remote);
    if (!remote.isValid() || remote.isEmpty() || remote.isRelative()) {
        next();
        return;
    }
    auto self = shared_from_this();
    QNetworkRequest request(remote);
    net::setMaximumBodyBytes(request, step.maximumBytes);
    net::send(request, "GET", {}, [self, step, next = std::move(next)](const net::HttpOutcome &outcome) {
        // Cancelled meanwhile: the file is not wanted any more, and nothing is stored.
        if (self->m_state != DownloadItemState::savingFiles)
            return;
        // One past its cap, or one that did not arrive, is left out; the download goes on without it.
        if (outcome.transportError)
            qWarning("The %s of %s is left out: %s", step.what, qPrintable(self->movieName),
                     qPrintable(outcome.errorText));
        // Only a successful answer is the file; an error page is not a poster or a subtitle.
        const bool ok = !outcome.transportError && outcome.status && *outcome.status >= 200 && *outcome.status < 300;
        if (ok) {
            const QUrl local = download::newDocumentsFileUrl(QString::fromLatin1(step.extension));
            QSaveFile file(local.toLocalFile());
            if (privatefiles::openForWriting(file) && file.write(outcome.body) == outcome.body.size() && file.commit()) {
                if (const auto &saved = self.get()->*step.saved)
                    saved(local);
                self.get()->*step.local = local;
            } else if (step.writeFailureText) {
                qWarning() << step.writeFailureText;
            }
        }
        next();
    });
}

void DownloadItem::storeRecordAndFinish()
{
    if (m_state != DownloadItemState::savingFiles)
        return;
    if (!saveDownloadedRecord()) {
        setState(DownloadItemState::failed, QStringLiteral("The download could not be saved"));
        return;
    }
    isDownloadingFinish = true;
    setState(DownloadItemState::finished);
    emit DownloadManager::shared().downloadFinished(this);
}

bool DownloadItem::saveDownloadedRecord()
{
    if (isSeries)
        return storeEpisodeInSeason();
    DownloadedMovie record;
    record.movieId = movieId;
    record.movieTitle = movieName;
    record.IsSeries = false;
    record.movieURL = urlTextOf(newMovieURL);
    record.moviePosterURL = urlTextOf(newMoviePosterURL);
    record.movieSRTURL = urlTextOf(newSubtitleSrtURL);
    record.movieVTTURL = urlTextOf(newSubtitleVttURL);
    db::ObjectStore &store = db::sharedObjectStore();
    return store.write([&] { return store.add(record); });
}

bool DownloadItem::storeEpisodeInSeason()
{
    DownloadedEpoisode episode;
    episode.episodeTitle = episodeTitle;
    episode.seasonTitle = seasonTitle;
    episode.episodeURL = pathOf(newMovieURL);
    episode.episodeSRTURL = pathOf(newSubtitleSrtURL);
    episode.episodeVTTURL = pathOf(newSubtitleVttURL);

    db::ObjectStore &store = db::sharedObjectStore();
    std::optional<QString> replacedPoster;
    const bool stored = store.write([&] {
        // The season is found by its title id, season id and season title; the poster is
        // replaced in that same record, and only by a poster that arrived.
        for (StoredDownload &read : readStoredDownloads(store)) {
            DownloadedMovie &season = read.record;
            if (!season.IsSeries || season.movieId != movieId || season.seasonId != seasonId
                || season.seasonTitle.value_or(QString()) != seasonTitle.value_or(QString()))
                continue;
            // Written back, a season read in part would lose the episodes it could not read (and
            // the launch sweep their files): it stays as it is, and the episode goes to a season
            // record of its own.
            if (!read.whole) {
                qWarning("A stored season of %s cannot be read whole: it is kept as it is",
                         qPrintable(movieName));
                continue;
            }
            if (newMoviePosterURL) {
                replacedPoster = season.moviePosterURL;
                season.moviePosterURL = pathOf(newMoviePosterURL);
            }
            season.episodes.push_back(episode);
            return store.save(season);
        }
        DownloadedMovie season;
        season.movieId = movieId;
        season.movieTitle = movieName;
        season.IsSeries = true;
        season.seasonId = seasonId;
        season.seasonTitle = seasonTitle;
        season.moviePosterURL = pathOf(newMoviePosterURL);
        season.episodes.push_back(episode);
        return store.add(season);
    });
    if (stored && replacedPoster) {
        if (const auto old = download::localPathOfField(replacedPoster); old && QFile::exists(*old)
            && !QFile::remove(*old))
            qWarning() << "Error for remove the older poster";
    }
    return stored;
}

} // namespace lumo

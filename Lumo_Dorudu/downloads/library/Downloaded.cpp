#include "downloads/library/Downloaded.h"

#include "platform/db/ObjectStore.h"
#include "platform/download/DocumentsFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

#include <algorithm>

namespace lumo {
namespace {

Q_LOGGING_CATEGORY(lcLibrary, "lumo.downloads")

// The listed file of the field's file name, when the field names another place for it (the
// documents folder moved with a new install). A field that already names its file is left as it
// is stored, whichever form it has (a bare path or a file address).
void rebase(std::optional<QString> &field, const QFileInfoList &listing)
{
    const std::optional<QString> path = download::localPathOfField(field);
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    if (name.isEmpty())
        return;
    for (const QFileInfo &entry : listing) {
        if (entry.fileName() != name)
            continue;
        if (QFileInfo(*path).absoluteFilePath() != entry.absoluteFilePath())
            field = download::fileUrlText(QUrl::fromLocalFile(entry.absoluteFilePath()));
        return;
    }
}

// A file that is already gone is no failure: the record still goes.
void removeFile(const std::optional<QString> &field)
{
    const std::optional<QString> path = download::localPathOfField(field);
    if (!path || !QFile::exists(*path))
        return;
    if (!QFile::remove(*path))
        qCWarning(lcLibrary, "Cannot remove %s", qPrintable(*path));
}

bool sameText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return a.value_or(QString()) == b.value_or(QString());
}

} // namespace

Downloaded::Downloaded()
{
    reloadDownloadedMovies();
}

Downloaded &Downloaded::shared()
{
    static Downloaded *library = new Downloaded;
    return *library;
}

void Downloaded::reloadDownloadedMovies()
{
    const QString folder = download::documentsFolder();
    db::ObjectStore &store = db::sharedObjectStore();
    QDir dir(folder);
    // A folder that cannot be read leaves the addresses as they are.
    if (!folder.isEmpty() && dir.isReadable()) {
        const QFileInfoList listing = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (StoredDownload &read : readStoredDownloads(store)) {
            // A record read in part is never written back: what could not be read would be lost.
            if (!read.whole) {
                qCWarning(lcLibrary, "A stored download (row %lld) cannot be read whole: it is kept as it is",
                          read.record.storeId);
                continue;
            }
            DownloadedMovie &record = read.record;
            const DownloadedMovie before = record;
            rebaseFileAddresses(record, listing);
            if (DownloadedMovie::table().values(before) != DownloadedMovie::table().values(record))
                store.write([&] { return store.save(record); });
        }
    }
    arrayOfDownloadedMovies = store.all<DownloadedMovie>();
}

void Downloaded::rebaseFileAddresses(DownloadedMovie &record, const QFileInfoList &listing)
{
    rebase(record.moviePosterURL, listing);
    if (!record.IsSeries) {
        rebase(record.movieURL, listing);
        rebase(record.movieSRTURL, listing);
        rebase(record.movieVTTURL, listing);
        return;
    }
    for (DownloadedEpoisode &episode : record.episodes)
        rebaseEpisodeAddresses(episode, listing);
}

void Downloaded::rebaseEpisodeAddresses(DownloadedEpoisode &episode, const QFileInfoList &listing)
{
    rebase(episode.episodeURL, listing);
    rebase(episode.episodeSRTURL, listing);
    rebase(episode.episodeVTTURL, listing);
}

void Downloaded::removeEpisodeFiles(const DownloadedEpoisode &episode)
{
    removeFile(episode.episodeURL);
    removeFile(episode.episodeSRTURL);
    removeFile(episode.episodeVTTURL);
}

bool Downloaded::deleteDownloadedMovie(const DownloadedMovie &movie)
{
    db::ObjectStore &store = db::sharedObjectStore();
    // The stored record, not the caller's copy: the files to remove are the ones it names now.
    const DownloadedMovie record = store.get<DownloadedMovie>(movie.storeId).value_or(movie);
    // The record goes first: a record whose files are half gone must not stay listed.
    DownloadedMovie removed = record;
    if (!store.write([&] { return store.remove(removed); }))
        return false;
    removeFile(record.moviePosterURL);
    removeFile(record.movieURL);
    removeFile(record.movieSRTURL);
    removeFile(record.movieVTTURL);
    return true;
}

bool Downloaded::deleteDownloadedSeason(const DownloadedMovie &season)
{
    db::ObjectStore &store = db::sharedObjectStore();
    // The stored record, not the caller's copy: episodes stored since the list was read go too.
    const DownloadedMovie record = store.get<DownloadedMovie>(season.storeId).value_or(season);
    DownloadedMovie removed = record;
    if (!store.write([&] { return store.remove(removed); }))
        return false;
    removeFile(record.moviePosterURL);
    for (const DownloadedEpoisode &episode : record.episodes)
        removeEpisodeFiles(episode);
    return true;
}

bool Downloaded::deleteEpisode(const DownloadedMovie &season, const DownloadedEpoisode &episode)
{
    db::ObjectStore &store = db::sharedObjectStore();
    // Work on the stored record, not the caller's copy, so that nothing else it holds is undone;
    // one that cannot be read whole is left as it is, with every file it names.
    const std::optional<StoredDownload> read = readStoredDownload(store, season.storeId);
    if (!read)
        return false;
    if (!read->whole) {
        qCWarning(lcLibrary, "The stored season (row %lld) cannot be read whole: no episode is removed from it",
                  season.storeId);
        return false;
    }
    std::optional<DownloadedMovie> stored = read->record;
    auto &episodes = stored->episodes;
    auto match = std::find_if(episodes.begin(), episodes.end(), [&](const DownloadedEpoisode &entry) {
        if (episode.episodeURL && !episode.episodeURL->isEmpty())
            return download::fileNameOfField(entry.episodeURL) == download::fileNameOfField(episode.episodeURL);
        return sameText(entry.seasonTitle, episode.seasonTitle) && sameText(entry.episodeTitle, episode.episodeTitle);
    });
    if (match == episodes.end())
        return false;
    const DownloadedEpoisode removed = *match;
    episodes.erase(match);
    const bool lastOne = episodes.empty();
    // A season without episodes is no download any more, whether or not it had a poster.
    if (!store.write([&] { return lastOne ? store.remove(*stored) : store.save(*stored); }))
        return false;
    removeEpisodeFiles(removed);
    if (lastOne)
        removeFile(stored->moviePosterURL);
    return true;
}

bool Downloaded::deleteDownloadOfVideo(const QUrl &video)
{
    // Video files have names of their own: the name finds the one record (and episode) of it.
    const QString name = video.fileName();
    if (name.isEmpty())
        return false;
    for (const StoredDownload &read : readStoredDownloads(db::sharedObjectStore())) {
        const DownloadedMovie &record = read.record;
        if (!record.IsSeries) {
            if (download::fileNameOfField(record.movieURL) == name)
                return deleteDownloadedMovie(record);
            continue;
        }
        for (const DownloadedEpoisode &episode : record.episodes)
            if (download::fileNameOfField(episode.episodeURL) == name)
                return deleteEpisode(record, episode);
    }
    return false;
}

} // namespace lumo

#include "downloads/engine/DownloadManager.h"

#include "platform/db/ObjectStore.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/download/DownloadedRecords.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace lumo {
namespace {

Q_LOGGING_CATEGORY(lcRegistry, "lumo.downloads")

/// "<UUID>.mp4", ".png", ".srt" or ".vtt", or a video's partial file: the names downloads give.
bool isDownloadFileName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\.(mp4|png|srt|vtt)(\.part)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// Records may name an older documents folder: a file is known by its name.
void keep(QSet<QString> &names, const std::optional<QString> &field)
{
    if (!field || field->isEmpty())
        return;
    QString name = download::fileNameOfField(field);
    // A text that names no local file still keeps a file of its last component's name.
    if (name.isEmpty())
        name = QFileInfo(*field).fileName();
    if (!name.isEmpty())
        names.insert(name);
}

void keep(QSet<QString> &names, const std::optional<QUrl> &url)
{
    if (url)
        names.insert(url->fileName());
}

} // namespace

DownloadManager::DownloadManager()
{
    removeLeftoverPartialFiles();
}

DownloadManager &DownloadManager::shared()
{
    static DownloadManager *manager = new DownloadManager;
    return *manager;
}

void DownloadManager::append(std::shared_ptr<DownloadItems> group)
{
    arrayOfDownloadItems.push_back(std::move(group));
    emit registryChanged();
}

bool DownloadManager::remove(const DownloadItems *group)
{
    const auto it = std::find_if(arrayOfDownloadItems.begin(), arrayOfDownloadItems.end(),
                                 [group](const auto &g) { return g.get() == group; });
    if (it == arrayOfDownloadItems.end())
        return false;
    arrayOfDownloadItems.erase(it);
    emit registryChanged();
    return true;
}

std::shared_ptr<DownloadItems> DownloadManager::groupOf(const DownloadItem *item) const
{
    for (const auto &group : arrayOfDownloadItems)
        for (const auto &candidate : group->arrayOfDownloadItem)
            if (candidate.get() == item)
                return group;
    return nullptr;
}

void DownloadManager::removeLeftoverPartialFiles()
{
    const QString folder = download::documentsFolder();
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    const QStringList partials = dir.entryList({QStringLiteral("*") + download::BackgroundDownloadManager::partialSuffix()},
                                               QDir::Files);
    for (const QString &name : partials)
        if (!download::BackgroundDownloadManager::isPartialInUse(dir.filePath(name)))
            QFile::remove(dir.filePath(name));
}

int DownloadManager::removeStrayFiles()
{
    const QString folder = download::documentsFolder();
    if (folder.isEmpty())
        return 0;
    db::ObjectStore &store = db::sharedObjectStore();
    const qint64 stored = store.count<DownloadedMovie>();
    // A record that cannot be read whole (a season that lost its episodes, say) may name any
    // file: then nothing is known to be stray.
    bool read = false;
    const std::vector<StoredDownload> records = readStoredDownloads(store, &read);
    const bool allWhole = std::all_of(records.begin(), records.end(), [](const StoredDownload &r) { return r.whole; });
    if (!store.isOpen() || !read || stored < 0 || qint64(records.size()) != stored || !allWhole) {
        qCWarning(lcRegistry, "The stored downloads cannot all be read: no file is removed");
        return 0;
    }
    QSet<QString> owned;
    for (const StoredDownload &entry : records) {
        const DownloadedMovie &record = entry.record;
        for (const auto *field : {&record.moviePosterURL, &record.movieURL, &record.movieSRTURL, &record.movieVTTURL})
            keep(owned, *field);
        for (const DownloadedEpoisode &episode : record.episodes)
            for (const auto *field : {&episode.episodeURL, &episode.episodeSRTURL, &episode.episodeVTTURL})
                keep(owned, *field);
    }
    for (const auto &group : arrayOfDownloadItems) {
        for (const auto &item : group->arrayOfDownloadItem) {
            for (const auto *url : {&item->newMovieURL, &item->newMoviePosterURL, &item->newSubtitleSrtURL,
                                    &item->newSubtitleVttURL})
                keep(owned, *url);
            if (item->newMovieURL)
                owned.insert(item->newMovieURL->fileName() + download::BackgroundDownloadManager::partialSuffix());
        }
    }
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name : dir.entryList(QDir::Files)) {
        const QString path = dir.filePath(name);
        if (!isDownloadFileName(name) || owned.contains(name) || download::BackgroundDownloadManager::isPartialInUse(path))
            continue;
        if (QFile::remove(path))
            ++removed;
        else
            qCWarning(lcRegistry, "Cannot remove %s", qPrintable(path));
    }
    return removed;
}

void DownloadManager::reset()
{
    arrayOfDownloadItems.clear();
    emit registryChanged();
}

} // namespace lumo

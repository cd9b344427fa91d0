#include "downloads/engine/DownloadManager.h"

#include "platform/download/DocumentsFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>

namespace lumo {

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

void DownloadManager::reset()
{
    arrayOfDownloadItems.clear();
    emit registryChanged();
}

} // namespace lumo

#pragma once

#include "downloads/engine/DownloadItem.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace lumo {

/// The downloads of one title: a film's one item, or the episodes of one season.
struct DownloadItems {
    std::vector<std::shared_ptr<DownloadItem>> arrayOfDownloadItem;
    bool isSeries = false;
    QString movieTitle;
    QString seasonTitle;
    QString episodeTitle;
    bool isAllDownloadPause = false;
};

/// The registry of running downloads, grouped by title, in the order they were started.
class DownloadManager : public QObject {
    Q_OBJECT

public:
    static DownloadManager &shared();

    std::vector<std::shared_ptr<DownloadItems>> arrayOfDownloadItems;

    /// Adds a group and tells the lists.
    void append(std::shared_ptr<DownloadItems> group);
    /// Takes `group` (by identity) out of the registry; false when it was not there.
    bool remove(const DownloadItems *group);
    /// The group holding `item`, or nullptr.
    std::shared_ptr<DownloadItems> groupOf(const DownloadItem *item) const;

    /// Removes partial files a previous run left in the documents folder (its transfers are gone).
    static void removeLeftoverPartialFiles();
    /// Removes the download files of the documents folder that no stored record and no item of
    /// the registry points to (a run that ended while saving, a record that could not be stored,
    /// records deleted by an older version); how many. Only files named as downloads name them
    /// are considered, and nothing is removed when the records cannot all be read whole (a record or
    /// any field of one that does not decode).
    int removeStrayFiles();
    /// Empties the registry (tests start from a clean one).
    void reset();

signals:
    /// Groups were added or removed.
    void registryChanged();
    /// An item's files and record are stored.
    void downloadFinished(DownloadItem *item);
    /// An item was paused, resumed, failed or cancelled.
    void itemStateChanged(DownloadItem *item);

private:
    DownloadManager();
    friend class DownloadItem;
};

} // namespace lumo

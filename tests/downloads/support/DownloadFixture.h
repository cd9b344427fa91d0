#pragma once

#include "HostileServer.h"

#include "downloads/engine/DownloadManager.h"
#include "platform/download/BackgroundDownloadManager.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/download/DownloadedRecords.h"
#include "support/ScopedObjectStore.h"
#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace lumo::test {

/// A fresh documents folder, object store, download registry and hostile server per test.
class DownloadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        download::setDocumentsFolder(documents.path());
        DownloadManager::shared().reset();
    }
    void TearDown() override
    {
        download::BackgroundDownloadManager::setSinkOpener(nullptr);
        DownloadManager::shared().reset();
        download::setDocumentsFolder({});
    }

    static QByteArray randomBytes(qsizetype size, quint32 seed)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator generator(seed);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        return bytes;
    }

    /// A film item on this server's "/video.mp4", "/poster.png", "/sub.srt" and "/sub.vtt".
    std::shared_ptr<DownloadItem> filmItem(const QString &name = QStringLiteral("Film"), qint64 id = 7)
    {
        return std::make_shared<DownloadItem>(0, false, id, server.url("/poster.png").toString(),
                                              server.url("/sub.srt").toString(), server.url("/sub.vtt").toString(),
                                              server.url("/video.mp4").toString(), name, std::nullopt, std::nullopt);
    }

    std::shared_ptr<DownloadItem> episodeItem(const QString &series, qint64 id, qint64 seasonId,
                                              const QString &season, const QString &episode, const QString &video,
                                              const QString &poster = QStringLiteral("/poster.png"))
    {
        return std::make_shared<DownloadItem>(seasonId, true, id, server.url(poster).toString(), QString(), QString(),
                                              server.url(video).toString(), series, season, episode);
    }

    /// Registers the item as its own group and starts it.
    void start(const std::shared_ptr<DownloadItem> &item)
    {
        auto group = std::make_shared<DownloadItems>();
        group->arrayOfDownloadItem.push_back(item);
        group->isSeries = item->isSeries;
        group->movieTitle = item->movieName;
        group->seasonTitle = item->seasonTitle.value_or(QString());
        DownloadManager::shared().append(group);
        item->startDownload();
    }

    static bool waitForState(const std::shared_ptr<DownloadItem> &item, DownloadItemState state, int ms = 15000)
    {
        return waitUntil([&] { return item->state() == state; }, ms);
    }

    static bool waitForEnd(const std::shared_ptr<DownloadItem> &item, int ms = 15000)
    {
        return waitUntil([&] {
            return item->state() == DownloadItemState::finished || item->state() == DownloadItemState::failed;
        }, ms);
    }

    static QString partialOf(const std::shared_ptr<DownloadItem> &item)
    {
        return item->newMovieURL->toLocalFile() + download::BackgroundDownloadManager::partialSuffix();
    }

    static QByteArray contentsOf(const std::optional<QString> &field)
    {
        const auto path = download::localPathOfField(field);
        if (!path)
            return {};
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    /// File names in the documents folder.
    QStringList documentFiles() const { return QDir(documents.path()).entryList(QDir::Files, QDir::Name); }

    std::vector<DownloadedMovie> records() { return store.store().all<DownloadedMovie>(); }

    QTemporaryDir documents;
    ScopedObjectStore store;
    HostileServer server;
};

} // namespace lumo::test

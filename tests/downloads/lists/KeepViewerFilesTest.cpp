// What the downloads tab keeps and what it lets go, as a viewer meets it with the service slow:
// files in a documents folder whose path holds '#' and '?', a video that could not be moved into
// place and is tried again, and a download deleted while it was saving.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "downloads/library/Downloaded.h"
#include "downloads/lists/DownloadedCell.h"
#include "platform/net/Http.h"
#include "playback/player/PlayingOfflineMovieViewModel.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/ui/Alerts.h"

#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace lumo::test {
namespace {

constexpr int kFilmsPage = 0;
constexpr int kSeriesPage = 1;
constexpr int kFinishedPage = 2;

class KeepViewerFilesTest : public DownloadsScreenFixture {
protected:
    /// Serves a video that takes a while (the service slow) and the side files.
    void serveSlowly(const QByteArray &video)
    {
        server.serve("/video.mp4", {.bytes = video, .chunkBytes = 16 * 1024, .intervalMs = 10});
        server.serve("/poster.png", {.bytes = "PNG poster"});
        server.serve("/sub.srt", {.bytes = "1\n00:00:01,000 --> 00:00:02,000\nHello\n"});
        server.serve("/sub.vtt", {.bytes = "WEBVTT\n\n00:01.000 --> 00:02.000\nHello\n"});
    }

    /// The local paths every stored record names.
    QStringList storedPaths()
    {
        QStringList paths;
        const auto add = [&](const std::optional<QString> &field) {
            if (const auto path = download::localPathOfField(field))
                paths << *path;
        };
        for (const DownloadedMovie &record : records()) {
            for (const auto *field : {&record.moviePosterURL, &record.movieURL, &record.movieSRTURL, &record.movieVTTURL})
                add(*field);
            for (const DownloadedEpoisode &episode : record.episodes)
                for (const auto *field : {&episode.episodeURL, &episode.episodeSRTURL, &episode.episodeVTTURL})
                    add(*field);
        }
        return paths;
    }
};

TEST_F(KeepViewerFilesTest, FilesInAFolderWhosePathHoldsHashAndQuestionMarkStayAndPlayOffline)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("data #1?x=2/Documents"));
    download::setDocumentsFolder(folder);
    ASSERT_EQ(download::documentsFolder(), folder);

    const QByteArray filmBytes = randomBytes(256 * 1024, 21);
    serveSlowly(filmBytes);
    server.serve("/episode.mp4", {.bytes = randomBytes(128 * 1024, 22), .chunkBytes = 16 * 1024, .intervalMs = 10});
    auto film = filmItem(QStringLiteral("Film"), 5);
    auto episode = episodeItem(QStringLiteral("Show"), 6, 1, QStringLiteral("Season 1"), QStringLiteral("E1"),
                               QStringLiteral("/episode.mp4"));
    start(film);
    start(episode);
    settle();
    EXPECT_EQ(rows<DownloadCell>(kFilmsPage).size(), 1);
    ASSERT_TRUE(waitForEnd(film));
    ASSERT_TRUE(waitForEnd(episode));
    ASSERT_EQ(film->state(), DownloadItemState::finished) << film->failureText().toStdString();
    ASSERT_EQ(episode->state(), DownloadItemState::finished) << episode->failureText().toStdString();
    show(kFinishedPage);
    ASSERT_EQ(rows<DownloadedCell>(kFinishedPage).size(), 2);

    // A film keeps file addresses, a season bare paths: both name files of this folder.
    const QStringList named = storedPaths();
    ASSERT_EQ(named.size(), 6); // the film's four files, the season's poster and the episode's video
    for (const QString &path : named) {
        EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    const auto before = records();

    // The next launch's sweep and the library's reload keep every file and record as it is.
    EXPECT_EQ(DownloadManager::shared().removeStrayFiles(), 0);
    Downloaded::shared().reloadDownloadedMovies();
    const auto after = records();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(DownloadedMovie::table().values(before[i]), DownloadedMovie::table().values(after[i]));
    for (const QString &path : named)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    // The offline player finds both videos.
    const DownloadedMovie &storedFilm = after[0].IsSeries ? after[1] : after[0];
    const DownloadedMovie &storedSeason = after[0].IsSeries ? after[0] : after[1];
    const QString filmFile = PlayingOfflineMovieViewModel(storedFilm).localFileName();
    EXPECT_TRUE(filmFile.startsWith(folder)) << filmFile.toStdString();
    EXPECT_EQ(contentsOf(filmFile), filmBytes);
    ASSERT_EQ(storedSeason.episodes.size(), 1u);
    const QString episodeFile = PlayingOfflineMovieViewModel(storedSeason, storedSeason.episodes[0]).localFileName();
    EXPECT_TRUE(episodeFile.startsWith(folder)) << episodeFile.toStdString();
    EXPECT_TRUE(QFileInfo::exists(episodeFile));
}

/// How the viewer tries a failed download again: the row's retry, or the title's download button.
struct RetryCase {
    const char *name;
    bool fromTheRow;
};

class RenameFailureTest : public KeepViewerFilesTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RenameFailureTest, AVideoThatCouldNotBeSavedIsFetchedAgainOnRetry)
{
    const QByteArray video = randomBytes(512 * 1024, 23);
    serveSlowly(video);
    auto item = filmItem(QStringLiteral("Blocked"), 9);
    start(item);
    settle();
    // Something else took the video's name while it downloaded: the move into place fails.
    ASSERT_TRUE(item->newMovieURL);
    const QString blocked = item->newMovieURL->toLocalFile();
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    ASSERT_TRUE(waitForState(item, DownloadItemState::failed));
    EXPECT_EQ(item->failureText(), QStringLiteral("The video could not be saved"));
    settle();
    ASSERT_EQ(rows<DownloadCell>(kFilmsPage).size(), 1);
    DownloadCell *row = rows<DownloadCell>(kFilmsPage).front();
    EXPECT_EQ(row->itemViews().front()->downloadSpeedLabel()->text(), QStringLiteral("Download failed"));
    EXPECT_EQ(row->playPauseImage(), QStringLiteral("retryDownload"));
    ASSERT_TRUE(QDir(blocked).removeRecursively());

    const int videoRequests = int(server.requestsFor("/video.mp4").size());
    const FilmDownloadRequest request{9, QStringLiteral("Blocked"), server.url("/poster.png").toString(),
                                      {server.url("/video.mp4").toString(), server.url("/sub.srt").toString(),
                                       server.url("/sub.vtt").toString()}};
    if (GetParam().fromTheRow) {
        ASSERT_TRUE(tester.tap("groupPlayPauseButton"));
    } else {
        const DownloadBanner banner = downloadFilm(request);
        EXPECT_TRUE(banner.started) << banner.subtitle.toStdString();
    }
    EXPECT_EQ(item->state(), DownloadItemState::downloading);
    // Asked again while it runs, the title is rightly running now.
    EXPECT_EQ(downloadFilm(request).subtitle, QStringLiteral("This Blocked currently in downloading"));
    ASSERT_TRUE(waitForEnd(item));
    ASSERT_EQ(item->state(), DownloadItemState::finished) << item->failureText().toStdString();
    EXPECT_EQ(server.requestsFor("/video.mp4").size(), videoRequests + 1);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(contentsOf(records()[0].movieURL), video);
    EXPECT_EQ(downloadFilm(request).subtitle, QStringLiteral("This Blocked already downloaded"));
}

INSTANTIATE_TEST_SUITE_P(Retries, RenameFailureTest,
                         ::testing::Values(RetryCase{"RowRetry", true}, RetryCase{"DownloadAgain", false}),
                         [](const auto &info) { return std::string(info.param.name); });

/// Which download is deleted while it saves, and with which button of which page.
struct DeleteCase {
    const char *name;
    bool episode;
    const char *button;
    const char *confirmTitle;
};

class DeleteWhileSavingTest : public KeepViewerFilesTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteWhileSavingTest, EndsTheSaveRemovesItsFilesAndStoresNothing)
{
    const DeleteCase &c = GetParam();
    server.serve("/video.mp4", {.bytes = randomBytes(64 * 1024, 24), .chunkBytes = 16 * 1024, .intervalMs = 10});
    // The poster comes slowly: the download stays "Saving…" meanwhile.
    server.serve("/poster.png", {.bytes = QByteArray(40, 'P'), .chunkBytes = 2, .intervalMs = 40});
    std::shared_ptr<DownloadItem> item = c.episode
        ? episodeItem(QStringLiteral("Show"), 6, 1, QStringLiteral("Season 1"), QStringLiteral("E1"), QStringLiteral("/video.mp4"))
        : filmItem(QStringLiteral("Saved Late"), 11);
    start(item);
    const int page = c.episode ? kSeriesPage : kFilmsPage;
    show(page);
    ASSERT_TRUE(waitForState(item, DownloadItemState::savingFiles));
    settle();
    ASSERT_EQ(rows<DownloadCell>(page).size(), 1);
    EXPECT_EQ(rows<DownloadCell>(page).front()->itemViews().front()->downloadSpeedLabel()->text(),
              QStringLiteral("Saving..."));
    ASSERT_TRUE(QFileInfo::exists(item->newMovieURL->toLocalFile()));

    int postersAnswered = 0;
    QObject watcher;
    QObject::connect(&net::accessManager(), &QNetworkAccessManager::finished, &watcher, [&](QNetworkReply *reply) {
        if (reply->url().path() == QLatin1String("/poster.png"))
            ++postersAnswered;
    });
    ASSERT_EQ(postersAnswered, 0);
    ASSERT_TRUE(tester.tap(QString::fromLatin1(c.button)));
    ASSERT_NO_FATAL_FAILURE(confirm(QString::fromLatin1(c.confirmTitle)));
    EXPECT_EQ(item->state(), DownloadItemState::cancelled);
    EXPECT_TRUE(rows<DownloadCell>(page).isEmpty());

    // The poster still arrives (the row loads its picture on its own); once the download's answer
    // has been handled, nothing was stored of it.
    ASSERT_TRUE(waitUntil([&] { return postersAnswered == 1; }));
    settle();
    EXPECT_EQ(item->state(), DownloadItemState::cancelled);
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(documentFiles().isEmpty()) << documentFiles().join(' ').toStdString();
    show(kFinishedPage);
    EXPECT_TRUE(rows<DownloadedCell>(kFinishedPage).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Deletes, DeleteWhileSavingTest,
                         ::testing::Values(DeleteCase{"Film", false, "groupDeleteButton", "DELETE"},
                                           DeleteCase{"Episode", true, "itemDeleteButton", "Delete"},
                                           DeleteCase{"Season", true, "groupDeleteButton", "DELETE"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo::test

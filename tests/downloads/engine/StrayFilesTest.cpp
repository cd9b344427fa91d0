// Files of the documents folder that nothing points to any more go at start; nothing else does.
#include "downloads/support/DownloadFixture.h"

#include "platform/db/ObjectStore.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

namespace lumo::test {
namespace {

class StrayFilesTest : public DownloadFixture {
protected:
    struct File {
        const char *what;
        QString name;
        bool kept;
    };

    /// A new file of the documents folder, listed with whether the sweep must keep it.
    QString put(const char *what, const QString &name, bool kept)
    {
        QFile file(documents.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << what;
        file.write("x");
        files.push_back({what, name, kept});
        return name;
    }
    static QString downloadName(const QString &extension)
    {
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + extension;
    }
    QString fileUrl(const QString &name) const
    {
        return download::fileUrlText(QUrl::fromLocalFile(documents.filePath(name)));
    }

    std::vector<File> files;
};

TEST_F(StrayFilesTest, OnlyDownloadFilesThatNoRecordAndNoRunningItemOwnAreRemoved)
{
    DownloadedMovie film; // file URL texts, as a film record holds them
    film.movieId = 1;
    film.movieTitle = "Film";
    film.movieURL = fileUrl(put("film video", downloadName(".mp4"), true));
    film.moviePosterURL = fileUrl(put("film poster", downloadName(".png"), true));
    film.movieSRTURL = fileUrl(put("film subtitles", downloadName(".srt"), true));
    ASSERT_TRUE(store.store().add(film));
    DownloadedMovie season; // bare paths, one of them still naming the folder of an older install
    season.movieId = 2;
    season.IsSeries = true;
    season.moviePosterURL = documents.filePath(put("season poster", downloadName(".png"), true));
    DownloadedEpoisode episode;
    episode.episodeURL = documents.filePath(put("episode video", downloadName(".mp4"), true));
    episode.episodeVTTURL = "/old/install/Documents/" + put("episode subtitles, older folder", downloadName(".vtt"), true);
    season.episodes.push_back(episode);
    ASSERT_TRUE(store.store().add(season));

    server.serve("/video.mp4", {.bytes = randomBytes(64 * 1024, 1), .chunkBytes = 1, .intervalMs = 1000});
    auto running = filmItem();
    start(running);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(partialOf(running)); }));
    files.push_back({"running item's partial file", QFileInfo(partialOf(running)).fileName(), true});

    put("video of a run that ended while saving", downloadName(".mp4"), false);
    put("poster of a record that could not be stored", downloadName(".png"), false);
    put("subtitles of a deleted season", downloadName(".srt"), false);
    put("subtitles of a deleted season", downloadName(".vtt"), false);
    put("partial file of an earlier run", downloadName(".mp4.part"), false);
    put("a name downloads never give", QStringLiteral("notes.mp4"), true);
    put("another kind of file", QStringLiteral("settings.json"), true);
    ASSERT_TRUE(QDir(documents.path()).mkdir(downloadName(".mp4"))); // a folder is never touched
    const int folders = int(QDir(documents.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());

    EXPECT_EQ(DownloadManager::shared().removeStrayFiles(), 5);
    for (const File &file : files)
        EXPECT_EQ(QFile::exists(documents.filePath(file.name)), file.kept) << file.what;
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), folders);
    EXPECT_EQ(running->state(), DownloadItemState::downloading);
    running->cancel();
}

TEST_F(StrayFilesTest, NothingIsRemovedWhileTheRecordsCannotBeRead)
{
    const QString video = put("a stored film's video", downloadName(".mp4"), true);
    QTemporaryDir elsewhere;
    QFile blocker(elsewhere.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    db::ObjectStore broken(elsewhere.filePath("blocker/objects.sqlite"));
    db::installSharedObjectStore(&broken);
    EXPECT_EQ(DownloadManager::shared().removeStrayFiles(), 0);
    db::installSharedObjectStore(&store.store());
    EXPECT_TRUE(QFile::exists(documents.filePath(video)));
}

} // namespace
} // namespace lumo::test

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

/// A stored record whose one field is overwritten with text it cannot be read from.
struct CorruptCase {
    const char *name;
    const char *column;
    QVariant value;
};

class CorruptRecordTest : public StrayFilesTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecordTest, ARecordThatCannotBeReadWholeKeepsEveryFile)
{
    const CorruptCase &c = GetParam();
    DownloadedMovie film;
    film.movieId = 1;
    film.movieURL = fileUrl(put("a stored film's video", downloadName(".mp4"), true));
    ASSERT_TRUE(store.store().add(film));
    DownloadedMovie season;
    season.movieId = 2;
    season.seasonId = 3;
    season.IsSeries = true;
    season.moviePosterURL = documents.filePath(put("season poster", downloadName(".png"), true));
    for (int e = 0; e < 2; ++e) {
        DownloadedEpoisode episode;
        episode.episodeTitle = QStringLiteral("E%1").arg(e + 1);
        episode.episodeURL = documents.filePath(put("episode video", downloadName(".mp4"), true));
        episode.episodeSRTURL = documents.filePath(put("episode subtitles", downloadName(".srt"), true));
        season.episodes.push_back(episode);
    }
    ASSERT_TRUE(store.store().add(season));
    // Even a file nothing names stays: an unreadable record may be the one that names it.
    put("a file no readable record names", downloadName(".vtt"), true);

    const db::TableInfo &table = DownloadedMovie::table().info();
    QVariantList row = DownloadedMovie::table().values(season);
    const int column = table.columnIndex(QString::fromLatin1(c.column));
    ASSERT_GE(column, 0);
    row[column] = c.value;
    ASSERT_TRUE(store.store().updateRow(table, season.storeId, row));
    ASSERT_EQ(store.store().count<DownloadedMovie>(), 2);

    EXPECT_EQ(DownloadManager::shared().removeStrayFiles(), 0);
    for (const File &file : files)
        EXPECT_EQ(QFile::exists(documents.filePath(file.name)), file.kept) << file.what;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CorruptRecordTest,
    ::testing::Values(CorruptCase{"EpisodesNotJson", "episodes", QStringLiteral("[{\"episodeURL\": \"/x")},
                      CorruptCase{"EpisodesNotAList", "episodes", QStringLiteral("{\"episodeURL\": \"/x\"}")},
                      CorruptCase{"AnEpisodeNotARecord", "episodes", QStringLiteral("[42]")},
                      CorruptCase{"AnEpisodeFieldOfTheWrongKind", "episodes",
                                  QStringLiteral("[{\"episodeURL\": {\"path\": \"/x\"}}]")},
                      CorruptCase{"ATitleIdThatIsNoNumber", "movieId", QStringLiteral("two")},
                      CorruptCase{"AFlagThatIsNoNumber", "IsSeries", QStringLiteral("yes")}),
    [](const auto &info) { return std::string(info.param.name); });

// A season without episodes is damage (see UnreadableSeasonTest); a film never has any.
TEST_F(StrayFilesTest, AFilmWithoutEpisodesOrWithAnEmptyListIsReadWhole)
{
    // Stored by an older version, before the list was kept (no value at all), or an empty one.
    for (const QVariant &episodes : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("[]"))}) {
        DownloadedMovie film;
        film.movieId = 2;
        film.movieURL = fileUrl(put("film video", downloadName(".mp4"), true));
        film.moviePosterURL = fileUrl(put("film poster", downloadName(".png"), true));
        ASSERT_TRUE(store.store().add(film));
        QVariantList row = DownloadedMovie::table().values(film);
        row[DownloadedMovie::table().info().columnIndex(QStringLiteral("episodes"))] = episodes;
        ASSERT_TRUE(store.store().updateRow(DownloadedMovie::table().info(), film.storeId, row));
    }
    put("a stray video", downloadName(".mp4"), false);

    EXPECT_EQ(DownloadManager::shared().removeStrayFiles(), 1);
    for (const File &file : files)
        EXPECT_EQ(QFile::exists(documents.filePath(file.name)), file.kept) << file.what;
}

TEST_F(StrayFilesTest, FieldsOfAFolderWhosePathHoldsHashAndQuestionMarkKeepTheirFiles)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("a#b?c=%41/Documents"));
    download::setDocumentsFolder(folder);
    ASSERT_EQ(download::documentsFolder(), folder);
    const auto make = [&](const QString &name) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    };
    DownloadedMovie film; // a file address, percent-encoded
    film.movieId = 1;
    film.movieURL = download::fileUrlText(QUrl::fromLocalFile(make(downloadName(".mp4"))));
    ASSERT_TRUE(store.store().add(film));
    DownloadedMovie season; // bare paths, as a season keeps them
    season.movieId = 2;
    season.IsSeries = true;
    season.moviePosterURL = make(downloadName(".png"));
    DownloadedEpoisode episode;
    episode.episodeURL = make(downloadName(".mp4"));
    season.episodes.push_back(episode);
    ASSERT_TRUE(store.store().add(season));
    const QString stray = make(downloadName(".srt"));

    EXPECT_EQ(download::localPathOfField(episode.episodeURL), *episode.episodeURL);
    EXPECT_EQ(download::fileNameOfField(episode.episodeURL), QFileInfo(*episode.episodeURL).fileName());
    EXPECT_EQ(DownloadManager::shared().removeStrayFiles(), 1);
    EXPECT_FALSE(QFile::exists(stray));
    for (const auto &field : {film.movieURL, season.moviePosterURL, episode.episodeURL})
        EXPECT_TRUE(QFile::exists(*download::localPathOfField(field))) << field->toStdString();
}

} // namespace
} // namespace lumo::test

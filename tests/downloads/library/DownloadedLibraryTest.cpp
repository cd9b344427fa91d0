/*
 * Checks that the shared Downloaded library deletes stored films, seasons and episodes together
 * with their files in the documents folder, and that a reload rebases stored addresses into the
 * current documents folder. The fixture's helpers write one-byte files into the documents folder
 * and add matching records to the store. Each test then calls the library and compares
 * documentFiles() and records() with what should remain. Films store file URL text, while episodes
 * and season posters store bare paths, so both forms pass through the library's path handling.
 */
#include "downloads/library/Downloaded.h"
#include "downloads/support/DownloadFixture.h"

namespace lumo::test {
namespace {

class DownloadedLibraryTest : public DownloadFixture {
protected:
    /// Writes a file named `name` into the documents folder; its file URL text.
    QString file(const QString &name, const QByteArray &bytes = "x")
    {
        QFile out(QDir(documents.path()).filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Returns the written file's URL text, the form a film's fields hold; the bare path comes
        // from path() instead.
        return download::fileUrlText(QUrl::fromLocalFile(out.fileName()));
    }
    QString path(const QString &name) const { return QDir(documents.path()).filePath(name); }

    // Writes the .mp4 and .png, plus .srt and .vtt only when subtitles is true: storedFilm("Gone",
    // "G", false) leaves just G.mp4 and G.png. Every film gets movieId 1, so tests tell records
    // apart by title or storeId.
    DownloadedMovie storedFilm(const QString &title, const QString &prefix, bool subtitles = true)
    {
        DownloadedMovie film;
        film.movieId = 1;
        film.movieTitle = title;
        film.movieURL = file(prefix + ".mp4");
        film.moviePosterURL = file(prefix + ".png");
        if (subtitles) {
            film.movieSRTURL = file(prefix + ".srt");
            film.movieVTTURL = file(prefix + ".vtt");
        }
        EXPECT_TRUE(store.store().add(film));
        return film;
    }

    DownloadedEpoisode episode(const QString &season, const QString &title, const QString &prefix)
    {
        DownloadedEpoisode e;
        e.seasonTitle = season;
        e.episodeTitle = title;
        e.episodeURL = path(prefix + ".mp4"); // bare path, as the engine stores it
        file(prefix + ".mp4");
        e.episodeSRTURL = path(prefix + ".srt");
        file(prefix + ".srt");
        return e;
    }

    // The seasonId is derived from the id, so id 5 gives 50. Prefix "S" with 3 episodes writes
    // S.png and S1 to S3 as .mp4 and .srt. With poster false, no .png is written and
    // moviePosterURL stays unset.
    DownloadedMovie storedSeason(qint64 id, const QString &series, const QString &prefix, int episodes,
                                 bool poster = true)
    {
        DownloadedMovie season;
        season.movieId = id;
        season.movieTitle = series;
        season.IsSeries = true;
        season.seasonId = id * 10;
        season.seasonTitle = QStringLiteral("Season 1");
        if (poster) {
            file(prefix + ".png");
            season.moviePosterURL = path(prefix + ".png");
        }
        for (int i = 1; i <= episodes; ++i)
            season.episodes.push_back(episode("Season 1", QStringLiteral("Episode %1").arg(i), prefix + QString::number(i)));
        EXPECT_TRUE(store.store().add(season));
        return season;
    }

    Downloaded &library() { return Downloaded::shared(); }
};

TEST_F(DownloadedLibraryTest, DeletingAFilmRemovesItsFilesAndRecordOnly)
{
    const DownloadedMovie keep = storedFilm("Keep", "K");
    const DownloadedMovie film = storedFilm("Gone", "G", false);
    storedSeason(5, "Series", "S", 1);
    ASSERT_TRUE(library().deleteDownloadedMovie(film));
    // Only G's two files go: the kept film's four files and the season's poster and episode files
    // all remain.
    EXPECT_EQ(documentFiles(), (QStringList{"K.mp4", "K.png", "K.srt", "K.vtt", "S.png", "S1.mp4", "S1.srt"}));
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[0].movieTitle, QStringLiteral("Keep"));
    EXPECT_TRUE(records()[1].IsSeries);
}

TEST_F(DownloadedLibraryTest, DeletingASeasonFromAnOlderCopyOfTheListAlsoTakesEpisodesStoredSince)
{
    const DownloadedMovie listed = storedSeason(5, "Series", "S", 1); // as the list read it
    // Re-reads the stored record by storeId and saves it back with a second episode, so the store
    // now holds more than `listed` names.
    DownloadedMovie now = *store.store().get<DownloadedMovie>(listed.storeId);
    now.episodes.push_back(episode("Season 1", "Episode 2", "S2"));
    ASSERT_TRUE(store.store().save(now));
    // The delete is given the older one-episode copy, yet S2's files must go too, so the library
    // cannot rely only on the episodes the caller passes.
    ASSERT_TRUE(library().deleteDownloadedSeason(listed));
    EXPECT_EQ(documentFiles(), QStringList());
    EXPECT_TRUE(records().empty());
}

TEST_F(DownloadedLibraryTest, DeletingASeasonRemovesPosterAndEveryEpisode)
{
    const DownloadedMovie season = storedSeason(5, "Series", "S", 3);
    storedFilm("Keep", "K", false);
    ASSERT_TRUE(library().deleteDownloadedSeason(season));
    EXPECT_EQ(documentFiles(), (QStringList{"K.mp4", "K.png"}));
    ASSERT_EQ(records().size(), 1u);
}

TEST_F(DownloadedLibraryTest, DeletingAnEpisodeTouchesOnlyItsOwnSeries)
{
    // Two series whose seasons and episodes carry the same names.
    const DownloadedMovie a = storedSeason(1, "A", "A", 2);
    // Both series hold "Season 1" with "Episode 1" and "Episode 2"; only the file prefixes and ids
    // differ.
    const DownloadedMovie b = storedSeason(2, "B", "B", 2);
    ASSERT_TRUE(library().deleteEpisode(a, a.episodes[0]));
    auto stored = records();
    ASSERT_EQ(stored.size(), 2u);
    ASSERT_EQ(stored[0].episodes.size(), 1u);
    EXPECT_EQ(stored[0].episodes[0].episodeTitle, QStringLiteral("Episode 2"));
    EXPECT_EQ(stored[1].episodes.size(), 2u);
    EXPECT_FALSE(QFile::exists(path("A1.mp4")));
    EXPECT_FALSE(QFile::exists(path("A1.srt")));
    EXPECT_TRUE(QFile::exists(path("B1.mp4")));
    EXPECT_TRUE(QFile::exists(path("A.png")));

    // The last episode takes the season's record and poster with it.
    ASSERT_TRUE(library().deleteEpisode(stored[0], stored[0].episodes[0]));
    stored = records();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].movieTitle, QStringLiteral("B"));
    EXPECT_EQ(documentFiles(), (QStringList{"B.png", "B1.mp4", "B1.srt", "B2.mp4", "B2.srt"}));
}

TEST_F(DownloadedLibraryTest, LastEpisodeOfASeasonWithoutPosterRemovesTheRecord)
{
    // With poster false, removing the only episode must still drop the record, with no poster file
    // to delete.
    const DownloadedMovie season = storedSeason(1, "A", "A", 1, false);
    ASSERT_TRUE(library().deleteEpisode(season, season.episodes[0]));
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(documentFiles(), QStringList());
}

TEST_F(DownloadedLibraryTest, AnEpisodeNotInTheSeasonChangesNothing)
{
    const DownloadedMovie a = storedSeason(1, "A", "A", 1);
    // No season "Season 9" exists in `a`, so deleteEpisode returns false and touches neither
    // record nor files.
    DownloadedEpoisode stranger;
    stranger.seasonTitle = QStringLiteral("Season 9");
    stranger.episodeTitle = QStringLiteral("Episode 1");
    EXPECT_FALSE(library().deleteEpisode(a, stranger));
    EXPECT_EQ(records().at(0).episodes.size(), 1u);
    EXPECT_TRUE(QFile::exists(path("A1.mp4")));
}

TEST_F(DownloadedLibraryTest, AFileAlreadyGoneDoesNotStopTheDelete)
{
    const DownloadedMovie film = storedFilm("Film", "F");
    // The video is removed by hand first; its absence must not stop the record and the other files
    // from going.
    QFile::remove(path("F.mp4"));
    ASSERT_TRUE(library().deleteDownloadedMovie(film));
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(documentFiles(), QStringList());
}

TEST_F(DownloadedLibraryTest, ReloadRebasesAddressesIntoTheCurrentFolderOnce)
{
    storedFilm("Film", "F");
    storedSeason(2, "Series", "S", 1);
    DownloadedMovie lost;
    lost.movieTitle = QStringLiteral("Lost");
    // This path names no existing file, so the reload keeps it unchanged (checked below).
    lost.movieURL = QStringLiteral("file:///old/place/L.mp4");
    ASSERT_TRUE(store.store().add(lost));
    // The documents folder moved: the same files now live in a new one.
    QTemporaryDir moved;
    // Every file moves into the new folder under the same name, so only the folder part of each
    // address becomes stale.
    for (const QString &name : documentFiles())
        ASSERT_TRUE(QFile::rename(path(name), QDir(moved.path()).filePath(name)));
    download::setDocumentsFolder(moved.path());

    library().reloadDownloadedMovies();
    const auto &list = library().arrayOfDownloadedMovies;
    ASSERT_EQ(list.size(), 3u);
    const QString newFilm = download::fileUrlText(QUrl::fromLocalFile(QDir(moved.path()).filePath("F.mp4")));
    EXPECT_EQ(list[0].movieURL, newFilm);
    EXPECT_TRUE(list[0].moviePosterURL->startsWith("file:///"));
    EXPECT_TRUE(list[1].moviePosterURL->startsWith("file:///")); // the bare path became a file URL
    EXPECT_EQ(download::localPathOfField(list[1].episodes[0].episodeURL),
              QDir(moved.path()).filePath("S1.mp4"));
    EXPECT_EQ(list[2].movieURL, QStringLiteral("file:///old/place/L.mp4")); // file gone: kept as it was

    // The second reload must leave every column as the first one wrote it, so rebasing already
    // rebased addresses changes nothing.
    const auto before = records();
    library().reloadDownloadedMovies();
    const auto after = records();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(DownloadedMovie::table().values(before[i]), DownloadedMovie::table().values(after[i]));
}

TEST_F(DownloadedLibraryTest, UnreadableFolderKeepsAddressesAndStillLists)
{
    const DownloadedMovie film = storedFilm("Film", "F");
    // The documents folder is pointed at a place that cannot be read; the reload must still list
    // the record with its stored address.
    download::setDocumentsFolder(QStringLiteral("/proc/1/root/forbidden"));
    library().reloadDownloadedMovies();
    ASSERT_EQ(library().arrayOfDownloadedMovies.size(), 1u);
    EXPECT_EQ(library().arrayOfDownloadedMovies[0].movieURL, film.movieURL);
}

} // namespace
} // namespace lumo::test

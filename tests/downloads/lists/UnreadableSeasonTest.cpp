// A stored season whose episodes cannot all be read (its text cut short, a field of the wrong
// kind) is never written back by what the viewer does next: a new episode of it, deleting one of
// its episodes, the finished page re-reading the library. The record stays as it was stored, and
// the next launch's sweep keeps every file it named.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "downloads/library/Downloaded.h"
#include "downloads/lists/DownloadedCell.h"
#include "platform/db/ObjectStore.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

namespace lumo::test {
namespace {

constexpr int kFinishedPage = 2;
constexpr qint64 kSeries = 3;
constexpr qint64 kSeason = 4;

/// How the season's text is damaged, and what the viewer does next.
enum class Action { downloadAnotherEpisode, deleteAnEpisode, reopenTheFinishedPage };

struct DamageCase {
    const char *name;
    Action action;
    /// The episodes text cut short (none of it reads), else one field of the second episode of
    /// the wrong kind (the first episode reads whole).
    bool cutShort;
    /// The poster named in the folder of an older install (the library's re-read would point it here).
    bool posterInAnOlderFolder;
};

class UnreadableSeasonTest : public DownloadsScreenFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    /// A new file of the documents folder named as downloads name theirs; its path.
    QString put(const QString &extension)
    {
        QFile file(documents.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + extension));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stored");
        viewerFiles << file.fileName();
        return file.fileName();
    }
    /// Stores a season of two episodes, each with its video and subtitles, then damages its text.
    void storeDamagedSeason(const DamageCase &c)
    {
        DownloadedMovie season;
        season.movieId = kSeries;
        season.movieTitle = QStringLiteral("Show");
        season.IsSeries = true;
        season.seasonId = kSeason;
        season.seasonTitle = QStringLiteral("Season 1");
        const QString poster = put(QStringLiteral(".png"));
        season.moviePosterURL = c.posterInAnOlderFolder ? "/old/install/Documents/" + QFileInfo(poster).fileName() : poster;
        for (int e = 1; e <= 2; ++e) {
            DownloadedEpoisode episode;
            episode.seasonTitle = season.seasonTitle;
            episode.episodeTitle = QStringLiteral("Episode %1").arg(e);
            episode.episodeURL = put(QStringLiteral(".mp4"));
            episode.episodeSRTURL = put(QStringLiteral(".srt"));
            season.episodes.push_back(episode);
        }
        ASSERT_TRUE(store.store().add(season));
        const db::TableInfo &table = DownloadedMovie::table().info();
        QVariantList row = DownloadedMovie::table().values(season);
        const int column = table.columnIndex(QStringLiteral("episodes"));
        QString text = row[column].toString();
        if (c.cutShort) {
            text.chop(text.size() / 3);
        } else {
            // The second episode's SubRip path, as an object: the rest of the record reads.
            const QString srt = *season.episodes[1].episodeSRTURL;
            ASSERT_TRUE(text.contains(srt));
            text.replace("\"" + srt + "\"", "{\"path\": \"" + srt + "\"}");
        }
        row[column] = text;
        ASSERT_TRUE(store.store().updateRow(table, season.storeId, row));
        ASSERT_FALSE(store.store().allWhole<DownloadedMovie>());
        damagedId = season.storeId;
        damagedRow = storedRow();
    }
    /// The damaged season's row as stored now.
    QVariantList storedRow()
    {
        const auto rows = store.store().selectRows(DownloadedMovie::table().info(), QStringLiteral("id"), damagedId);
        return rows.empty() ? QVariantList{} : rows.front().values;
    }
    /// The new episode's record: stored beside the damaged season.
    std::optional<DownloadedEpoisode> storedNewEpisode()
    {
        for (const DownloadedMovie &record : records())
            if (record.storeId != damagedId)
                for (const DownloadedEpoisode &episode : record.episodes)
                    if (episode.episodeTitle == QStringLiteral("Episode 3"))
                        return episode;
        return std::nullopt;
    }

    QStringList viewerFiles;
    qint64 damagedId = 0;
    QVariantList damagedRow;
};

TEST_P(UnreadableSeasonTest, TheSeasonIsNeverWrittenBackAndItsFilesSurviveTheNextLaunch)
{
    const DamageCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(storeDamagedSeason(c));
    show(kFinishedPage);

    QByteArray newVideo;
    switch (c.action) {
    case Action::downloadAnotherEpisode: {
        newVideo = randomBytes(64 * 1024, 71);
        server.serve("/video.mp4", {.bytes = newVideo});
        server.serve("/poster.png", {.bytes = "PNG poster"});
        const EpisodeDownloadRequest request{kSeries, QStringLiteral("Show"), server.url("/poster.png").toString(),
                                             kSeason, QStringLiteral("Season 1"), QStringLiteral("Episode 3"),
                                             {server.url("/video.mp4").toString(), QString(), QString()}};
        ASSERT_TRUE(downloadEpisode(request).started);
        ASSERT_TRUE(waitUntil([] { return DownloadManager::shared().arrayOfDownloadItems.empty(); }));
        show(kFinishedPage);
        break;
    }
    case Action::deleteAnEpisode: {
        const auto list = rows<DownloadedCell>(kFinishedPage);
        ASSERT_EQ(list.size(), 1);
        ASSERT_EQ(list.front()->episodeViews().size(), 2);
        QTest::mouseClick(list.front()->episodeViews().front()->deleteButton(), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(confirm(QStringLiteral("Delete")));
        break;
    }
    case Action::reopenTheFinishedPage:
        show(0);
        show(kFinishedPage);
        break;
    }

    EXPECT_EQ(storedRow(), damagedRow);
    if (c.action == Action::downloadAnotherEpisode) {
        const std::optional<DownloadedEpoisode> added = storedNewEpisode();
        ASSERT_TRUE(added);
        EXPECT_EQ(contentsOf(added->episodeURL), newVideo);
        EXPECT_EQ(rows<DownloadedCell>(kFinishedPage).size(), 2);
    }

    // The next launch: its sweep and the library's first read.
    DownloadManager::shared().removeStrayFiles();
    Downloaded::shared().reloadDownloadedMovies();
    EXPECT_EQ(storedRow(), damagedRow);
    for (const QString &file : viewerFiles)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    if (c.action == Action::downloadAnotherEpisode) {
        const std::optional<DownloadedEpoisode> added = storedNewEpisode();
        ASSERT_TRUE(added);
        EXPECT_EQ(contentsOf(added->episodeURL), newVideo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, UnreadableSeasonTest,
    ::testing::Values(DamageCase{"CutShortThenAnotherEpisode", Action::downloadAnotherEpisode, true, false},
                      DamageCase{"FieldOfTheWrongKindThenAnotherEpisode", Action::downloadAnotherEpisode, false, false},
                      DamageCase{"FieldOfTheWrongKindThenAnEpisodeDeleted", Action::deleteAnEpisode, false, false},
                      DamageCase{"CutShortThenTheFinishedPageAgain", Action::reopenTheFinishedPage, true, true},
                      DamageCase{"FieldOfTheWrongKindThenTheFinishedPageAgain", Action::reopenTheFinishedPage, false,
                                 true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo::test

// A stored season whose episodes cannot all be read (its text cut short, a field of the wrong
// kind, an episode that names no video, or no episode at all: the application deletes a season
// with its last episode) is never written back by what the viewer does next: a new episode of it,
// deleting one of its episodes, the finished page re-reading the library. The record stays as it
// was stored, and the next launch's sweep keeps every file it named.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "downloads/library/Downloaded.h"
#include "downloads/lists/DownloadedCell.h"
#include "platform/db/ObjectStore.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUuid>

namespace lumo::test {
namespace {

constexpr int kFinishedPage = 2;
constexpr qint64 kSeries = 3;
constexpr qint64 kSeason = 4;

/// How the season's episode list is damaged.
enum class Damage {
    cutShort,                 // none of the text reads
    fieldOfTheWrongKind,      // the second episode's SubRip path as an object: the first reads whole
    emptyText,                // no episode
    null,                     // no episode, as a row older than the list would hold it
    emptyList,                // no episode
    entryThatNamesNothing,    // `[{}]`: an episode record with no field at all
    entriesThatAreNoRecords,  // `[1, "x"]`
    secondEntryNamesNothing,  // the first episode reads whole, the second is `{}`
};

/// What the viewer does next.
enum class Action { downloadAnotherEpisode, deleteAnEpisode, reopenTheFinishedPage };

using DamageCase = std::tuple<Damage, Action>;

const char *nameOf(Damage damage)
{
    static const char *const names[] = {"CutShort", "FieldOfTheWrongKind", "EmptyText", "Null", "EmptyList",
                                        "EntryThatNamesNothing", "EntriesThatAreNoRecords", "SecondEntryNamesNothing"};
    return names[int(damage)];
}

const char *nameOf(Action action)
{
    static const char *const names[] = {"ThenAnotherEpisode", "ThenAnEpisodeDeleted", "ThenTheFinishedPageAgain"};
    return names[int(action)];
}

void PrintTo(Damage damage, std::ostream *out) { *out << nameOf(damage); }
void PrintTo(Action action, std::ostream *out) { *out << nameOf(action); }

std::string caseName(const ::testing::TestParamInfo<DamageCase> &info)
{
    return std::string(nameOf(std::get<Damage>(info.param))) + nameOf(std::get<Action>(info.param));
}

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
    /// Stores a season of two episodes, each with its video and subtitles.
    void storeSeason()
    {
        season.movieId = kSeries;
        season.movieTitle = QStringLiteral("Show");
        season.IsSeries = true;
        season.seasonId = kSeason;
        season.seasonTitle = QStringLiteral("Season 1");
        season.moviePosterURL = put(QStringLiteral(".png"));
        for (int e = 1; e <= 2; ++e) {
            DownloadedEpoisode episode;
            episode.seasonTitle = season.seasonTitle;
            episode.episodeTitle = QStringLiteral("Episode %1").arg(e);
            episode.episodeURL = put(QStringLiteral(".mp4"));
            episode.episodeSRTURL = put(QStringLiteral(".srt"));
            season.episodes.push_back(episode);
        }
        ASSERT_TRUE(store.store().add(season));
    }
    /// Damages the stored season's episode list; for the library's re-read, its poster also names
    /// the folder of an older install (the re-read would point it here, and so write the record).
    void damage(Damage how, bool posterInAnOlderFolder)
    {
        const db::TableInfo &table = DownloadedMovie::table().info();
        DownloadedMovie moved = season;
        if (posterInAnOlderFolder)
            moved.moviePosterURL = "/old/install/Documents/" + QFileInfo(*season.moviePosterURL).fileName();
        QVariantList row = DownloadedMovie::table().values(moved);
        const int column = table.columnIndex(QStringLiteral("episodes"));
        QString text = row[column].toString();
        switch (how) {
        case Damage::cutShort:
            text.chop(text.size() / 3);
            break;
        case Damage::fieldOfTheWrongKind: {
            const QString srt = *season.episodes[1].episodeSRTURL;
            ASSERT_TRUE(text.contains(srt));
            text.replace("\"" + srt + "\"", "{\"path\": \"" + srt + "\"}");
            break;
        }
        case Damage::emptyText:
            text = QStringLiteral("");
            break;
        case Damage::null:
            break;
        case Damage::emptyList:
            text = QStringLiteral("[]");
            break;
        case Damage::entryThatNamesNothing:
            text = QStringLiteral("[{}]");
            break;
        case Damage::entriesThatAreNoRecords:
            text = QStringLiteral("[1, \"x\"]");
            break;
        case Damage::secondEntryNamesNothing: {
            QJsonArray list = QJsonDocument::fromJson(text.toUtf8()).array();
            ASSERT_EQ(list.size(), 2);
            list[1] = QJsonObject();
            text = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
            break;
        }
        }
        row[column] = how == Damage::null ? QVariant() : QVariant(text);
        ASSERT_TRUE(store.store().updateRow(table, season.storeId, row));
        damagedRow = storedRow();
        ASSERT_FALSE(damagedRow.isEmpty());
    }
    /// The damaged season's row as stored now.
    QVariantList storedRow()
    {
        const auto rows = store.store().selectRows(DownloadedMovie::table().info(), QStringLiteral("id"), season.storeId);
        return rows.empty() ? QVariantList{} : rows.front().values;
    }
    /// The new episode's record: stored beside the damaged season.
    std::optional<DownloadedEpoisode> storedNewEpisode()
    {
        for (const DownloadedMovie &record : records())
            if (record.storeId != season.storeId)
                for (const DownloadedEpoisode &episode : record.episodes)
                    if (episode.episodeTitle == QStringLiteral("Episode 3"))
                        return episode;
        return std::nullopt;
    }

    DownloadedMovie season;
    QStringList viewerFiles;
    QVariantList damagedRow;
};

TEST_P(UnreadableSeasonTest, TheSeasonIsNeverWrittenBackAndItsFilesSurviveTheNextLaunch)
{
    const auto [how, action] = GetParam();
    ASSERT_NO_FATAL_FAILURE(storeSeason());
    show(kFinishedPage); // lists the season as it was stored
    ASSERT_NO_FATAL_FAILURE(damage(how, action == Action::reopenTheFinishedPage));
    // The page shown again lists what can be read of the season; one left without an episode line
    // is deleted from as the page listed it before.
    const std::optional<DownloadedMovie> damaged = store.store().get<DownloadedMovie>(season.storeId);
    ASSERT_TRUE(damaged);
    if (action != Action::deleteAnEpisode || !damaged->episodes.empty())
        show(kFinishedPage);

    QByteArray newVideo;
    switch (action) {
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
        ASSERT_FALSE(list.front()->episodeViews().empty());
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
    if (action == Action::downloadAnotherEpisode) {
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
    if (action == Action::downloadAnotherEpisode) {
        const std::optional<DownloadedEpoisode> added = storedNewEpisode();
        ASSERT_TRUE(added);
        EXPECT_EQ(contentsOf(added->episodeURL), newVideo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, UnreadableSeasonTest,
    ::testing::Combine(::testing::Values(Damage::cutShort, Damage::fieldOfTheWrongKind, Damage::emptyText, Damage::null,
                                         Damage::emptyList, Damage::entryThatNamesNothing,
                                         Damage::entriesThatAreNoRecords, Damage::secondEntryNamesNothing),
                       ::testing::Values(Action::downloadAnotherEpisode, Action::deleteAnEpisode,
                                         Action::reopenTheFinishedPage)),
    caseName);

} // namespace
} // namespace lumo::test

/*
 * Runs the download engine end to end against a local server whose answers can be cut, slowed,
 * failed or redirected. Each test checks what ends up in the documents folder and in the object
 * store. In the shown film runs, the video is fetched first, then poster, SRT and VTT one after
 * another, then the DownloadedMovie record is written. Episodes of one series and season join a
 * single record. Tests that depend on automatic resumes or on server-error retries drive a
 * ManualScheduler clock by hand. Cases cover pause and resume with ranges and validators,
 * failures, cancellation, quitting mid-transfer and a store that cannot be written.
 */
#include "downloads/support/DownloadFixture.h"

#include "platform/queue/ManualScheduler.h"

#include <QtCore/QFileInfo>

namespace lumo::test {
namespace {

class DownloadEngineTest : public DownloadFixture {
protected:
    /// Waits for the item to finish or fail, moving the test clock on (automatic resumes and server
    /// retries wait on it) by `step` seconds between looks.
    bool waitForEndOnClock(ManualScheduler &clock, const std::shared_ptr<DownloadItem> &item, double step = 0.5)
    {
        // The clock is advanced before each look, so pending resumes and retries get a chance to
        // fire. The wait gives up after 30 seconds.
        return waitUntil([&] {
            clock.advance(step);
            return item->state() == DownloadItemState::finished || item->state() == DownloadItemState::failed;
        }, 30000);
    }

    void serveSideFiles()
    {
        server.serve("/poster.png", {.bytes = "PNG-bytes"});
        server.serve("/sub.srt", {.bytes = "1\n00:00:01,000 --> 00:00:02,000\nHello\n"});
        server.serve("/sub.vtt", {.bytes = "WEBVTT\n\n00:01.000 --> 00:02.000\nHello\n"});
    }
    // Three megabytes of seeded bytes, large enough that pauses and cuts fall in mid-transfer.
    // Seed 2 is used later for the changed file.
    const QByteArray video = randomBytes(3 * 1024 * 1024, 1);
};

// Checks the whole successful path: all four files are stored as local file addresses, the video
// file ends in ".mp4", progress ends at exactly 1.0, and no ".part" file is left behind.
TEST_F(DownloadEngineTest, FilmStoresVideoPosterSubtitlesThenTheRecord)
{
    serveSideFiles();
    server.serve("/video.mp4", {.bytes = video});
    auto item = filmItem();
    std::vector<float> progress;
    item->completionProgress = [&](float p) { progress.push_back(p); };
    start(item);
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));

    EXPECT_TRUE(item->isDownloadingFinish);
    ASSERT_EQ(records().size(), 1u);
    const DownloadedMovie film = records().front();
    EXPECT_EQ(film.movieId, 7);
    EXPECT_EQ(film.movieTitle, QStringLiteral("Film"));
    EXPECT_FALSE(film.IsSeries);
    EXPECT_TRUE(film.movieURL->startsWith("file:///"));
    EXPECT_EQ(contentsOf(film.movieURL), video);
    EXPECT_EQ(contentsOf(film.moviePosterURL), QByteArray("PNG-bytes"));
    EXPECT_TRUE(contentsOf(film.movieSRTURL).startsWith("1\n"));
    EXPECT_TRUE(contentsOf(film.movieVTTURL).startsWith("WEBVTT"));
    EXPECT_TRUE(QFileInfo(*download::localPathOfField(film.movieURL)).fileName().endsWith(".mp4"));
    // The side files are fetched one after another, after the video.
    QStringList order;
    for (const HostileRequest &request : server.requests())
        order << request.path;
    EXPECT_EQ(order, (QStringList{"/video.mp4", "/poster.png", "/sub.srt", "/sub.vtt"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(documentFiles().filter(".part").size(), 0);
}

// Each case fails a different side file. The video and the record still complete. Only the side
// files answered with 200 get a field in the record, and no file saved in the documents folder
// contains a server error page.
TEST_F(DownloadEngineTest, SideFileErrorsAreLeftOutNotSavedAsFiles)
{
    struct Case {
        const char *name;
        int poster, srt, vtt;
    };
    for (const Case &c : {Case{"poster 404", 404, 200, 200}, Case{"srt 500", 200, 500, 200},
                          Case{"all missing", 404, 503, 404}}) {
        SCOPED_TRACE(c.name);
        store.store().removeAll<DownloadedMovie>();
        server.serve("/video.mp4", {.bytes = video});
        server.serve("/poster.png", {.bytes = "PNG", .status = c.poster});
        server.serve("/sub.srt", {.bytes = "SRT", .status = c.srt});
        server.serve("/sub.vtt", {.bytes = "VTT", .status = c.vtt});
        auto item = filmItem();
        start(item);
        ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
        ASSERT_EQ(records().size(), 1u);
        const DownloadedMovie film = records().front();
        EXPECT_EQ(contentsOf(film.movieURL), video);
        EXPECT_EQ(film.moviePosterURL.has_value(), c.poster == 200);
        EXPECT_EQ(film.movieSRTURL.has_value(), c.srt == 200);
        EXPECT_EQ(film.movieVTTURL.has_value(), c.vtt == 200);
        for (const QString &name : documentFiles()) {
            QFile file(QDir(documents.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains("<html>error")) << qPrintable(name);
        }
    }
}

// The item is built with empty subtitle addresses. Only the poster is fetched, and both subtitle
// fields stay absent.
TEST_F(DownloadEngineTest, EmptySubtitleAddressesAreSkipped)
{
    server.serve("/video.mp4", {.bytes = video});
    server.serve("/poster.png", {.bytes = "PNG"});
    auto item = std::make_shared<DownloadItem>(0, false, 3, server.url("/poster.png").toString(), QString(), QString(),
                                               server.url("/video.mp4").toString(), "Bare", std::nullopt, std::nullopt);
    start(item);
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    const DownloadedMovie film = records().at(0);
    EXPECT_TRUE(film.moviePosterURL.has_value());
    EXPECT_FALSE(film.movieSRTURL.has_value());
    EXPECT_FALSE(film.movieVTTURL.has_value());
}

// For each status: a 404 is asked once; 500 and 503 are asked four times in all. Each failure
// gives a failure text naming the status, no record, no destination file and at least one
// state-change callback. Cancelling afterwards leaves the documents folder empty.
TEST_F(DownloadEngineTest, VideoErrorAnswersFailVisiblyAndStoreNothing)
{
    serveSideFiles();
    ManualScheduler clock;
    // A client error is final; a server error is tried again a few times first.
    for (auto [status, asked] : {std::pair{404, 1}, std::pair{500, 4}, std::pair{503, 4}}) {
        SCOPED_TRACE(status);
        server.serve("/video.mp4", {.bytes = video, .status = status});
        const qsizetype before = server.requestsFor("/video.mp4").size();
        auto item = filmItem();
        QStringList states;
        item->completionStateChanged = [&] { states << item->failureText(); };
        start(item);
        ASSERT_TRUE(waitForEndOnClock(clock, item, 1.0));
        ASSERT_EQ(item->state(), DownloadItemState::failed);
        EXPECT_EQ(server.requestsFor("/video.mp4").size() - before, asked);
        EXPECT_TRUE(item->failureText().contains(QString::number(status))) << qPrintable(item->failureText());
        EXPECT_FALSE(item->isDownloadingFinish);
        EXPECT_TRUE(records().empty());
        EXPECT_FALSE(QFile::exists(item->newMovieURL->toLocalFile()));
        EXPECT_FALSE(states.isEmpty());
        item->cancel();
        EXPECT_EQ(documentFiles(), QStringList());
    }
}

// Any address or redirect target that is not served over the network ends in failure without a
// retry, and the viewer's local file is never copied into the documents folder.
TEST_F(DownloadEngineTest, AVideoAddressOrRedirectOfAnotherSchemeFailsAtOnceAndReadsNothingLocal)
{
    serveSideFiles();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString local = elsewhere.filePath(QStringLiteral("viewer.mp4"));
    {
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the viewer's own file");
    }
    const QByteArray localAddress = QUrl::fromLocalFile(local).toEncoded();
    const struct {
        const char *name;
        QByteArray address;   // the item's video address; empty: the server's, which redirects
        QByteArray location;  // where the server's video redirects to
    } cases[] = {
        {"file address", localAddress, {}},
        {"data address", "data:video/mp4;base64,AAAA", {}},
        {"libmpv's own scheme", "fdclose://3", {}},
        {"redirect to a file", {}, localAddress},
        {"redirect to data", {}, "data:video/mp4;base64,AAAA"},
    };
    ManualScheduler clock;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The server answers 302 only in the redirect cases.
        HostileFile answer{.bytes = video, .status = c.location.isEmpty() ? 200 : 302};
        answer.location = c.location;
        server.serve("/video.mp4", answer);
        const qsizetype before = server.requestsFor("/video.mp4").size();
        auto item = filmItem();
        if (!c.address.isEmpty())
            item->movieURL = QString::fromUtf8(c.address);
        start(item);
        ASSERT_TRUE(waitForEndOnClock(clock, item, 1.0));
        EXPECT_EQ(item->state(), DownloadItemState::failed);
        // A direct address of another scheme never reaches the server. A redirect costs exactly
        // the one request that produced it.
        EXPECT_EQ(server.requestsFor("/video.mp4").size() - before, c.address.isEmpty() ? 1 : 0) << "no retry";
        EXPECT_TRUE(records().empty());
        item->cancel();
        EXPECT_EQ(documentFiles(), QStringList()) << "nothing of the viewer's was copied";
    }
}

// The server cuts the connection twice after 1,000,000 bytes each time and sends ETag "abc". That
// gives three requests: the first with no Range, and the next two starting where the partial file
// ends, sent with If-Range.
TEST_F(DownloadEngineTest, ConnectionDroppedMidwayResumesFromTheCutWithTheValidator)
{
    serveSideFiles();
    server.serve("/video.mp4", {.bytes = video, .etag = "\"abc\"", .cutAfterBytes = 1000000, .cuts = 2});
    auto item = filmItem();
    start(item);
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
    const QList<HostileRequest> asked = server.requestsFor("/video.mp4");
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].range.isEmpty());
    // Each resume starts where the partial file ends: at most where the server cut (bytes still in
    // flight when a connection is torn down may never arrive), and always further than before.
    auto rangeStart = [](const QByteArray &range) {
        // Turns "bytes=N-" into N, and anything else into -1. For "bytes=999000-" (13 characters),
        // mid(6, 6) gives "999000".
        return range.startsWith("bytes=") && range.endsWith("-") ? range.mid(6, range.size() - 7).toLongLong() : -1;
    };
    const qint64 first = rangeStart(asked[1].range);
    const qint64 second = rangeStart(asked[2].range);
    EXPECT_GT(first, 0) << asked[1].range.constData();
    EXPECT_LE(first, 1000000);
    EXPECT_EQ(asked[1].ifRange, QByteArray("\"abc\""));
    EXPECT_GT(second, first) << asked[2].range.constData();
    EXPECT_LE(second, first + 1000000);
}

// After 1000 bytes every later answer breaks off. Once the automatic resumes are used up the item
// fails, with no record and no final file. A manual retry then completes by continuing from the
// kept bytes.
TEST_F(DownloadEngineTest, ConnectionThatKeepsDroppingEndsInACleanFailureAndRetryCompletes)
{
    serveSideFiles();
    ManualScheduler clock;
    server.serve("/video.mp4", {.bytes = video, .cutAfterBytes = 1000, .cuts = 100});
    auto item = filmItem();
    start(item);
    // After its first thousand bytes the link stalls: every answer breaks off before its first byte.
    ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() > 0; }));
    ASSERT_EQ(server.requestsFor("/video.mp4").size(), 1);
    // The headers go out and the connection breaks a moment later: a break before the client has
    // read the status line would make its HTTP layer resend the request on its own, and the count
    // below would depend on timing.
    server.file("/video.mp4").cutAfterBytes = 0;
    server.file("/video.mp4").chunkBytes = 1;
    server.file("/video.mp4").intervalMs = 200;
    ASSERT_TRUE(waitForEndOnClock(clock, item));
    ASSERT_EQ(item->state(), DownloadItemState::failed);
    // One first request plus one per automatic resume.
    EXPECT_EQ(server.requestsFor("/video.mp4").size(), 1 + download::BackgroundDownloadManager::kAutomaticResumes);
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(QFile::exists(item->newMovieURL->toLocalFile()));
    // The viewer retries once the server behaves: the bytes kept so far are continued.
    server.file("/video.mp4").cuts = 0;
    server.file("/video.mp4").chunkBytes = 0;
    item->retry();
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
    EXPECT_FALSE(server.requestsFor("/video.mp4").last().range.isEmpty());
}

/// Pauses the item once part of the video is on disk.
void pauseMidway(const std::shared_ptr<DownloadItem> &item, const QString &partial)
{
    // Waits until more than 300,000 bytes are on disk, so the pause happens mid-transfer, then
    // checks the item reports paused.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(partial).size() > 300000; }));
    item->pause();
    ASSERT_EQ(item->state(), DownloadItemState::paused);
}

// While paused, draining events does not grow the partial. The resume asks for exactly
// "bytes=<kept>-" and the stored video matches the original.
TEST_F(DownloadEngineTest, PauseKeepsThePartialAndResumeContinuesIt)
{
    serveSideFiles();
    server.serve("/video.mp4", {.bytes = video, .chunkBytes = 32 * 1024, .intervalMs = 5});
    auto item = filmItem();
    start(item);
    pauseMidway(item, partialOf(item));
    const qint64 kept = QFileInfo(partialOf(item)).size();
    drainEvents();
    EXPECT_EQ(QFileInfo(partialOf(item)).size(), kept);
    server.file("/video.mp4").chunkBytes = 0;
    item->resume();
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
    EXPECT_EQ(server.requestsFor("/video.mp4").last().range, "bytes=" + QByteArray::number(kept) + '-');
}

// Three ways the kept part becomes useless: the server ignores Range, the file changes, or the
// file changes and the server ignores If-Range. In each case the final content must be exactly the
// current file.
TEST_F(DownloadEngineTest, ResumeStartsOverWhenTheServerIgnoresTheRangeOrTheFileChanged)
{
    struct Case {
        const char *name;
        bool honourRange;
        bool change;
        bool honourIfRange;
    };
    // The last: a server that ignores If-Range but honours Range would send the rest of the new file.
    for (const Case &c : {Case{"range ignored", false, false, true}, Case{"file changed", true, true, true},
                          Case{"file changed, If-Range ignored", true, true, false}}) {
        SCOPED_TRACE(c.name);
        store.store().removeAll<DownloadedMovie>();
        serveSideFiles();
        server.serve("/video.mp4", {.bytes = video, .honourRange = c.honourRange, .honourIfRange = c.honourIfRange,
                                    .chunkBytes = 32 * 1024});
        auto item = filmItem();
        start(item);
        pauseMidway(item, partialOf(item));
        // The changed file uses another seed and is 4096 bytes shorter, so no mix of old and new
        // bytes can match it.
        const QByteArray expected = c.change ? randomBytes(video.size() - 4096, 2) : video;
        HostileFile &file = server.file("/video.mp4");
        file.chunkBytes = 0;
        if (c.change) {
            file.bytes = expected;
            file.etag = "\"v2\"";
        }
        item->resume();
        ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
        EXPECT_EQ(contentsOf(records().at(0).movieURL), expected);
        // The server returned part of the new file against the old validator. The engine discarded
        // it and asked for the whole file without Range.
        if (!c.honourIfRange) { // the part of the new file was refused and the whole file asked for
            EXPECT_TRUE(server.requestsFor("/video.mp4").last().range.isEmpty());
        }
    }
}

// Drops number twice the automatic-resume budget, each after about a sixth of a tenth of...
TEST_F(DownloadEngineTest, ALinkThatDropsNowAndThenKeepsGoingWhileBytesArrive)
{
    serveSideFiles();
    ManualScheduler clock;
    // Twice as many drops as the automatic resumes, each after some progress.
    const int drops = 2 * download::BackgroundDownloadManager::kAutomaticResumes;
    server.serve("/video.mp4", {.bytes = video, .cutAfterBytes = video.size() / (drops + 2), .cuts = drops});
    auto item = filmItem();
    start(item);
    ASSERT_TRUE(waitForEndOnClock(clock, item));
    ASSERT_EQ(item->state(), DownloadItemState::finished) << qPrintable(item->failureText());
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
    EXPECT_GT(server.requestsFor("/video.mp4").size(), drops);
}

// A 503 is retried while the item stays downloading. The next try comes exactly 2 s after the
// first failure and 4 s after the second, checked by stepping the clock 0.1 s short and then the
// rest.
TEST_F(DownloadEngineTest, ServerErrorsAreTriedAgainAfterGrowingPauses)
{
    serveSideFiles();
    ManualScheduler clock;
    server.serve("/video.mp4", {.bytes = video, .status = 503});
    auto item = filmItem();
    start(item);
    auto asked = [&] { return int(server.requestsFor("/video.mp4").size()); };
    // The next try comes exactly `pause` seconds after the failed answer, not earlier.
    auto expectNextTryAfter = [&](double pause) {
        ASSERT_TRUE(waitUntil([&] { return clock.pendingCount() > 0; }));
        EXPECT_EQ(item->state(), DownloadItemState::downloading);
        const int before = asked();
        clock.advance(pause - 0.1);
        drainEvents();
        EXPECT_EQ(asked(), before);
        clock.advance(0.1);
        ASSERT_TRUE(waitUntil([&] { return asked() == before + 1; }));
    };
    expectNextTryAfter(2.0);
    // Set between the second and third tries, so the third try succeeds.
    server.file("/video.mp4").status = 200; // the server is back for the third try
    expectNextTryAfter(4.0);
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
}

// A write sink that fails after 1 MiB makes the item fail with a failure text about the disk,
// leaving no record and no files. Restoring the default sink with nullptr lets a retry complete.
TEST_F(DownloadEngineTest, WriteFailureFailsCleanlyAndRetryStartsOver)
{
    serveSideFiles();
    server.serve("/video.mp4", {.bytes = video});
    // A disk that fills up after 1 MB.
    class FullDisk : public QFile {
    public:
        using QFile::QFile;
        qint64 writeData(const char *data, qint64 size) override
        {
            // Writing 32,768 bytes at position 1,040,000 reaches 1,072,768, which is over
            // 1,048,576, so -1 is returned.
            if (pos() + size > 1024 * 1024)
                return -1;
            return QFile::writeData(data, size);
        }
    };
    download::BackgroundDownloadManager::setSinkOpener([](const QString &path, bool append) {
        auto file = std::make_unique<FullDisk>(path);
        // Append continues a partial and Truncate starts over. Unbuffered sends each write
        // straight to writeData, so the limit applies as the bytes are written.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate)))
            return std::unique_ptr<QIODevice>();
        return std::unique_ptr<QIODevice>(std::move(file));
    });
    auto item = filmItem();
    start(item);
    ASSERT_TRUE(waitForState(item, DownloadItemState::failed));
    EXPECT_TRUE(item->failureText().contains("disk")) << qPrintable(item->failureText());
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(documentFiles(), QStringList());

    download::BackgroundDownloadManager::setSinkOpener(nullptr);
    item->retry();
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
}

// Resetting the registry in mid-transfer leaves the partial file and no record.
// removeLeftoverPartialFiles, as a following run would call it, then deletes that orphaned
// partial.
TEST_F(DownloadEngineTest, QuitMidTransferLeavesNoRecordAndTheNextStartClearsThePartial)
{
    server.serve("/video.mp4", {.bytes = video, .chunkBytes = 32 * 1024});
    QString partial;
    {
        auto item = filmItem();
        start(item);
        partial = partialOf(item);
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(partial).size() > 100000; }));
        // The process ends: the registry and its items go away mid-transfer.
        DownloadManager::shared().reset();
    }
    EXPECT_TRUE(QFile::exists(partial));
    // The next run's registry finds the partial of a transfer that no longer exists.
    DownloadManager::removeLeftoverPartialFiles();
    EXPECT_EQ(documentFiles(), QStringList());
    EXPECT_TRUE(records().empty());
}

// Cancelling a running item deletes its partial. Later resume, pause and task calls leave it
// cancelled and send no more requests. On a finished item, cancel, pause and cancelTask leave it
// finished and keep its record.
TEST_F(DownloadEngineTest, CancelLeavesNothingAndActionsOnAnEndedTaskDoNothing)
{
    serveSideFiles();
    server.serve("/video.mp4", {.bytes = video, .chunkBytes = 32 * 1024});
    auto item = filmItem();
    start(item);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(partialOf(item)).size() > 0; }));
    item->cancel();
    EXPECT_EQ(item->state(), DownloadItemState::cancelled);
    drainEvents();
    EXPECT_EQ(documentFiles(), QStringList());
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(item->isDownloadingFinish);
    item->resume();
    item->pause();
    item->downloadTaskManager().resumeTask(0);
    item->downloadTaskManager().pauseTask(5);
    EXPECT_EQ(item->state(), DownloadItemState::cancelled);
    EXPECT_EQ(server.requestsFor("/video.mp4").size(), 1);

    server.file("/video.mp4").chunkBytes = 0;
    auto done = filmItem();
    start(done);
    ASSERT_TRUE(waitForState(done, DownloadItemState::finished));
    done->cancel();
    done->pause();
    done->downloadTaskManager().cancelTask(0);
    EXPECT_EQ(done->state(), DownloadItemState::finished);
    EXPECT_EQ(contentsOf(records().at(0).movieURL), video);
}

// Two episodes with series id 5 and season id 50 end up in one series record, in the order they
// finished. The second episode's poster replaces the season poster, and the first poster file is
// deleted.
TEST_F(DownloadEngineTest, EpisodesOfOneSeasonJoinOneRecordAndTheNewestPosterReplacesTheOld)
{
    server.serve("/e1.mp4", {.bytes = "episode one"});
    server.serve("/e2.mp4", {.bytes = "episode two"});
    server.serve("/poster.png", {.bytes = "poster one"});
    auto first = episodeItem("Series", 5, 50, "Season 1", "E1", "/e1.mp4");
    start(first);
    ASSERT_TRUE(waitForState(first, DownloadItemState::finished));
    const QString firstPoster = *download::localPathOfField(records().at(0).moviePosterURL);
    server.serve("/poster.png", {.bytes = "poster two"});
    auto second = episodeItem("Series", 5, 50, "Season 1", "E2", "/e2.mp4");
    start(second);
    ASSERT_TRUE(waitForState(second, DownloadItemState::finished));

    ASSERT_EQ(records().size(), 1u);
    const DownloadedMovie season = records().front();
    EXPECT_TRUE(season.IsSeries);
    EXPECT_EQ(season.seasonId, 50);
    ASSERT_EQ(season.episodes.size(), 2u);
    EXPECT_EQ(season.episodes[0].episodeTitle, QStringLiteral("E1"));
    EXPECT_EQ(season.episodes[1].episodeTitle, QStringLiteral("E2"));
    EXPECT_EQ(contentsOf(season.episodes[1].episodeURL), QByteArray("episode two"));
    EXPECT_FALSE(season.episodes[0].episodeURL->startsWith("file:"));
    EXPECT_EQ(contentsOf(season.moviePosterURL), QByteArray("poster two"));
    EXPECT_FALSE(QFile::exists(firstPoster));
}

// The second episode asks for a poster address the server was never told to serve, so the season
// record keeps the first poster.
TEST_F(DownloadEngineTest, AnEpisodeWithoutPosterKeepsTheSeasonPoster)
{
    server.serve("/e1.mp4", {.bytes = "episode one"});
    server.serve("/e2.mp4", {.bytes = "episode two"});
    server.serve("/poster.png", {.bytes = "poster one"});
    auto first = episodeItem("Series", 5, 50, "Season 1", "E1", "/e1.mp4");
    start(first);
    ASSERT_TRUE(waitForState(first, DownloadItemState::finished));
    auto second = episodeItem("Series", 5, 50, "Season 1", "E2", "/e2.mp4", "/missing.png");
    start(second);
    ASSERT_TRUE(waitForState(second, DownloadItemState::finished));
    EXPECT_EQ(contentsOf(records().at(0).moviePosterURL), QByteArray("poster one"));
}

// The same series title and season name but different ids (1/10 and 2/20) give two records, each
// with its own poster and video.
TEST_F(DownloadEngineTest, SameNamedSeriesKeepTheirOwnRecordsAndPosters)
{
    server.serve("/a.mp4", {.bytes = "A"});
    server.serve("/b.mp4", {.bytes = "B"});
    server.serve("/pa.png", {.bytes = "poster A"});
    server.serve("/pb.png", {.bytes = "poster B"});
    auto a = episodeItem("Twins", 1, 10, "Season 1", "Episode 1", "/a.mp4", "/pa.png");
    start(a);
    ASSERT_TRUE(waitForState(a, DownloadItemState::finished));
    auto b = episodeItem("Twins", 2, 20, "Season 1", "Episode 1", "/b.mp4", "/pb.png");
    start(b);
    ASSERT_TRUE(waitForState(b, DownloadItemState::finished));
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(contentsOf(records()[0].moviePosterURL), QByteArray("poster A"));
    EXPECT_EQ(contentsOf(records()[1].moviePosterURL), QByteArray("poster B"));
    EXPECT_EQ(contentsOf(records()[0].episodes.at(0).episodeURL), QByteArray("A"));
}

// The store path runs through a plain file, so the store cannot open. With it installed, the item
// fails after the download and keeps the video file. After the working store is installed again,
// retry writes the record without fetching the video a second time, which is why only one video
// request is counted.
TEST_F(DownloadEngineTest, ARecordThatCannotBeStoredIsAFailureAndRetryStoresIt)
{
    serveSideFiles();
    server.serve("/video.mp4", {.bytes = video});
    // A store that cannot be written, as a broken or full database.
    QTemporaryDir elsewhere;
    QFile blocker(elsewhere.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    db::ObjectStore broken(elsewhere.filePath("blocker/objects.sqlite"));
    ASSERT_FALSE(broken.isOpen());
    db::installSharedObjectStore(&broken);
    auto item = filmItem();
    start(item);
    ASSERT_TRUE(waitForState(item, DownloadItemState::failed));
    EXPECT_FALSE(item->isDownloadingFinish);
    const QString videoPath = item->newMovieURL->toLocalFile();
    EXPECT_TRUE(QFile::exists(videoPath)); // kept for the retry

    db::installSharedObjectStore(&store.store());
    item->retry();
    ASSERT_TRUE(waitForState(item, DownloadItemState::finished));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(contentsOf(records().front().movieURL), video);
    EXPECT_TRUE(records().front().moviePosterURL.has_value());
    EXPECT_EQ(server.requestsFor("/video.mp4").size(), 1);
}

} // namespace
} // namespace lumo::test

// A download's poster and subtitles are held to the caps of every other picture and subtitle: one
// past its cap is left out with a console line, and the video still completes and is listed.
#include "downloads/support/DownloadsScreenFixture.h"

#include "downloads/actions/DownloadActions.h"
#include "downloads/lists/DownloadedCell.h"
#include "platform/net/ServiceAddress.h"
#include "support/ScriptedService.h"

namespace lumo::test {
namespace {

constexpr int kFinishedPage = 2;

/// The console's warnings while it lives.
class Warnings {
public:
    Warnings()
    {
        lines().clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                lines() << text;
        });
    }
    ~Warnings() { qInstallMessageHandler(m_previous); }
    static QStringList &lines()
    {
        static QStringList printed;
        return printed;
    }

private:
    QtMessageHandler m_previous = nullptr;
};

/// Sizes of the side files a download is served (0: the quality has none).
struct CapsCase {
    const char *name;
    bool episode;
    qint64 poster;
    qint64 srt;
    qint64 vtt;
};

class SideFileCapsTest : public DownloadsScreenFixture, public ::testing::WithParamInterface<CapsCase> {
protected:
    /// Served as `path` when `size` is not 0; the address given to the download, else none.
    QString serve(const QString &path, qint64 size, char fill)
    {
        if (size == 0)
            return {};
        service.on(path, Reply::file(QByteArray(qsizetype(size), fill), "application/octet-stream"));
        return service.url(path).toString();
    }
    static bool kept(qint64 size, qint64 cap) { return size > 0 && size <= cap; }

    ScriptedService service;
};

TEST_P(SideFileCapsTest, ASideFilePastItsCapIsLeftOutAndTheVideoCompletes)
{
    const CapsCase &c = GetParam();
    const QByteArray video = randomBytes(128 * 1024, 51);
    service.on("/video.mp4", Reply::file(video, "video/mp4"));
    const QString poster = serve("/poster.png", c.poster, 'P');
    const DownloadQuality quality{service.url("/video.mp4").toString(), serve("/sub.srt", c.srt, 'S'),
                                  serve("/sub.vtt", c.vtt, 'V')};
    Warnings warnings;
    const DownloadBanner banner = c.episode
        ? downloadEpisode({3, QStringLiteral("Show"), poster, 4, QStringLiteral("Season 1"), QStringLiteral("Episode 1"),
                           quality})
        : downloadFilm({5, QStringLiteral("Film"), poster, quality});
    ASSERT_TRUE(banner.started);
    ASSERT_TRUE(waitUntil([] { return DownloadManager::shared().arrayOfDownloadItems.empty(); }, 30000));

    const auto stored = records();
    ASSERT_EQ(stored.size(), 1u);
    const DownloadedMovie &record = stored.front();
    const DownloadedEpoisode episode = c.episode && !record.episodes.empty() ? record.episodes.front() : DownloadedEpoisode{};
    ASSERT_EQ(record.episodes.size(), c.episode ? 1u : 0u);
    EXPECT_EQ(contentsOf(c.episode ? episode.episodeURL : record.movieURL), video);
    const std::optional<QString> srt = c.episode ? episode.episodeSRTURL : record.movieSRTURL;
    const std::optional<QString> vtt = c.episode ? episode.episodeVTTURL : record.movieVTTURL;
    EXPECT_EQ(record.moviePosterURL.has_value(), kept(c.poster, net::kMaximumPictureBytes));
    EXPECT_EQ(srt.has_value(), kept(c.srt, net::kMaximumSubtitleBytes));
    EXPECT_EQ(vtt.has_value(), kept(c.vtt, net::kMaximumSubtitleBytes));
    if (vtt) {
        EXPECT_EQ(contentsOf(vtt), QByteArray(qsizetype(c.vtt), 'V'));
    }
    // Only the video and the files kept are on disk.
    const int files = 1 + int(kept(c.poster, net::kMaximumPictureBytes)) + int(kept(c.srt, net::kMaximumSubtitleBytes))
        + int(kept(c.vtt, net::kMaximumSubtitleBytes));
    EXPECT_EQ(documentFiles().size(), files) << documentFiles().join(' ').toStdString();

    // Each file left out says so on the console.
    const std::pair<const char *, bool> leftOut[] = {
        {"poster", c.poster > net::kMaximumPictureBytes},
        {"SubRip subtitle", c.srt > net::kMaximumSubtitleBytes},
        {"WebVTT subtitle", c.vtt > net::kMaximumSubtitleBytes}};
    for (const auto &[what, expected] : leftOut) {
        const QStringList said = Warnings::lines().filter(QStringLiteral("The %1 of ").arg(QString::fromLatin1(what)));
        EXPECT_EQ(said.size(), expected ? 1 : 0) << what << ": " << Warnings::lines().join('\n').toStdString();
    }

    show(kFinishedPage);
    EXPECT_EQ(rows<DownloadedCell>(kFinishedPage).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SideFileCapsTest,
    ::testing::Values(CapsCase{"FilmPosterOf17MbAndSubRipOf5Mb", false, 17 * 1024 * 1024, 5800 * 1024, 2048},
                      CapsCase{"EpisodeWebVttOneBytePastItsCap", true, 4096, 0, net::kMaximumSubtitleBytes + 1},
                      CapsCase{"FilmPosterOneBytePastItsCapSubtitlesAtTheirs", false, net::kMaximumPictureBytes + 1,
                               net::kMaximumSubtitleBytes, net::kMaximumSubtitleBytes}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo::test

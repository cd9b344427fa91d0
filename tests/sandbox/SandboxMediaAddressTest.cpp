// Media addresses of the sandbox checked on the wire with small stand-in files: one address per
// film, episode and quality over shared files, and live channels whose playlist slides on while
// the timestamps of the looped recording run on.
#include "support/sandbox/SandboxProcess.h"

#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace lumo::test;

namespace {

constexpr qint64 kTicks = 90000;
constexpr int kSegments = 4;
constexpr qint64 kRoundTicks = kSegments * 2 * kTicks;  // four 2-second segments

void writeTimestamp(unsigned char *b, int prefix, quint64 v)
{
    b[0] = uchar(prefix << 4 | ((v >> 29) & 0x0E) | 1);
    b[1] = uchar(v >> 22);
    b[2] = uchar(((v >> 14) & 0xFE) | 1);
    b[3] = uchar(v >> 7);
    b[4] = uchar(((v << 1) & 0xFE) | 1);
}

quint64 readTimestamp(const unsigned char *b)
{
    return quint64((b[0] >> 1) & 7) << 30 | quint64(b[1]) << 22 | quint64(b[2] >> 1) << 15 | quint64(b[3]) << 7
           | quint64(b[4] >> 1);
}

/// The clock reference, presentation and decoding times of a one-packet transport stream.
struct Times {
    quint64 pcr = 0, pts = 0, dts = 0;
    bool operator==(const Times &) const = default;
};

void PrintTo(const Times &t, std::ostream *os)
{
    *os << "{pcr " << t.pcr << ", pts " << t.pts << ", dts " << t.dts << "}";
}

// One 188-byte packet: an adaptation field with a clock reference, then the start of a video
// PES packet with both timestamps.
QByteArray videoPacket(const Times &t)
{
    QByteArray packet(188, char(0xFF));
    auto *p = reinterpret_cast<unsigned char *>(packet.data());
    const unsigned char head[] = {0x47, 0x41, 0x00, 0x30, 7, 0x10};
    std::copy(std::begin(head), std::end(head), p);
    p[6] = uchar(t.pcr >> 25);
    p[7] = uchar(t.pcr >> 17);
    p[8] = uchar(t.pcr >> 9);
    p[9] = uchar(t.pcr >> 1);
    p[10] = uchar((t.pcr & 1) << 7 | 0x7E);
    p[11] = 0;
    unsigned char *pes = p + 12;
    const unsigned char pesHead[] = {0, 0, 1, 0xE0, 0, 0, 0x80, 0xC0, 10};
    std::copy(std::begin(pesHead), std::end(pesHead), pes);
    writeTimestamp(pes + 9, 3, t.pts);
    writeTimestamp(pes + 14, 1, t.dts);
    return packet;
}

Times timesOf(const QByteArray &packet)
{
    const auto *p = reinterpret_cast<const unsigned char *>(packet.constData());
    const quint64 pcr = quint64(p[6]) << 25 | quint64(p[7]) << 17 | quint64(p[8]) << 9 | quint64(p[9]) << 1 | (p[10] >> 7);
    return {pcr, readTimestamp(p + 12 + 9), readTimestamp(p + 12 + 14)};
}

Times segmentTimes(int k)
{
    const quint64 pts = 126000 + quint64(k) * 2 * kTicks;
    return {pts - 9000, pts, pts - 3000};
}

class SandboxMediaAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stand-in files, each quality's bytes told apart.
        const QString media = sandbox.mediaDir();
        for (const char *folder : {"video", "subtitles", "live"})
            ASSERT_TRUE(QDir().mkpath(media + "/" + folder));
        for (const char *quality : {"240p", "360p", "480p"}) {
            QByteArray bytes;
            for (int k = 0; k < 2000; ++k)
                bytes += quality + QByteArray::number(k) + ' ';
            write(media + "/video/video-" + quality + ".mp4", bytes);
        }
        write(media + "/subtitles/subtitles.srt", "1\n00:00:00,000 --> 00:00:00,900\nHello\n\n");
        write(media + "/subtitles/subtitles.vtt", "WEBVTT\n\n00:00:00.000 --> 00:00:00.900\nHello\n\n");
        QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
                              "#EXT-X-PLAYLIST-TYPE:VOD\n";
        for (int k = 0; k < kSegments; ++k) {
            const QByteArray name = "segment-00" + QByteArray::number(k) + ".ts";
            playlist += "#EXTINF:2.000000,\n" + name + "\n";
            write(media + "/live/" + name, videoPacket(segmentTimes(k)));
        }
        write(media + "/live/stream.m3u8", playlist + "#EXT-X-ENDLIST\n");
        ASSERT_TRUE(sandbox.start()) << sandbox.output().toStdString();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QByteArray fileBytes(const QString &relative) const
    {
        QFile file(sandbox.mediaDir() + "/" + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString api(const QString &pathAndQuery) const { return sandbox.base() + "new_system/api/v1/" + pathAndQuery; }

    /// The live playlist's media sequence and segment names.
    struct LiveList {
        qint64 sequence = -1;
        QStringList segments;
        QString text;
    };
    LiveList live(const QString &address) const
    {
        const HttpReply reply = httpGet(address, false);
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.header("Content-Type").startsWith("application/vnd.apple.mpegurl"));
        LiveList list;
        list.text = QString::fromUtf8(reply.body);
        for (const QString &line : list.text.split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("#EXT-X-MEDIA-SEQUENCE:"))
                list.sequence = line.mid(22).toLongLong();
            else if (!line.startsWith('#'))
                list.segments << line;
        }
        return list;
    }

    SandboxProcess sandbox;
};

TEST_F(SandboxMediaAddressTest, EveryFilmEpisodeAndQualityHasAnAddressOfItsOwn)
{
    struct Title {
        const char *what;
        QString query;
        QString key;  // what the addresses must hold
    };
    const Title titles[] = {
        {"film", "id=23&season=&key=", "t23"},
        {"another film", "id=24&season=&key=", "t24"},
        {"episode", "id=61&season=&key=t61s1e2", "t61s1e2"},
        {"next episode", "id=61&season=&key=t61s1e3", "t61s1e3"},
    };
    QSet<QString> videos, subtitles;
    for (const Title &title : titles) {
        SCOPED_TRACE(title.what);
        const HttpReply reply = httpGet(api("getSingle?" + title.query));
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        const QJsonArray qualities = reply.json().object().value("data").toArray();
        ASSERT_EQ(qualities.size(), 3);
        for (const QJsonValue &v : qualities) {
            const QJsonObject quality = v.toObject();
            const QString type = quality.value("type").toString();
            const QString url = quality.value("url").toString();
            SCOPED_TRACE(url.toStdString());
            EXPECT_TRUE(url.contains(title.key)) << "the season page finds an episode's file by its key";
            videos << url;
            subtitles << quality.value("srt").toString() << quality.value("webvtt").toString();
            // The address is the title's own; the bytes are the shared file of its quality.
            const HttpReply video = httpGet(url, false);
            EXPECT_EQ(video.status, 200);
            EXPECT_EQ(video.header("Content-Type"), "video/mp4");
            EXPECT_EQ(video.body, fileBytes("video/video-" + type + ".mp4"));
            EXPECT_EQ(httpGet(quality.value("webvtt").toString(), false).body, fileBytes("subtitles/subtitles.vtt"));
        }
    }
    EXPECT_EQ(videos.size(), 12);
    EXPECT_EQ(subtitles.size(), 8);  // one SubRip and one WebVTT address per film or episode

    // Ranges are cut out of the shared file, as downloads resume and players seek.
    HttpRequest range;
    range.url = sandbox.base() + "media/video/t61s1e3-360p.mp4";
    range.basicAuth = false;
    range.headers.append({QByteArray("Range"), QByteArray("bytes=1000-1099")});
    const HttpReply part = http(range);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, fileBytes("video/video-360p.mp4").mid(1000, 100));

    // Trailers too have their own address.
    const QString trailer = httpGet(api("getMovie?id=23")).json().object().value("trailer").toString();
    EXPECT_TRUE(trailer.endsWith("/media/video/t23-trailer.mp4")) << trailer.toStdString();
    EXPECT_EQ(httpGet(trailer, false).body, fileBytes("video/video-480p.mp4"));

    // Addresses of nothing in the catalogue are not found.
    for (const char *missing : {"video/t999999-480p.mp4", "video/t61s9e9-480p.mp4", "video/t23-720p.mp4",
                                "video/t23s1e1-480p.mp4", "subtitles/t999999.srt"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(httpGet(sandbox.base() + "media/" + missing, false).status, 404);
    }
    // The shared files keep their own addresses.
    EXPECT_EQ(httpGet(sandbox.base() + "media/video/video-240p.mp4", false).status, 200);
}

TEST_F(SandboxMediaAddressTest, LiveChannelsSlideOnAndTheirTimestampsRunOn)
{
    const QJsonArray groups = httpGet(api("tvList")).json().array();
    ASSERT_FALSE(groups.isEmpty());
    QStringList links;
    for (const QJsonValue &g : groups)
        for (const QJsonValue &c : g.toObject().value("channels").toArray())
            links << c.toObject().value("channelLink").toString();
    ASSERT_GE(links.size(), 2);
    EXPECT_EQ(QSet<QString>(links.begin(), links.end()).size(), links.size()) << "each channel has its own stream";
    const QString link = links.first();
    static const QRegularExpression channelLink(QStringLiteral("/media/live/(channel-\\d+)\\.m3u8$"));
    const auto match = channelLink.match(link);
    ASSERT_TRUE(match.hasMatch()) << link.toStdString();
    const QString channel = match.captured(1);

    const LiveList first = live(link);
    EXPECT_FALSE(first.text.contains("#EXT-X-ENDLIST")) << "a live playlist never ends";
    EXPECT_FALSE(first.text.contains("#EXT-X-PLAYLIST-TYPE"));
    ASSERT_EQ(first.segments.size(), 6);
    for (int k = 0; k < first.segments.size(); ++k)
        EXPECT_EQ(first.segments.at(k), QStringLiteral("%1-%2.ts").arg(channel).arg(first.sequence + k));

    // The window slides on as the channel airs: a new segment every two seconds, the oldest dropped.
    LiveList later;
    ASSERT_TRUE(waitUntil([&] { return (later = live(link)).sequence > first.sequence; }, 5000));
    ASSERT_EQ(later.segments.size(), 6);
    EXPECT_EQ(later.segments.first(), QStringLiteral("%1-%2.ts").arg(channel).arg(later.sequence));

    const QString liveFolder = link.left(link.lastIndexOf('/') + 1);
    const qint64 newest = later.sequence + 5;
    const auto segment = [&](qint64 n) { return httpGet(liveFolder + QStringLiteral("%1-%2.ts").arg(channel).arg(n), false); };
    EXPECT_EQ(segment(newest + 2).status, 404) << "not on air yet";
    EXPECT_EQ(segment(newest - 200).status, 404) << "long gone";

    // Segment n replays file n % 4 with its times moved on by whole rounds, so a player never sees them jump back.
    for (const qint64 n : {newest - 4, newest}) {
        SCOPED_TRACE(n);
        const HttpReply reply = segment(n);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.header("Content-Type"), "video/mp2t");
        ASSERT_EQ(reply.body.size(), 188);
        const Times file = segmentTimes(int(n % kSegments));
        const quint64 shift = quint64(n / kSegments) * quint64(kRoundTicks);
        const quint64 mask = (quint64(1) << 33) - 1;
        EXPECT_EQ(timesOf(reply.body), (Times{(file.pcr + shift) & mask, (file.pts + shift) & mask, (file.dts + shift) & mask}));
    }
    EXPECT_EQ(httpGet(sandbox.base() + "media/live/channel-99999.m3u8", false).status, 404);
}

} // namespace

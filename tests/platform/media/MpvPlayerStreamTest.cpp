// The libmpv player on streams from scripted services, as the service's addresses play: https
// only from a server whose certificate verifies (here against an authority made for the test, in
// place of the system's), down to the segments and keys FFmpeg's HLS reader fetches by itself;
// and the streams a service legitimately serves.
#include "platform/media/MpvPlayer.h"
#include "support/Prerequisite.h"
#include "support/ScriptedService.h"
#include "support/TlsService.h"
#include "support/Wait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace lumo;
using namespace lumo::test;

namespace {

constexpr const char *kKeyHex = "000102030405060708090a0b0c0d0e0f";
constexpr const char *kIvHex = "0f0e0d0c0b0a09080706050403020100";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// `plain` encrypted as an HLS AES-128 segment is: CBC with PKCS#7 padding.
QByteArray encrypted(const QByteArray &plain)
{
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("in")));
    if (!in.open(QIODevice::WriteOnly))
        return {};
    in.write(plain);
    in.close();
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {"enc", "-aes-128-cbc", "-K", kKeyHex, "-iv", kIvHex, "-in", in.fileName(), "-out",
                                              dir.filePath(QStringLiteral("out"))});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    return readFile(dir.filePath(QStringLiteral("out")));
}

/// An HLS media list of the four sample segments: `segment` gives each segment's address from its
/// index; `live` leaves the end open; `head` goes before the segments (a key, say).
QByteArray mediaList(const std::function<QString(int)> &segment, bool live = false, const QString &head = {})
{
    QString text = QStringLiteral("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n");
    if (!live)
        text += QStringLiteral("#EXT-X-PLAYLIST-TYPE:VOD\n");
    text += head;
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("#EXTINF:2.0,\n%1\n").arg(segment(i));
    if (!live)
        text += QStringLiteral("#EXT-X-ENDLIST\n");
    return text.toUtf8();
}

class MpvPlayerStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        media = sampleMediaFolder();
        LUMO_REQUIRE_PREREQUISITE(!media.isEmpty(), kSampleMediaMissing);
        LUMO_REQUIRE_PREREQUISITE(authority.ready(), "the openssl command, which makes the test's certificates");
        trusted = std::make_unique<ScriptedService>(authority.issue(QStringLiteral("IP:127.0.0.1")));
        untrusted = std::make_unique<ScriptedService>(authority.selfSigned(QStringLiteral("IP:127.0.0.1")));
        otherName = std::make_unique<ScriptedService>(authority.issue(QStringLiteral("DNS:other.example")));
        for (ScriptedService *service : {&plain, trusted.get(), untrusted.get(), otherName.get()}) {
            ASSERT_TRUE(service->listening());
            serveMedia(*service);
        }
        player = std::make_unique<MpvPlayer>(MpvPlayer::Config{QStringLiteral("null"), authority.caFile()});
        ASSERT_TRUE(player->isValid());
    }

    /// The sample film and HLS stream on `service`: /video.mp4, /hls/stream.m3u8 and its segments,
    /// the segments encrypted (/hls/enc-N.ts) and their key (/hls/key).
    void serveMedia(ScriptedService &service)
    {
        service.on(QStringLiteral("/video.mp4"), Reply::file(readFile(media + QStringLiteral("/video/video-240p.mp4")), "video/mp4"));
        service.on(QStringLiteral("/hls/stream.m3u8"), Reply{.body = mediaList([](int i) { return segmentName(i); }),
                                                             .contentType = "application/vnd.apple.mpegurl"});
        for (int i = 0; i < 4; ++i) {
            const QByteArray segment = readFile(media + QStringLiteral("/live/") + segmentName(i));
            service.on(QStringLiteral("/hls/") + segmentName(i), Reply::file(segment, "video/mp2t"));
            service.on(QStringLiteral("/hls/enc-%1.ts").arg(i), Reply::file(encrypted(segment), "video/mp2t"));
        }
        service.on(QStringLiteral("/hls/key"), Reply{.body = QByteArray::fromHex(kKeyHex), .contentType = "application/octet-stream"});
    }
    static QString segmentName(int i) { return QStringLiteral("segment-%1.ts").arg(i, 3, 10, QLatin1Char('0')); }

    /// An HLS list served at `path` on `service`.
    static QUrl list(ScriptedService &service, const QString &path, const QByteArray &text)
    {
        service.on(path, Reply{.body = text, .contentType = "application/vnd.apple.mpegurl"});
        return service.url(path);
    }

    /// Loads `url` as the service's and waits for its first frame (true) or its failure (false).
    bool plays(const QUrl &url)
    {
        QSignalSpy failed(player.get(), &MediaPlayer::failed);
        player->load(url, {});
        waitUntil([&] { return player->framesSinceLoad() > 0 || !failed.isEmpty(); }, 30000);
        return player->framesSinceLoad() > 0 && failed.isEmpty();
    }

    QString media;
    TestAuthority authority;
    ScriptedService plain;
    std::unique_ptr<ScriptedService> trusted;
    std::unique_ptr<ScriptedService> untrusted;
    std::unique_ptr<ScriptedService> otherName;
    std::unique_ptr<MpvPlayer> player;
};

} // namespace

// A server whose certificate does not verify never gets a request: not for the film, and not for
// a segment or a key an HLS list on a trusted server names there. The player fails as it does for
// any address it cannot open and plays on afterwards.
TEST_F(MpvPlayerStreamTest, HttpsPlaysOnlyFromAServerWhoseCertificateVerifies)
{
    const QString key = QStringLiteral("#EXT-X-KEY:METHOD=AES-128,URI=\"%1\",IV=0x%2\n");
    const struct {
        const char *name;
        QUrl url;
        bool plays;
    } cases[] = {
        {"film, issued for the address", trusted->url(QStringLiteral("/video.mp4")), true},
        {"HLS, issued for the address", trusted->url(QStringLiteral("/hls/stream.m3u8")), true},
        {"HLS with its key, issued for the address",
         list(*trusted, QStringLiteral("/hls/aes.m3u8"),
              mediaList([](int i) { return QStringLiteral("enc-%1.ts").arg(i); }, false,
                        key.arg(trusted->url(QStringLiteral("/hls/key")).toString(), QLatin1String(kIvHex)))),
         true},
        {"film, self-signed", untrusted->url(QStringLiteral("/video.mp4")), false},
        {"film, issued for another name", otherName->url(QStringLiteral("/video.mp4")), false},
        {"HLS, self-signed", untrusted->url(QStringLiteral("/hls/stream.m3u8")), false},
        {"HLS whose segments lie on a self-signed server",
         list(*trusted, QStringLiteral("/hls/elsewhere.m3u8"),
              mediaList([&](int i) { return untrusted->url(QStringLiteral("/hls/") + segmentName(i)).toString(); })),
         false},
        {"HLS whose segments lie on a server certified for another name",
         list(*trusted, QStringLiteral("/hls/other-name.m3u8"),
              mediaList([&](int i) { return otherName->url(QStringLiteral("/hls/") + segmentName(i)).toString(); })),
         false},
        {"HLS whose key lies on a self-signed server",
         list(*trusted, QStringLiteral("/hls/aes-elsewhere.m3u8"),
              mediaList([](int i) { return QStringLiteral("enc-%1.ts").arg(i); }, false,
                        key.arg(untrusted->url(QStringLiteral("/hls/key")).toString(), QLatin1String(kIvHex)))),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plays(c.url), c.plays);
        drainEvents();
        EXPECT_EQ(untrusted->requestCount(), 0u) << untrusted->paths().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(otherName->requestCount(), 0u) << otherName->paths().join(QStringLiteral(", ")).toStdString();
        if (!c.plays) {
            EXPECT_FALSE(player->isLoaded());
        }
    }
    EXPECT_TRUE(plays(trusted->url(QStringLiteral("/video.mp4")))) << "the player plays on";
}

// What a service legitimately serves plays with every guard in place.
TEST_F(MpvPlayerStreamTest, TheStreamsAServiceServesPlay)
{
    // Names with a space, '#', '%' and letters beyond ASCII, as the list writes them (encoded).
    const QString odd = QStringLiteral("/films/a film #1 100% \u00fcn\u00ef.mp4");
    plain.on(odd, Reply::file(readFile(media + QStringLiteral("/video/video-240p.mp4")), "video/mp4"));
    for (int i = 0; i < 4; ++i)
        plain.on(QStringLiteral("/hls/part #%1 100% \u00fc.ts").arg(i),
                 Reply::file(readFile(media + QStringLiteral("/live/") + segmentName(i)), "video/mp2t"));
    plain.on(QStringLiteral("/moved-away"), Reply{.status = 302, .headers = {{"Location", trusted->url(QStringLiteral("/video.mp4")).toEncoded()}}});
    ScriptedService elsewhere;
    elsewhere.on(QStringLiteral("/moved"), Reply{.status = 301, .headers = {{"Location", plain.url(QStringLiteral("/video.mp4")).toEncoded()}}});
    const QString key = QStringLiteral("#EXT-X-KEY:METHOD=AES-128,URI=\"%1\",IV=0x%2\n");
    const struct {
        const char *name;
        QUrl url;
    } cases[] = {
        {"mp4 over http", plain.url(QStringLiteral("/video.mp4"))},
        {"mp4 over https", trusted->url(QStringLiteral("/video.mp4"))},
        {"redirect to another host", elsewhere.url(QStringLiteral("/moved"))},
        {"redirect to https", plain.url(QStringLiteral("/moved-away"))},
        {"HLS, relative segments", plain.url(QStringLiteral("/hls/stream.m3u8"))},
        {"HLS over https, absolute segments",
         list(*trusted, QStringLiteral("/hls/absolute.m3u8"),
              mediaList([&](int i) { return trusted->url(QStringLiteral("/hls/") + segmentName(i)).toString(); }))},
        {"HLS live", list(plain, QStringLiteral("/hls/live.m3u8"), mediaList([](int i) { return segmentName(i); }, true))},
        {"HLS live, absolute segments on another host",
         list(elsewhere, QStringLiteral("/hls/live.m3u8"),
              mediaList([&](int i) { return plain.url(QStringLiteral("/hls/") + segmentName(i)).toString(); }, true))},
        {"HLS, AES-128",
         list(plain, QStringLiteral("/hls/aes.m3u8"),
              mediaList([](int i) { return QStringLiteral("enc-%1.ts").arg(i); }, false,
                        key.arg(QStringLiteral("key"), QLatin1String(kIvHex))))},
        {"HLS master list", list(plain, QStringLiteral("/hls/master.m3u8"),
                                 "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=426x240\nstream.m3u8\n")},
        {"a name with a space, '#', '%' and beyond ASCII", plain.url(QString::fromLatin1(QUrl::toPercentEncoding(odd, "/")))},
        {"HLS segments with such names",
         list(plain, QStringLiteral("/hls/odd.m3u8"), mediaList([](int i) {
                  return QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("part #%1 100% \u00fc.ts").arg(i)));
              }))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(plays(c.url)) << c.url.toString().toStdString();
    }
}

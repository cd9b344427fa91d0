// What the player screen does with the addresses it is given: a service (here a scripted one, as a
// proxy on the way would answer) that names a quality or a subtitle of another scheme, or an
// endless subtitle, and downloads whose files lie in the documents folder or elsewhere.
#include "playback/player/CustomControlView.h"
#include "playback/player/VideoPlayerViewController.h"
#include "playback/support/PlaybackSandbox.h"

#include "core/network/ConsoleLog.h"
#include "core/network/NetworkEngine.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/net/ServiceAddress.h"
#include "playback/settings/MovieManager.h"
#include "support/EndlessService.h"
#include "support/ScriptedService.h"
#include "support/Wait.h"
#include "support/ui/ScreenTester.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using namespace lumo;
using namespace lumo::test;

namespace {

constexpr const char *kCannotPlay = "This video cannot be played.";

/// The names of files anything opened in one folder since the watch began (inotify), whoever
/// opened them: libmpv opens files on threads of its own.
class FolderOpenWatch {
public:
    explicit FolderOpenWatch(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~FolderOpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderOpenWatch(const FolderOpenWatch &) = delete;
    FolderOpenWatch &operator=(const FolderOpenWatch &) = delete;

    bool watching() const { return m_fd >= 0 && m_watch >= 0; }
    /// What was opened since the last call; the folder itself shows as ".".
    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                names << (event->len ? QFile::decodeName(event->name) : QStringLiteral("."));
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

/// Whether any socket of this machine binds UDP `port`, on whatever address (the kernel's socket
/// tables, which list every process's).
bool udpPortBound(quint16 port)
{
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const char *table : {"/proc/net/udp", "/proc/net/udp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 1 && fields.at(1).endsWith(local))
                return true;
        }
    }
    return false;
}

/// A UDP port of 127.0.0.1 that nothing binds now.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

/// The two forms a list that arrives as a stream takes: a plain m3u, and an HLS list whose
/// segment line is the entry; `%1` stands for the entry.
const struct ListForm {
    const char *name;
    const char *text;
} kListForms[] = {
    {"m3u", "#EXTM3U\n%1\n"},
    {"HLS", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n%1\n#EXT-X-ENDLIST\n"},
};

class PlayerAddressTest : public PlaybackSandbox {
protected:
    void SetUp() override
    {
        PlaybackSandbox::SetUp();
        LUMO_REQUIRE_PREREQUISITE(hasMedia(), test::kSampleMediaMissing);
        MovieManager::shared().setIsSubtitleEnabled(true);
        console::setSink([this](const QString &line) { consoleLines << line; });
    }
    void TearDown() override
    {
        screen.reset();
        console::setSink({});
        download::setDocumentsFolder({});
        PlaybackSandbox::TearDown();
    }

    /// A film whose every quality is the list `form` naming `entry`, served at /list.m3u8.
    void serveList(const ListForm &form, const QString &entry)
    {
        api.on(QStringLiteral("/list.m3u8"),
               Reply{.status = 200, .body = QString::fromLatin1(form.text).arg(entry).toUtf8(),
                     .contentType = "application/vnd.apple.mpegurl"});
        serveFilm(api.url(QStringLiteral("/list.m3u8")).toString(), QString());
    }

    /// A film whose every quality is `url` with the subtitle `srt`, as the service's media
    /// information names them, from a scripted service standing in for the API.
    void serveFilm(const QString &url, const QString &srt)
    {
        QJsonArray data;
        for (const char *quality : {"240p", "360p", "480p"})
            data.append(QJsonObject{{"url", url}, {"srt", srt}, {"webvtt", QString()}, {"type", quality}});
        const QJsonObject reply{{"code", "done"}, {"type", "movie"}, {"data", data}};
        api.on(QStringLiteral("/new_system/api/v1/getSingle"),
               Reply{.status = 200, .body = QJsonDocument(reply).toJson(QJsonDocument::Compact)});
        defaults.setValue(QStringLiteral("host"), api.baseUrl());
    }

    VideoPlayerViewController *open(PlayerListViewModel playlist,
                                    std::optional<PlayingOfflineMovieViewModel> offline = std::nullopt)
    {
        consoleLines.clear();
        screen = std::make_unique<VideoPlayerViewController>(std::move(playlist), std::move(offline));
        QWidget *view = screen->view();
        view->resize(844, 390);
        view->show();
        tester.setRoot(view);
        return screen.get();
    }
    VideoPlayerViewController *openFilm()
    {
        MovieViewModel title;
        Movie film;
        film.id = 2;
        film.title = QStringLiteral("The Silent River");
        film.isSeries = 0;
        title.movie = film;
        return open(PlayerListViewModel::film(title));
    }
    VideoPlayerViewController *openDownload(const QString &video, const QString &srt)
    {
        DownloadedMovie film;
        film.movieTitle = QStringLiteral("The Silent River");
        film.movieURL = video;
        film.movieSRTURL = srt;
        return open(PlayerListViewModel(), PlayingOfflineMovieViewModel(film));
    }
    MediaPlayer *player() const
    {
        return screen && screen->playerView() ? screen->playerView()->player() : nullptr;
    }
    bool waitForFrame() { return waitUntil([&] { return player() && player()->framesSinceLoad() > 0; }, 15000); }
    CustomControlView *controls() const { return screen->playerView()->customControlView(); }
    QString console() const { return consoleLines.join(QLatin1Char('\n')); }

    /// A folder made the documents folder, holding the sample video and subtitles as a download
    /// stores them; returns the stored addresses.
    std::pair<QString, QString> storedDownload()
    {
        download::setDocumentsFolder(documents.path());
        const QString video = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.mp4"));
        const QString srt = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000002.srt"));
        QFile::copy(sampleMediaDir() + QStringLiteral("/video/video-240p.mp4"), video);
        QFile::copy(sampleMediaDir() + QStringLiteral("/subtitles/subtitles.srt"), srt);
        return {download::fileUrlText(QUrl::fromLocalFile(video)), download::fileUrlText(QUrl::fromLocalFile(srt))};
    }

    ScriptedService api;
    QTemporaryDir documents;
    std::unique_ptr<VideoPlayerViewController> screen;
    QStringList consoleLines;
    ScreenTester tester;
};

/// Addresses no service may make the player open; the sample video as a file: address is the
/// viewer's own file, `%1` in an address stands for it.
const char *const kHostileAddresses[] = {
    "fdclose://4294967299",
    "fd://0",
    "file://%1",
    "data:video/mp4;base64,AAAAIGZ0eXBpc29t",
    "qrc:/video.mp4",
    "smb://server/share/video.mp4",
    "edl://%1,0,2",
    "av://lavfi:testsrc",
};

QString hostile(const char *pattern)
{
    const QString sample = sampleMediaDir() + QStringLiteral("/video/video-480p.mp4");
    return QString::fromLatin1(pattern).replace(QStringLiteral("%1"), sample);
}

} // namespace

// A quality address of another scheme never reaches libmpv: the viewer gets the player's own
// ending, the console says why, and the application goes on (fdclose: once closed the window
// system's connection and quit it).
TEST_F(PlayerAddressTest, AQualityOfAnotherSchemeCannotBePlayedAndNothingOpens)
{
    for (const char *pattern : kHostileAddresses) {
        SCOPED_TRACE(pattern);
        serveFilm(hostile(pattern), sandbox->base() + QStringLiteral("media/subtitles/t2.srt"));
        openFilm();
        ASSERT_TRUE(waitUntil([&] { return !screen->errorText().isEmpty(); }, 15000));
        EXPECT_EQ(screen->errorText(), QString::fromLatin1(kCannotPlay));
        EXPECT_EQ(player(), nullptr) << "no player was made for the address";
        EXPECT_TRUE(console().contains(QLatin1String("Refused the address"))) << console().toStdString();
        if (QLatin1String(pattern) == QLatin1String("fdclose://4294967299"))
            tester.screenshot(QStringLiteral("player-refused-address"));
        screen.reset();
    }
    // The same screen plays the service's web addresses.
    serveFilm(sandbox->base() + QStringLiteral("media/video/t2-240p.mp4"), QString());
    openFilm();
    EXPECT_TRUE(waitForFrame());
}

// A subtitle that is too much (an endless reply, a device read whole) or of another scheme is
// left out with a console line, and the film plays on without it.
TEST_F(PlayerAddressTest, AnEndlessOrForeignSubtitleIsLeftOutAndTheFilmPlaysOn)
{
    EndlessService endless("1\n00:00:00,000 --> 00:00:09,000\nagain and again\n\n");
    ASSERT_TRUE(endless.listening());
    const struct {
        const char *name;
        QString srt;
        const char *console;
    } cases[] = {
        {"a device", QStringLiteral("file:///dev/zero"), "Refused the address"},
        {"a descriptor", QStringLiteral("fdclose://4294967299"), "Refused the address"},
        {"data", QStringLiteral("data:text/plain,1%0A00:00:00,000 --> 00:00:09,000%0Ahi"), "Refused the address"},
        // Last: the service goes on writing on this process's own thread as long as it lives,
        // which on a busy core starves whatever would come after it.
        {"endless", endless.url(QStringLiteral("t2.srt")).toString(), "The subtitles are left out"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serveFilm(sandbox->base() + QStringLiteral("media/video/t2-240p.mp4"), c.srt);
        openFilm();
        ASSERT_TRUE(waitForFrame());
        ASSERT_TRUE(waitUntil([&] { return console().contains(QLatin1String(c.console)); }, 15000)) << console().toStdString();
        ASSERT_TRUE(waitUntil([&] { return player()->position() >= 1.0; }, 15000));
        EXPECT_TRUE(screen->playerView()->subtitles().isEmpty());
        EXPECT_TRUE(controls()->subtitleLabel->text().isEmpty());
        EXPECT_TRUE(screen->errorText().isEmpty());
        screen.reset();
    }
}

// A download plays from the documents folder with its stored subtitle; a record that names a file
// elsewhere plays nothing, and a stored subtitle past the cap is left out.
TEST_F(PlayerAddressTest, ADownloadPlaysWithItsSubtitleOnlyFromTheDocumentsFolder)
{
    const auto [video, srt] = storedDownload();
    openDownload(video, srt);
    ASSERT_TRUE(waitForFrame());
    ASSERT_TRUE(waitUntil([&] { return !controls()->subtitleLabel->text().isEmpty(); }, 15000));
    EXPECT_FALSE(screen->playerView()->subtitles().isEmpty());
    screen.reset();

    // The sample video itself lies outside the documents folder.
    openDownload(QUrl::fromLocalFile(sampleMediaDir() + QStringLiteral("/video/video-240p.mp4")).toString(), srt);
    ASSERT_TRUE(waitUntil([&] { return !screen->errorText().isEmpty(); }, 15000));
    EXPECT_EQ(screen->errorText(), QString::fromLatin1(kCannotPlay));
    EXPECT_EQ(player(), nullptr);
    EXPECT_TRUE(console().contains(QLatin1String("only files of the documents folder"))) << console().toStdString();
    screen.reset();

    // Subtitles of a stored film: one outside the folder, one past the cap.
    const QString big = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000003.srt"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray cue = "1\n00:00:00,000 --> 00:00:09,000\ntoo much\n\n";
        for (qint64 written = 0; written <= net::kMaximumSubtitleBytes; written += cue.size())
            file.write(cue);
    }
    for (const QString &subtitle : {QStringLiteral("file:///dev/zero"), download::fileUrlText(QUrl::fromLocalFile(big))}) {
        SCOPED_TRACE(subtitle.toStdString());
        openDownload(video, subtitle);
        ASSERT_TRUE(waitForFrame());
        ASSERT_TRUE(waitUntil([&] { return player()->position() >= 1.0; }, 15000));
        EXPECT_TRUE(screen->playerView()->subtitles().isEmpty());
        EXPECT_TRUE(controls()->subtitleLabel->text().isEmpty());
        EXPECT_TRUE(console().contains(QLatin1String("Refused the address"))
                    || console().contains(QLatin1String("are left out"))) << console().toStdString();
        screen.reset();
    }
}

// A download's file holds whatever the service served when it was stored. When that is a list
// naming other files or addresses, offline playback opens none of them: not the film beside it on
// the disk, not the network. The viewer gets the player's own ending, as for any file that is no
// film.
TEST_F(PlayerAddressTest, AStoredDownloadThatNamesOtherFilesOpensNoneOfThem)
{
    download::setDocumentsFolder(documents.path());
    QTemporaryDir outside;
    const QString video = outside.filePath(QStringLiteral("video.mp4"));
    const QString segment = outside.filePath(QStringLiteral("segment.ts"));
    ASSERT_TRUE(QFile::copy(sampleMediaDir() + QStringLiteral("/video/video-240p.mp4"), video));
    ASSERT_TRUE(QFile::copy(sampleMediaDir() + QStringLiteral("/live/segment-000.ts"), segment));
    QFile served(video);
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    api.on(QStringLiteral("/outside.mp4"), Reply::file(served.readAll(), "video/mp4"));
    const QString file = QUrl::fromLocalFile(video).toString();
    const struct {
        const char *name;
        QString content;
    } cases[] = {
        {"m3u naming a path", QStringLiteral("#EXTM3U\n%1\n").arg(video)},
        {"m3u naming a file address", QStringLiteral("#EXTM3U\n%1\n").arg(file)},
        {"pls", QStringLiteral("[playlist]\nFile1=%1\nNumberOfEntries=1\n").arg(video)},
        {"EDL", QStringLiteral("# mpv EDL v0\n%1\n").arg(video)},
        {"HLS with a file segment",
         QStringLiteral("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n%1\n#EXT-X-ENDLIST\n")
             .arg(QUrl::fromLocalFile(segment).toString())},
        {"m3u naming an edl address", QStringLiteral("#EXTM3U\nedl://%1,0,2\n").arg(video)},
        {"m3u naming a web address", QStringLiteral("#EXTM3U\n%1\n").arg(api.url(QStringLiteral("/outside.mp4")).toString())},
    };
    FolderOpenWatch watch(outside.path());
    ASSERT_TRUE(watch.watching());
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored = documents.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-0000000001%1.mp4").arg(++n, 2, 10, QLatin1Char('0')));
        {
            QFile out(stored);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.content.toUtf8());
        }
        openDownload(download::fileUrlText(QUrl::fromLocalFile(stored)), QString());
        ASSERT_TRUE(waitUntil([&] { return !screen->errorText().isEmpty() || (player() && player()->framesSinceLoad() > 0); },
                              15000));
        EXPECT_EQ(screen->errorText(), QString::fromLatin1(kCannotPlay));
        ASSERT_NE(player(), nullptr) << "the stored file itself is the viewer's own";
        EXPECT_EQ(player()->framesSinceLoad(), 0);
        const QStringList opened = watch.opened();
        EXPECT_TRUE(opened.isEmpty()) << "opened outside: " << opened.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(api.count(QStringLiteral("/outside.mp4")), 0);
        screen.reset();
    }
}

// A list the service serves as a film's quality may name an address that listens: rtp: and rist:
// bind UDP ports on the interfaces they name (every one for 0.0.0.0), srt: as a listener too, and
// whatever anyone sends there would play. Playing such a list binds nothing, and the viewer gets
// the player's own ending.
TEST_F(PlayerAddressTest, AListFromTheServiceThatNamesAListeningAddressBindsNoPort)
{
    const quint16 port = freeUdpPort();
    ASSERT_NE(port, 0);
    const QString at = QStringLiteral("127.0.0.1:%1").arg(port);
    const QString entries[] = {
        QStringLiteral("rtp://") + at,
        QStringLiteral("srt://") + at + QStringLiteral("?mode=listener"),
        QStringLiteral("rist://@") + at,
    };
    for (const ListForm &form : kListForms) {
        for (const QString &entry : entries) {
            SCOPED_TRACE(std::string(form.name) + " naming " + entry.toStdString());
            serveList(form, entry);
            openFilm();
            // rtp: binds the port and the next one (its control channel).
            bool bound = false;
            ASSERT_TRUE(waitUntil(
                [&] {
                    bound = bound || udpPortBound(port) || udpPortBound(port + 1);
                    return bound || !screen->errorText().isEmpty();
                },
                30000));
            EXPECT_FALSE(bound) << "a port was bound for the list's entry";
            EXPECT_EQ(screen->errorText().toStdString(), kCannotPlay);
            EXPECT_GE(api.count(QStringLiteral("/list.m3u8")), 1);
            screen.reset();
            EXPECT_FALSE(udpPortBound(port));
        }
    }
}

// An entry of a list from the service opens only when it is a web address. Not a file beside the
// film (as an address, a path or an EDL), and none of libmpv's other ways onto the network: rtsp:
// and an https proxy would connect where the list says, slice: would read another address.
// The viewer gets the player's own ending; a list naming web addresses plays.
TEST_F(PlayerAddressTest, AListFromTheServiceOpensOnlyWebAddresses)
{
    QTemporaryDir outside;
    const QString video = outside.filePath(QStringLiteral("video.mp4"));
    ASSERT_TRUE(QFile::copy(sampleMediaDir() + QStringLiteral("/video/video-240p.mp4"), video));
    QFile served(video);
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    api.on(QStringLiteral("/outside.mp4"), Reply::file(served.readAll(), "video/mp4"));
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        while (QTcpSocket *socket = listener.nextPendingConnection()) {
            ++connections;
            socket->close();
            socket->deleteLater();
        }
    });
    const QString listening = QStringLiteral("127.0.0.1:%1").arg(listener.serverPort());
    const QString entries[] = {
        QUrl::fromLocalFile(video).toString(),
        video,
        QStringLiteral("edl://%1,0,2").arg(video),
        QStringLiteral("rtsp://%1/film").arg(listening),
        QStringLiteral("httpproxy://%1/").arg(listening),
        QStringLiteral("slice://0-10000000@%1").arg(api.url(QStringLiteral("/outside.mp4")).toString()),
    };
    FolderOpenWatch watch(outside.path());
    ASSERT_TRUE(watch.watching());
    for (const ListForm &form : kListForms) {
        for (const QString &entry : entries) {
            SCOPED_TRACE(std::string(form.name) + " naming " + entry.toStdString());
            serveList(form, entry);
            openFilm();
            QStringList opened;
            ASSERT_TRUE(waitUntil(
                [&] {
                    opened += watch.opened();
                    return connections > 0 || !opened.isEmpty() || api.count(QStringLiteral("/outside.mp4")) > 0
                        || !screen->errorText().isEmpty() || (player() && player()->framesSinceLoad() > 0);
                },
                30000));
            EXPECT_EQ(screen->errorText().toStdString(), kCannotPlay);
            EXPECT_TRUE(opened.isEmpty()) << "opened outside: " << opened.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(connections, 0) << "connected where the list said";
            EXPECT_EQ(api.count(QStringLiteral("/outside.mp4")), 0);
            EXPECT_FALSE(player() && player()->framesSinceLoad() > 0);
            screen.reset();
            connections = 0;
            api.clearRequests();
        }
    }
    // The same list naming a web address, relative or whole, plays.
    for (const QString &entry : {QStringLiteral("outside.mp4"), api.url(QStringLiteral("/outside.mp4")).toString()}) {
        SCOPED_TRACE(entry.toStdString());
        serveList(kListForms[0], entry);
        openFilm();
        EXPECT_TRUE(waitForFrame());
        EXPECT_TRUE(screen->errorText().isEmpty());
        screen.reset();
    }
}

// Media addresses of their own for every film, episode, quality and live channel, served from the
// few generated files: clients key positions, downloads and cast loads by address, so two titles
// must never share one, while the disk holds each file once.
#include "Media.h"

#include "Service.h"

#include <httplib.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

#include <algorithm>
#include <cmath>

namespace sandbox {

namespace {

// Seconds the live channels have been on air when the service starts, so a full window is there at once.
constexpr qint64 kLiveHeadStartMs = 120 * 1000;
constexpr int kLiveWindow = 6;
// Segments that left the window are still served a while for players that are a little behind.
constexpr std::int64_t kLiveRetention = 30;
constexpr std::int64_t kTicksPerSecond = 90000;  // MPEG-TS clock
constexpr std::uint64_t kTimestampMask = (std::uint64_t(1) << 33) - 1;

void notFound(httplib::Response &res)
{
    writeJson(res, 404, QJsonObject{{"code", "error"}, {"message", "Not found."}});
}

// Answers the whole file and lets the server cut the requested ranges (206) out of it.
bool sendFile(httplib::Response &res, const QString &path, const char *type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    res.set_content(data.constData(), std::size_t(data.size()), type);
    return true;
}

bool titleKeyExists(Service &service, const QString &key)
{
    static const QRegularExpression shape(QStringLiteral("^t(\\d+)(s\\d+e\\d+)?$"));
    const auto match = shape.match(key);
    if (!match.hasMatch())
        return false;
    if (match.captured(2).isEmpty())
        return service.db.one("SELECT id FROM titles WHERE id = ?", {match.captured(1).toLongLong()}).has_value();
    return service.db.one("SELECT id FROM episodes WHERE key = ?", {key}).has_value();
}

std::uint64_t readTimestamp(const unsigned char *b)
{
    return (std::uint64_t(b[0] >> 1) & 7) << 30 | std::uint64_t(b[1]) << 22 | std::uint64_t(b[2] >> 1) << 15
           | std::uint64_t(b[3]) << 7 | std::uint64_t(b[4] >> 1);
}

void writeTimestamp(unsigned char *b, std::uint64_t v)
{
    b[0] = static_cast<unsigned char>((b[0] & 0xF1) | ((v >> 29) & 0x0E));
    b[1] = static_cast<unsigned char>(v >> 22);
    b[2] = static_cast<unsigned char>(((v >> 14) & 0xFE) | 1);
    b[3] = static_cast<unsigned char>(v >> 7);
    b[4] = static_cast<unsigned char>(((v << 1) & 0xFE) | 1);
}

} // namespace

void shiftTransportStream(QByteArray &ts, std::int64_t ticks)
{
    constexpr qsizetype packet = 188;
    const auto shifted = [ticks](std::uint64_t v) { return (v + std::uint64_t(ticks)) & kTimestampMask; };
    for (qsizetype at = 0; at + packet <= ts.size(); at += packet) {
        auto *p = reinterpret_cast<unsigned char *>(ts.data() + at);
        if (p[0] != 0x47)
            continue;
        const bool unitStart = p[1] & 0x40;
        const int control = (p[3] >> 4) & 3;
        int payload = 4;
        if (control & 2) {
            const int length = p[4];
            if (length >= 7 && (p[5] & 0x10)) {  // programme clock reference: 33-bit base, then 15 bits
                std::uint64_t base = std::uint64_t(p[6]) << 25 | std::uint64_t(p[7]) << 17 | std::uint64_t(p[8]) << 9
                                     | std::uint64_t(p[9]) << 1 | std::uint64_t(p[10] >> 7);
                base = shifted(base);
                p[6] = static_cast<unsigned char>(base >> 25);
                p[7] = static_cast<unsigned char>(base >> 17);
                p[8] = static_cast<unsigned char>(base >> 9);
                p[9] = static_cast<unsigned char>(base >> 1);
                p[10] = static_cast<unsigned char>((p[10] & 0x7F) | ((base & 1) << 7));
            }
            payload = 5 + length;
        }
        if (!(control & 1) || !unitStart || payload + 19 > packet)
            continue;
        unsigned char *pes = p + payload;
        const int stream = pes[3];
        const bool hasHeader = stream == 0xBD || (stream >= 0xC0 && stream <= 0xEF);
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !hasHeader)
            continue;
        const int flags = pes[7] >> 6;
        if (flags & 2)
            writeTimestamp(pes + 9, shifted(readTimestamp(pes + 9)));
        if (flags == 3)
            writeTimestamp(pes + 14, shifted(readTimestamp(pes + 14)));
    }
}

std::optional<LiveLoop> LiveLoop::read(const QString &playlistPath)
{
    QFile file(playlistPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    LiveLoop loop;
    double duration = -1;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1String("#EXTINF:"))) {
            duration = line.mid(8).section(QLatin1Char(','), 0, 0).toDouble();
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && duration > 0) {
            loop.segments.push_back({line, duration});
            loop.period += duration;
            duration = -1;
        }
    }
    if (loop.segments.empty())
        return std::nullopt;
    return loop;
}

std::int64_t LiveLoop::latestAt(double seconds) const
{
    const auto count = std::int64_t(segments.size());
    const auto cycles = std::int64_t(std::floor(seconds / period));
    double rest = seconds - double(cycles) * period;
    std::int64_t done = 0;
    for (const Segment &s : segments) {
        if (rest + 1e-9 < s.duration)
            break;
        rest -= s.duration;
        ++done;
    }
    return cycles * count + done - 1;
}

QString LiveLoop::playlist(std::int64_t latest, const QString &channelName) const
{
    const auto count = std::int64_t(segments.size());
    const std::int64_t first = std::max<std::int64_t>(0, latest - kLiveWindow + 1);
    double target = 0;
    for (const Segment &s : segments)
        target = std::max(target, s.duration);
    QString out;
    QTextStream m3u(&out);
    // No end tag and no playlist type: a player keeps reloading it as the window slides on.
    m3u << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" << int(std::ceil(target)) << "\n#EXT-X-MEDIA-SEQUENCE:"
        << first << "\n";
    for (std::int64_t n = first; n <= latest; ++n) {
        m3u << "#EXTINF:" << QString::number(segments[std::size_t(n % count)].duration, 'f', 6) << ",\n"
            << channelName << '-' << n << ".ts\n";
    }
    return out;
}

std::int64_t LiveLoop::ticksBefore(std::int64_t n) const
{
    const auto cycles = n / std::int64_t(segments.size());
    return cycles * std::llround(period * double(kTicksPerSecond));
}

void registerMedia(httplib::Server &server, Service &service)
{
    const qint64 onAir = QDateTime::currentMSecsSinceEpoch() - kLiveHeadStartMs;
    const auto liveSeconds = [onAir] { return double(QDateTime::currentMSecsSinceEpoch() - onAir) / 1000.0; };
    const auto channelExists = [&service](const std::string &id) {
        return service.db.one("SELECT id FROM channels WHERE id = ?", {std::stoll(id)}).has_value();
    };
    const auto livePlaylist = [&service] { return service.config.mediaDir + QStringLiteral("/live/stream.m3u8"); };

    // Films "video/t23-480p.mp4", episodes "video/t61s1e2-480p.mp4": the address holds the key
    // the season page looks for. Trailers are "video/t23-trailer.mp4".
    server.Get(R"(/+media/video/(t\d+(?:s\d+e\d+)?)-(240p|360p|480p|trailer)\.mp4)",
               [&service](const httplib::Request &req, httplib::Response &res) {
                   const QString quality = QString::fromStdString(req.matches[2]);
                   const QString file = quality == QLatin1String("trailer") ? QStringLiteral("480p") : quality;
                   if (!titleKeyExists(service, QString::fromStdString(req.matches[1]))
                       || !sendFile(res, service.config.mediaDir + QStringLiteral("/video/video-%1.mp4").arg(file),
                                    "video/mp4"))
                       notFound(res);
               });
    server.Get(R"(/+media/subtitles/(t\d+(?:s\d+e\d+)?)\.(srt|vtt))",
               [&service](const httplib::Request &req, httplib::Response &res) {
                   const bool srt = req.matches[2] == "srt";
                   if (!titleKeyExists(service, QString::fromStdString(req.matches[1]))
                       || !sendFile(res,
                                    service.config.mediaDir + QStringLiteral("/subtitles/subtitles.")
                                        + (srt ? QLatin1String("srt") : QLatin1String("vtt")),
                                    srt ? "application/x-subrip" : "text/vtt"))
                       notFound(res);
               });

    // Live channels: the generated stream played in a loop as a live playlist whose window slides
    // on, the timestamps running on from one round to the next.
    server.Get(R"(/+media/live/channel-(\d{1,9})\.m3u8)",
               [&service, liveSeconds, channelExists, livePlaylist](const httplib::Request &req, httplib::Response &res) {
                   const std::optional<LiveLoop> loop = LiveLoop::read(livePlaylist());
                   if (!channelExists(req.matches[1]) || !loop)
                       return notFound(res);
                   const QByteArray text =
                       loop->playlist(loop->latestAt(liveSeconds()),
                                      QStringLiteral("channel-") + QString::fromStdString(req.matches[1]))
                           .toUtf8();
                   res.set_header("Cache-Control", "no-cache");
                   res.status = 200;
                   res.set_content(text.constData(), std::size_t(text.size()), "application/vnd.apple.mpegurl");
               });
    server.Get(R"(/+media/live/channel-(\d{1,9})-(\d{1,15})\.ts)",
               [&service, liveSeconds, channelExists, livePlaylist](const httplib::Request &req, httplib::Response &res) {
                   const std::optional<LiveLoop> loop = LiveLoop::read(livePlaylist());
                   if (!channelExists(req.matches[1]) || !loop)
                       return notFound(res);
                   const std::int64_t n = std::stoll(req.matches[2]);
                   const std::int64_t latest = loop->latestAt(liveSeconds());
                   if (n > latest || n < latest - kLiveRetention)
                       return notFound(res);
                   QFile file(service.config.mediaDir + QStringLiteral("/live/")
                              + loop->segments[std::size_t(n % std::int64_t(loop->segments.size()))].file);
                   if (!file.open(QIODevice::ReadOnly))
                       return notFound(res);
                   QByteArray ts = file.readAll();
                   shiftTransportStream(ts, loop->ticksBefore(n));
                   res.set_content(ts.constData(), std::size_t(ts.size()), "video/mp2t");
               });
}

} // namespace sandbox

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace httplib {
class Server;
}

namespace sandbox {

struct Service;

/// A finished HLS stream replayed for ever as a live channel: segment n is file n % count of the
/// stream, in round n / count.
struct LiveLoop {
    struct Segment {
        QString file;
        double duration;
    };
    std::vector<Segment> segments;
    double period = 0;  // seconds of one round

    /// Reads the segments of a media playlist; none when it is missing or lists no segment.
    static std::optional<LiveLoop> read(const QString &playlistPath);
    /// The newest segment complete `seconds` after the channel went on air (-1: none yet).
    std::int64_t latestAt(double seconds) const;
    /// The live playlist whose window ends at segment `latest`; segments are "NAME-n.ts".
    QString playlist(std::int64_t latest, const QString &channelName) const;
    /// The 90 kHz ticks by which segment n's timestamps run on past those of its file.
    std::int64_t ticksBefore(std::int64_t n) const;
};

/// Adds `ticks` to every timestamp (PCR, PTS, DTS) of an MPEG transport stream, in place.
void shiftTransportStream(QByteArray &ts, std::int64_t ticks);

/// The per-title media addresses and the live channels under "/media/".
void registerMedia(httplib::Server &server, Service &service);

} // namespace sandbox

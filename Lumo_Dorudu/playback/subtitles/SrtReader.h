#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace lumo {

/// One subtitle: shown from `start` (inclusive) to `end` (exclusive), in seconds.
struct SubtitleCue {
    double start = 0;
    double end = 0;
    /// Plain text, lines separated by "\n"; markup of the file is taken out.
    QString text;
};

/// The cues of one subtitle file, in order of their start.
class SubtitleTrack {
public:
    SubtitleTrack() = default;
    explicit SubtitleTrack(std::vector<SubtitleCue> cues);

    const std::vector<SubtitleCue> &cues() const { return m_cues; }
    bool isEmpty() const { return m_cues.empty(); }
    /// The text shown at `seconds`: every cue on screen then, in order, one per line; empty when
    /// none is (or the time is not a number).
    QString textAt(double seconds) const;

private:
    std::vector<SubtitleCue> m_cues;
    double m_longestCue = 0;
};

/// Text of a subtitle file: UTF-8 (with or without its byte-order mark), else Windows-1256, the
/// usual encoding of older Arabic subtitles.
QString decodeSubtitleBytes(const QByteArray &bytes);

/// Reads a SubRip file: CRLF, LF or CR line ends, "," or "." before the milliseconds, cues of
/// several lines, numbering optional. Malformed cues are left out; nothing in the input fails
/// the whole file.
SubtitleTrack readSrt(const QByteArray &bytes);

} // namespace lumo

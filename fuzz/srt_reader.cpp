// Feeds arbitrary bytes to our SubRip reader and asks the track for the text at a spread of
// times, as the player does on every tick. Any crash, sanitizer report or hang is a bug.
//
//   build-fuzz/fuzz/fuzz_srt_reader -max_total_time=300 fuzz-corpus-srt /work/media/subtitles

#include "playback/subtitles/SrtReader.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {
volatile std::size_t sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const lumo::SubtitleTrack track = lumo::readSrt(bytes);
    for (const lumo::SubtitleCue &cue : track.cues()) {
        // Every cue the reader keeps is shown for a positive time and found at its start.
        if (!(cue.end > cue.start) || track.textAt(cue.start).isNull() && !cue.text.isEmpty())
            __builtin_trap();
        sink = sink + std::size_t(cue.text.size());
    }
    for (const double t : {-1.0, 0.0, 0.5, 1.0, 59.999, 3600.0, 1e12, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        sink = sink + std::size_t(track.textAt(t).size());
    return 0;
}

#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace lumo {

/// The media information of one film or episode: the address of each quality with its subtitle
/// files, the family-mode skip ranges and the intro. Decoded from the media-information reply
/// (or built from a download); shared read-only by the playlist and its player view models.
struct MovieInfo {
    /// One quality.
    struct MovieData {
        std::optional<QString> url;
        std::optional<QString> srt;
        std::optional<QString> webvtt;
        /// The quality's name as the viewer sees it.
        std::optional<QString> type;
        static MovieData decode(json::Reader &r);
    };
    /// Ranges family mode jumps over: begin[i] to ends[i], whole seconds.
    struct SkipList {
        std::optional<std::vector<qint64>> begin;
        std::optional<std::vector<qint64>> ends;
        static SkipList decode(json::Reader &r);
    };
    /// The intro, in seconds.
    struct SkipIntro {
        std::optional<double> from;
        std::optional<double> to;
        static SkipIntro decode(json::Reader &r);
    };

    std::optional<QString> code;
    std::optional<QString> type;
    std::optional<std::vector<MovieData>> data;
    std::optional<SkipList> skipList;
    std::optional<SkipIntro> skipIntro;
    std::optional<qint64> has_skip_count;
    std::optional<qint64> skip_intro_count;

    static MovieInfo decode(json::Reader &r);

    /// The qualities, empty when absent.
    const std::vector<MovieData> &qualities() const;
};

using MovieInfoPtr = std::shared_ptr<const MovieInfo>;

} // namespace lumo

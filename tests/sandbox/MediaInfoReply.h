#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo::test {

/// The media-information reply as the player reads it: one entry per quality.
struct MediaInfoReply {
    struct Quality {
        std::optional<QString> url, srt, webvtt, type;
        static Quality decode(json::Reader &r)
        {
            return {r.optional<QString>("url"), r.optional<QString>("srt"), r.optional<QString>("webvtt"),
                    r.optional<QString>("type")};
        }
    };
    std::vector<Quality> data;
    static MediaInfoReply decode(json::Reader &r) { return {r.list<Quality>("data")}; }
};

} // namespace lumo::test

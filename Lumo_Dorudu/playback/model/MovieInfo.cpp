#include "playback/model/MovieInfo.h"

namespace lumo {

MovieInfo::MovieData MovieInfo::MovieData::decode(json::Reader &r)
{
    MovieData out;
    r.read(out.url, "url");
    r.read(out.srt, "srt");
    r.read(out.webvtt, "webvtt");
    r.read(out.type, "type");
    return out;
}

MovieInfo::SkipList MovieInfo::SkipList::decode(json::Reader &r)
{
    SkipList out;
    r.read(out.begin, "begin");
    r.read(out.ends, "ends");
    return out;
}

MovieInfo::SkipIntro MovieInfo::SkipIntro::decode(json::Reader &r)
{
    SkipIntro out;
    r.read(out.from, "from");
    r.read(out.to, "to");
    return out;
}

MovieInfo MovieInfo::decode(json::Reader &r)
{
    MovieInfo out;
    r.read(out.code, "code");
    r.read(out.type, "type");
    r.read(out.data, "data");
    r.read(out.skipList, "skipList");
    r.read(out.skipIntro, "skipIntro");
    r.read(out.has_skip_count, "has_skip_count");
    r.read(out.skip_intro_count, "skip_intro_count");
    return out;
}

const std::vector<MovieInfo::MovieData> &MovieInfo::qualities() const
{
    static const std::vector<MovieData> none;
    return data ? *data : none;
}

} // namespace lumo

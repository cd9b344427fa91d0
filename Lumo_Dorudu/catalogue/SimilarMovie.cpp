#include "SimilarMovie.h"

namespace lumo {

SimilarMovie SimilarMovie::decode(json::Reader &r)
{
    SimilarMovie out;
    r.read(out.s3, "s3");
    r.read(out.addby, "addby");
    r.read(out.id, "id");
    r.read(out.featured, "featured");
    r.read(out.title, "title");
    r.read(out.mpr, "mpr");
    r.read(out.story, "story");
    r.read(out.poster, "poster");
    r.read(out.year, "year");
    r.read(out.runtime, "runtime");
    r.read(out.type, "type");
    r.read(out.imdbrate, "imdbrate");
    r.read(out.production, "production");
    r.read(out.language, "language");
    r.read(out.hardsub, "hardsub");
    r.read(out.trailer, "trailer");
    r.read(out.imdb, "imdb");
    r.read(out.views, "views");
    r.read(out.adddate, "adddate");
    r.read(out.isSeries, "isSeries");
    r.read(out.isFav, "isFav");
    r.read(out.isSeen, "isSeen");
    r.read(out.badquality, "badquality");
    r.read(out.uploader, "uploader");
    r.read(out.category, "category");
    return out;
}

} // namespace lumo

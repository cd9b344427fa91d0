#pragma once

// Keys that the full title record and the title summaries (home rows, similar titles) share.
// Decoding goes by key and each record keeps its own field types, so one reader serves all.

#include "core/json/JsonDecode.h"

namespace lumo::detail {

template <class Title>
void readTitleFields(json::Reader &r, Title &out)
{
    r.read(out.id, "id");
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
    r.read(out.category, "category");
}

/// A title's category, in the full title and in the summaries alike.
template <class Category>
void readCategoryFields(json::Reader &r, Category &out)
{
    r.read(out.id, "id");
    r.read(out.title, "title");
    r.read(out.type, "type");
    r.read(out.badquality, "badquality");
    r.read(out.novideo, "novideo");
    r.read(out.has_label, "has_label");
    r.read(out.label, "label");
}

} // namespace lumo::detail

#pragma once

// A title offered as similar to another one. The reply is a JSON array of these.

#include "Movie.h"

namespace lumo {

struct SimilarMovie {
    std::optional<qint64> s3;
    std::optional<qint64> addby;
    std::optional<qint64> id;
    std::optional<qint64> featured;
    std::optional<QString> title;
    std::optional<QString> mpr;
    std::optional<QString> story;
    std::optional<QString> poster;
    std::optional<QString> year;
    std::optional<QString> runtime;
    std::optional<qint64> type;
    std::optional<QString> imdbrate;
    std::optional<QString> production;
    std::optional<Texts> language;
    std::optional<qint64> hardsub;
    std::optional<QString> trailer;
    std::optional<QString> imdb;
    std::optional<qint64> views;
    std::optional<QString> adddate;
    std::optional<qint64> isSeries;
    std::optional<qint64> isFav;
    std::optional<qint64> isSeen;
    std::optional<qint64> badquality;
    std::optional<Movie::MovieUploader> uploader;
    /// Here "has_label" is optional: without it the title simply has no badge.
    std::optional<Movie::MovieCategory> category;

    static SimilarMovie decode(json::Reader &r);
    // What a poster cell shows.
    qint64 idOrZero() const { return id.value_or(0); }
    QString posterAddress() const { return poster.value_or(QString()); }
    bool isFavourite() const { return isFav.value_or(0) != 0; }
    std::optional<QString> badge() const { return category ? category->badge() : std::nullopt; }
};

} // namespace lumo

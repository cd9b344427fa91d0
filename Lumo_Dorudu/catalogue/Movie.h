#pragma once

// The full record of one title (film or series) and its nested records: the whole
// reply of the single-title request and the element of every paged title list.
// Field names are the server's JSON keys, letter for letter.

#include "core/json/JsonDecode.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

using Texts = std::vector<QString>;

struct Movie {
    /// One cast member.
    struct MovieActor {
        std::optional<QString> name;
        std::optional<QString> image;
        static MovieActor decode(json::Reader &r);
    };

    /// The title's category; its label is the badge of the title's poster cell.
    struct MovieCategory {
        std::optional<qint64> id;
        std::optional<QString> title;
        std::optional<qint64> type;
        std::optional<qint64> badquality;
        std::optional<qint64> novideo;
        std::optional<qint64> has_label;
        std::optional<QString> label;
        static MovieCategory decode(json::Reader &r);
        /// The badge text when the badge is shown ("has_label" present and not 0), else nullopt.
        std::optional<QString> badge() const;
    };

    /// The user who added the title.
    struct MovieUploader {
        std::optional<qint64> id;
        std::optional<QString> username;
        std::optional<QString> profileimg;
        static MovieUploader decode(json::Reader &r);
    };

    /// One comment on a title (also the element of comment pages and the add-comment reply).
    struct MovieComment {
        struct MovieCommentUser {
            std::optional<qint64> id;
            std::optional<QString> nicename;
            std::optional<QString> profileimg;
            std::optional<qint64> gender;
            std::optional<QString> user_img;
            std::optional<QString> user_img_full;
            static MovieCommentUser decode(json::Reader &r);
            qint64 idOrZero() const { return id.value_or(0); }
        };

        std::optional<qint64> id;
        std::optional<QString> body;
        std::optional<QString> date;
        std::optional<QString> update_date;
        std::optional<qint64> canEdit;
        std::optional<MovieCommentUser> user;
        static MovieComment decode(json::Reader &r);
        /// "date" read as "yyyy-MM-dd HH:mm:ss"; nullopt when absent or in another form
        /// (comment lists then order the comment as if written now).
        std::optional<QDateTime> writtenAt() const;
    };

    /// One season of a series.
    struct MovieSeason {
        /// One episode of a season.
        struct SeasonEpisode {
            std::optional<qint64> id;
            std::optional<QString> title;
            std::optional<qint64> fsize;
            std::optional<QString> adddate;
            std::optional<QString> episode;
            static SeasonEpisode decode(json::Reader &r);
            /// Key of the episode's media-information request ("title").
            QString mediaKey() const { return title.value_or(QString()); }
            /// Label shown in the episode row and stored in last-seen and download records ("episode").
            QString label() const { return episode.value_or(QString()); }
        };

        std::optional<qint64> id;
        std::optional<QString> parent;
        std::optional<QString> title;
        std::optional<qint64> vorder;
        std::optional<qint64> s3;
        std::optional<std::vector<SeasonEpisode>> episodes;
        static MovieSeason decode(json::Reader &r);
        qint64 idOrZero() const { return id.value_or(0); }
        QString name() const { return title.value_or(QString()); }
        const std::vector<SeasonEpisode> &episodeList() const;
    };

    std::optional<qint64> comment_closed;
    std::optional<qint64> family;
    std::optional<QString> family_comment;
    std::optional<QString> large;
    std::optional<QString> poster;
    std::optional<QString> background;
    std::optional<qint64> addby;
    std::optional<qint64> id;
    std::optional<qint64> featured;
    std::optional<QString> title;
    std::optional<QString> alt;
    std::optional<QString> mpr;
    std::optional<QString> story;
    std::optional<QString> year;
    std::optional<QString> runtime;
    std::optional<qint64> type;
    std::optional<qint64> comments_count;
    std::optional<QString> imdbrate;
    std::optional<Texts> genre;
    std::optional<QString> production;
    std::optional<Texts> language;
    std::optional<qint64> hardsub;
    std::optional<Texts> cast;
    std::optional<QString> trailer;
    std::optional<Texts> director;
    std::optional<Texts> writer;
    std::optional<QString> imdb;
    std::optional<qint64> views;
    std::optional<QString> adddate;
    std::optional<qint64> isSeries;
    std::optional<qint64> has_skip_count;
    std::optional<qint64> skip_intro_count;
    std::optional<qint64> isFav;
    std::optional<qint64> isSeen;
    std::optional<QString> share_url;
    std::optional<std::vector<MovieActor>> actors;
    std::optional<qint64> badquality;
    std::optional<MovieUploader> uploader;
    std::optional<MovieCategory> category;
    std::optional<std::vector<MovieComment>> comments;
    std::optional<std::vector<MovieSeason>> seasons;

    static Movie decode(json::Reader &r);

    // Values the screens derive from the record, each with the fallback the readers use.
    qint64 idOrZero() const { return id.value_or(0); }
    QString name() const { return title.value_or(QString()); }
    QString posterAddress() const { return poster.value_or(QString()); }
    /// Among the viewer's favourites: "isFav" present and not 0.
    bool isFavourite() const { return isFav.value_or(0) != 0; }
    /// Whether the favourite action adds the title (otherwise it removes it).
    bool favouriteActionAdds() const { return !isFavourite(); }
    /// Records the outcome of a successful favourite action in this copy.
    void setFavourite(bool on) { isFav = on ? 1 : 0; }
    /// Play opens the seasons pager and the details have no download action.
    bool isSeriesTitle() const { return isSeries.value_or(0) == 1; }
    /// Which page of the favourites and watch-history pagers shows the title
    /// (any other "isSeries" value is on neither page).
    bool belongsOnFilmsPage() const { return isSeries.value_or(0) == 0; }
    bool belongsOnSeriesPage() const { return isSeries.value_or(0) == 1; }
    /// Shows the family-mode (scissor) switch in the details screen's top bar.
    bool showsScissorButton() const { return has_skip_count.value_or(0) != 0; }
    /// The duration shown on the details screen: "runtime" up to its first "min".
    QString durationText() const;
    /// The language shown on the details screen: the first of "language".
    QString firstLanguage() const;
    /// Badge of the poster cell, nullopt when hidden.
    std::optional<QString> badge() const { return category ? category->badge() : std::nullopt; }
    /// The details screen shows the newest comment first; an absent list stays absent.
    void reverseComments();
    const std::vector<MovieSeason> &seasonList() const;
    const std::vector<MovieActor> &actorList() const;
    const Texts &genreList() const;
};

} // namespace lumo

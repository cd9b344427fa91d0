#pragma once

// Rows of titled poster strips: the home screen's sections, and the page of title
// summaries they hold, which is also the whole reply of the tag or category list,
// the search and the genre list.

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace lumo {

struct Section {
    /// One page of title summaries with the server's paging description.
    struct SectionData {
        /// A title as the pages summarise it (no seasons, cast or comments).
        struct SectionDataDetails {
            /// Unlike a full title's category, "has_label" is required here.
            struct Category {
                std::optional<qint64> id;
                std::optional<QString> title;
                std::optional<qint64> type;
                std::optional<qint64> badquality;
                std::optional<qint64> novideo;
                qint64 has_label = 0;
                std::optional<QString> label;
                static Category decode(json::Reader &r);
                /// The badge text when shown ("has_label" not 0), else nullopt.
                std::optional<QString> badge() const;
            };

            std::optional<QString> background;
            std::optional<qint64> id;
            std::optional<QString> title;
            std::optional<QString> mpr;
            std::optional<QString> story;
            std::optional<QString> poster;
            std::optional<QString> year;
            std::optional<QString> runtime;
            std::optional<qint64> type;
            std::optional<QString> imdbrate;
            std::optional<QString> production;
            std::optional<std::vector<QString>> language;
            std::optional<qint64> hardsub;
            std::optional<QString> trailer;
            std::optional<QString> imdb;
            std::optional<qint64> views;
            std::optional<QString> adddate;
            std::optional<qint64> isSeries;
            std::optional<qint64> isFav;
            std::optional<qint64> isSeen;
            std::optional<qint64> badquality;
            std::optional<Category> category;

            static SectionDataDetails decode(json::Reader &r);
            // What a poster cell shows.
            qint64 idOrZero() const { return id.value_or(0); }
            QString posterAddress() const { return poster.value_or(QString()); }
            bool isFavourite() const { return isFav.value_or(0) != 0; }
            std::optional<QString> badge() const { return category ? category->badge() : std::nullopt; }
        };

        std::optional<qint64> current_page;
        std::optional<std::vector<SectionDataDetails>> data;
        std::optional<QString> first_page_url;
        std::optional<qint64> from;
        std::optional<qint64> last_page;
        std::optional<QString> last_page_url;
        std::optional<QString> next_page_url;
        std::optional<QString> path;
        std::optional<qint64> per_page;
        std::optional<QString> prev_page_url;
        std::optional<qint64> to;
        std::optional<qint64> total;

        static SectionData decode(json::Reader &r);
        const std::vector<SectionDataDetails> &titles() const;
    };

    std::optional<QString> title;
    std::optional<QString> style;
    std::optional<qint64> category;
    std::optional<QString> tag;
    std::optional<SectionData> data;

    static Section decode(json::Reader &r);

    /// The row's heading and the heading of the list its "See All" opens.
    QString heading() const { return title.value_or(QString()); }
    /// The tag "See All" lists; nullopt (no "See All" button) when absent or empty.
    std::optional<QString> seeAllTag() const;
    /// The summaries the row shows: "data"."data", empty when either is absent.
    const std::vector<SectionData::SectionDataDetails> &titles() const;

    /// The row that stands for live TV in the home list: empty heading and style, nothing else.
    static Section liveTvPlaceholder();
};

/// Puts the live-TV row right after the first section, or first when the reply had none.
void insertLiveTvPlaceholder(std::vector<Section> &sections);
/// Where insertLiveTvPlaceholder() put the live-TV row among `rows` rows (it included): 1, or 0
/// when it is the only one; -1 for no rows. The one rule for the list and for whoever draws it.
int liveTvRowIndex(int rows);

} // namespace lumo

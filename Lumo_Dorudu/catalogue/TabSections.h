#pragma once

// Rows of the films tab and of the series tab. Their "See All" opens the list of a
// category (not of a tag, as on the home screen) and is always shown.

#include "Section.h"

namespace lumo {

struct MovieSection {
    std::optional<QString> title;
    std::optional<QString> style;
    std::optional<QString> tag;
    std::optional<qint64> category;
    std::optional<Section::SectionData> data;

    static MovieSection decode(json::Reader &r);
    QString heading() const { return title.value_or(QString()); }
    /// The category "See All" lists.
    qint64 categoryIdOrZero() const { return category.value_or(0); }
    const std::vector<Section::SectionData::SectionDataDetails> &titles() const;
};

struct SeriesSection {
    std::optional<QString> title;
    std::optional<QString> style;
    std::optional<QString> tag;
    std::optional<qint64> category;
    std::optional<Section::SectionData> data;

    static SeriesSection decode(json::Reader &r);
    QString heading() const { return title.value_or(QString()); }
    /// The category "See All" lists.
    qint64 categoryIdOrZero() const { return category.value_or(0); }
    const std::vector<Section::SectionData::SectionDataDetails> &titles() const;
};

} // namespace lumo

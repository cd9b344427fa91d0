#pragma once

// One item of the home carousel. The slider reply is a JSON array of these.

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

struct Slider {
    std::optional<QString> background;
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> story;
    std::optional<QString> poster;
    std::optional<QString> imdbrate;

    static Slider decode(json::Reader &r);
    /// The title the item's play button opens.
    qint64 idOrZero() const { return id.value_or(0); }
    QString posterAddress() const { return poster.value_or(QString()); }
};

} // namespace lumo

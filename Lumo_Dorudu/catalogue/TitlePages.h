#pragma once

// One page of full title records: an actor's titles, the viewer's favourites and
// the viewer's watch history. The three decode alike; only Favorite declares its
// fields in another order.

#include "Movie.h"

namespace lumo {

struct Actor {
    std::optional<qint64> current_page;
    std::optional<std::vector<Movie>> data;
    std::optional<QString> next_page_url;
    static Actor decode(json::Reader &r);
};

struct Favorite {
    std::optional<std::vector<Movie>> data;
    std::optional<qint64> current_page;
    std::optional<QString> next_page_url;
    static Favorite decode(json::Reader &r);
};

struct History {
    std::optional<qint64> current_page;
    std::optional<std::vector<Movie>> data;
    std::optional<QString> next_page_url;
    static History decode(json::Reader &r);
};

} // namespace lumo

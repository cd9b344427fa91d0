#pragma once

#include <QtCore/QtGlobal>

#include <unordered_set>
#include <vector>

namespace lumo {

/// The rows of a received page that a paged list does not hold yet, in page order. The service
/// pages by position, so a row added while the viewer pages moves every later page on by one and
/// a page may bring again a row of the page before: each row is listed once, by its id. A row
/// without an id (0) cannot be matched and is always taken. `idOf` reads the id of a held row
/// and of a page's row.
template<class Row, class Held, class IdOf>
std::vector<Row> unlistedRows(const Held &held, const std::vector<Row> &page, IdOf idOf)
{
    std::unordered_set<qint64> listed;
    for (const auto &row : held)
        listed.insert(idOf(row));
    std::vector<Row> rows;
    for (const Row &row : page) {
        const qint64 id = idOf(row);
        if (id == 0 || listed.insert(id).second)
            rows.push_back(row);
    }
    return rows;
}

} // namespace lumo

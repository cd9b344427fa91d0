#pragma once

// Rules the title lists share: absent lists read as empty, pages are appended as
// they come, and a favourite toggle marks the first title with the id.

#include <QtCore/QtGlobal>

#include <optional>
#include <vector>

namespace lumo {

/// An absent list reads as the empty list.
template <class T>
const std::vector<T> &orEmpty(const std::optional<std::vector<T>> &list)
{
    static const std::vector<T> empty;
    return list ? *list : empty;
}

/// Appends the titles of one page (none when its "data" is absent) to `list`, keeping
/// only those for which `keep` holds when it is given. A page without titles adds
/// nothing whatever its "next_page_url" says. Returns how many titles were appended.
template <class Item, class Page>
std::size_t appendPage(std::vector<Item> &list, const Page &page, bool (Item::*keep)() const = nullptr)
{
    std::size_t added = 0;
    for (const Item &item : orEmpty(page.data)) {
        if (keep && !(item.*keep)())
            continue;
        list.push_back(item);
        ++added;
    }
    return added;
}

/// Sets "isFav" to 1 or 0 on the first title whose "id" is present and equal to `id`.
/// Returns whether one was found.
template <class Item>
bool markFavourite(std::vector<Item> &list, qint64 id, bool on)
{
    for (Item &item : list) {
        if (item.id && *item.id == id) {
            item.isFav = on ? 1 : 0;
            return true;
        }
    }
    return false;
}

/// The same on a list of rows: the first matching title of each row's page is marked.
template <class Row>
bool markFavouriteInRows(std::vector<Row> &rows, qint64 id, bool on)
{
    bool found = false;
    for (Row &row : rows) {
        if (row.data && row.data->data)
            found = markFavourite(*row.data->data, id, on) || found;
    }
    return found;
}

} // namespace lumo

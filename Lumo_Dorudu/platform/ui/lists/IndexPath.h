#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QMetaType>

namespace lumo::ui {

/// A row (table) or item (collection) within a section.
struct IndexPath {
    int section = 0;
    int row = 0;

    /// The same position, under the name collections use.
    int item() const { return row; }

    friend bool operator==(const IndexPath &a, const IndexPath &b) { return a.section == b.section && a.row == b.row; }
    friend bool operator!=(const IndexPath &a, const IndexPath &b) { return !(a == b); }
    friend bool operator<(const IndexPath &a, const IndexPath &b)
    {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    }
    friend size_t qHash(const IndexPath &p, size_t seed = 0) { return qHashMulti(seed, p.section, p.row); }
};

} // namespace lumo::ui

Q_DECLARE_METATYPE(lumo::ui::IndexPath)

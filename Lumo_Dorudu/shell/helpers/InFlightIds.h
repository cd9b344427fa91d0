#pragma once

#include <QtCore/QtGlobal>

#include <unordered_set>

namespace lumo {

/// The items whose request of one kind is on its way, by the item's id: one request per item at a
/// time, whichever view or instance showing the item sent it. A view reused for another item
/// reads that item's state, not the one it showed before.
class InFlightIds {
public:
    bool contains(qint64 id) const { return m_ids.count(id) > 0; }
    /// Marks `id` as sent: true when the caller may send now, false while it is out already.
    bool begin(qint64 id) { return m_ids.insert(id).second; }
    /// The request for `id` answered, whatever its outcome: it may be sent again.
    void end(qint64 id) { m_ids.erase(id); }

private:
    std::unordered_set<qint64> m_ids;
};

} // namespace lumo

#pragma once

#include "platform/ui/lists/ListScrollView.h"

#include <QtCore/QHash>

namespace lumo {

/// Where the viewer left the sideways strip of posters of each table row. Tables reuse their row
/// cells, so without this a strip scrolled in one row shows up scrolled in whichever row takes its
/// cell next, hiding that row's first posters (in Arabic its rightmost ones); and a row given its
/// titles again (a reload after a favourite changed) would jump back to its start.
class StripPlaces {
public:
    /// The row of `section` leaves the screen: remember where its strip stands.
    void leave(int section, const ui::ListScrollView *strip)
    {
        if (strip)
            m_offsets.insert(section, strip->contentOffset().x());
    }
    /// The row of `section` has its titles: its strip goes back where it was, or to its start.
    void restore(int section, ui::ListScrollView *strip) const
    {
        if (strip)
            strip->setContentOffset(QPoint(m_offsets.value(section, 0), 0));
    }

private:
    QHash<int, int> m_offsets;
};

} // namespace lumo

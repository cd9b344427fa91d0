#pragma once

#include <QtWidgets/QWidget>

namespace lumo {

/// Applies a widget's "hidden" argument at construction. Showing a widget that has no parent
/// yet would open it as a window of its own (an empty black window on the desktop), so a
/// parentless widget is only ever hidden here; it shows with the parent it is given later.
inline void setInitiallyHidden(QWidget *widget, bool hidden)
{
    if (hidden || widget->parentWidget())
        widget->setHidden(hidden);
}

} // namespace lumo

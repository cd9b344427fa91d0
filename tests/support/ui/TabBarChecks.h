#pragma once

#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/TabBar.h"
#include "support/ui/LayoutChecks.h"

#include <QtWidgets/QToolButton>

namespace lumo::test {

/// Pixels of the tab bar, beside each tab's image, that are not the bar's own colour. A style
/// panel behind a selected, hovered or pressed tab fills the whole cell, its sides included.
inline int foreignPixelsBesideTabImages(ui::TabBar *bar)
{
    const QImage image = bar->grab().toImage();
    const QColor background = ui::namedColor(QStringLiteral("PrimaryColor")).value_or(QColor(Qt::white));
    int count = 0;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect cell = bar->itemFrame(i);
        const int imageHalf = bar->button(i)->iconSize().width();
        QRect leading = cell;
        leading.setRight(cell.center().x() - imageHalf);
        QRect trailing = cell;
        trailing.setLeft(cell.center().x() + imageHalf);
        count += pixelsOtherThan(image, leading, background) + pixelsOtherThan(image, trailing, background);
    }
    return count;
}

} // namespace lumo::test

#pragma once

#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableView.h"
#include "shell/theme/AppColor.h"

#include <QtCore/QPointer>
#include <QtCore/QSizeF>

namespace lumo {

/// Prepares a table the way every list screen wants it: `makeCell` registered under `identifier`,
/// the background colour, no scroll indicator.
ui::TableView *makeTableView(std::function<ui::ReusableCell *()> makeCell, const QString &identifier,
                             AppColor color);
template<class Cell>
ui::TableView *makeTableView(const QString &identifier, AppColor color)
{
    return makeTableView([] { return new Cell; }, identifier, color);
}

/// A collection with a flow layout scrolling in `direction`, `makeCell` registered under
/// `identifier`, the background colour and the hidden flag.
ui::CollectionView *makeCollectionView(std::function<ui::ReusableCell *()> makeCell, const QString &identifier,
                                       AppColor color, ui::ScrollDirection direction, bool isHidden);
template<class Cell>
ui::CollectionView *makeCollectionView(const QString &identifier, AppColor color, ui::ScrollDirection direction,
                                       bool isHidden)
{
    return makeCollectionView([] { return new Cell; }, identifier, color, direction, isHidden);
}

/// Cuts a screen's list off from the screen that is going away, so that it cannot call back into
/// it while the view tears down, and deletes the list when no view holds it yet.
template<class List>
void releaseList(QPointer<List> &list)
{
    if (!list)
        return;
    list->detach();
    if (!list->parent())
        delete list.data();
}

/// Poster cell size for a collection `collectionWidth` wide: on a phone a third of the width less
/// twice the spacing, 1.6 times as high; on a tablet 150 x 240 whatever the width.
QSizeF posterItemSize(double collectionWidth, double spacing);
/// The same for `collection`'s current width.
QSizeF posterItemSize(const ui::CollectionView *collection, double spacing);
/// Sets both spacings of `layout` to `spacing` (2 in grids, 8 in rows inside section cells).
/// Done when the layout is built, not from the size callback, which runs during layout.
void setPosterSpacing(ui::FlowLayout &layout, int spacing);

} // namespace lumo

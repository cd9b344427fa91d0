#pragma once

#include "platform/ui/lists/CollectionView.h"

namespace lumo {

/// The poster size of grids and strips for a collection `collectionWidth` wide: 150 x 240 on a
/// tablet; on a phone three columns, each width / 3 - 2 x spacing wide and 1.6 times as high.
QSize posterItemSize(int collectionWidth, int spacing);
/// `layout` with the poster size and `spacing` between lines and items.
ui::FlowLayout posterFlowLayout(ui::FlowLayout layout, int collectionWidth, int spacing);

} // namespace lumo

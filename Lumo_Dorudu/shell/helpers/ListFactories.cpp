/*
 * Builds the tables and collections that list screens use, and sizes poster cells. Both factories
 * register the cell factory under the given identifier and colour the list through one helper,
 * which paints Base and Window alike and drops the frame. Collections also get a flow layout and
 * their initial hidden flag.
 */
#include "shell/helpers/ListFactories.h"

#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/InitialVisibility.h"

#include <QtGui/QPalette>

namespace lumo {
namespace {

void setListBackground(ui::ListScrollView *list, const QColor &color)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    list->setPalette(palette);
    list->setFrameShape(QFrame::NoFrame);
    // A colour with alpha 0 turns background filling off for both the list and its viewport, so
    // whatever is behind shows through instead of an empty fill.
    const bool opaque = color.alpha() > 0;
    list->setAutoFillBackground(opaque);
    list->viewport()->setAutoFillBackground(opaque);
}

} // namespace

ui::TableView *makeTableView(std::function<ui::ReusableCell *()> makeCell, const QString &identifier, AppColor color)
{
    auto *table = new ui::TableView;
    table->registerCell(identifier, std::move(makeCell));
    setListBackground(table, appColor(color));
    table->setShowsScrollIndicator(false);
    return table;
}

ui::CollectionView *makeCollectionView(std::function<ui::ReusableCell *()> makeCell, const QString &identifier,
                                       AppColor color, ui::ScrollDirection direction, bool isHidden)
{
    ui::FlowLayout layout;
    layout.scrollDirection = direction;
    auto *collection = new ui::CollectionView(layout);
    collection->registerCell(identifier, std::move(makeCell));
    setListBackground(collection, appColor(color));
    setInitiallyHidden(collection, isHidden);
    return collection;
}

QSizeF posterItemSize(double collectionWidth, double spacing)
{
    if (isTablet())
        return {theme::kPosterTabletWidth, theme::kPosterTabletHeight};
    // Example: a phone collection 360 wide with spacing 2 gives 360 / 3 − 4 = 116 wide and 116 ×
    // kPosterAspect high.
    const double width = collectionWidth / 3 - 2 * spacing;
    return {width, width * theme::kPosterAspect};
}

QSizeF posterItemSize(const ui::CollectionView *collection, double spacing)
{
    // A null collection is measured as zero wide.
    return posterItemSize(collection ? collection->width() : 0, spacing);
}

void setPosterSpacing(ui::FlowLayout &layout, int spacing)
{
    layout.minimumLineSpacing = spacing;
    layout.minimumInteritemSpacing = spacing;
}

} // namespace lumo

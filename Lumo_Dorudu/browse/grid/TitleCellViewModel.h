#pragma once

#include "browse/cells/MovieCellProtocol.h"

#include <memory>
#include <vector>

namespace lumo {

/// The poster rules every title list shares, over the record a list holds (a page summary or a
/// full title): a favourite is "isFav" present and not 0, the ribbon shows only when the category
/// carries a label, and a missing id reads as 0.
template <class Item>
class TitleCellViewModel : public MovieCellProtocol {
public:
    bool isFavorite() const override { return record().isFav.value_or(0) != 0; }
    std::optional<QUrl> posterURL() const override { return posterAddress(record().poster.value_or(QString())); }
    bool isLabelHidden() const override { return !record().badge().has_value(); }
    QString labelText() const override
    {
        const auto &category = record().category;
        return category ? category->label.value_or(QString()) : QString();
    }
    qint64 movieId() const override { return record().id.value_or(0); }

protected:
    virtual const Item &record() const = 0;
};

/// The cell view model `Model` of the title at `index`; nothing when out of range.
template <class Model, class Item>
std::shared_ptr<const MovieCellProtocol> cellModelAt(const std::vector<Item> &titles, int index)
{
    if (index < 0 || index >= int(titles.size()))
        return nullptr;
    return std::make_shared<Model>(titles[size_t(index)]);
}

} // namespace lumo
